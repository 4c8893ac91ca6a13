// Very long texts read from a file: every place that shows one shows its beginning, the fields
// that hold one can be typed into, and the document keeps the text as it was read.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>

#include "inference/consultation.h"
#include "model/demo.h"
#include "model/document_file.h"
#include "model/editing.h"
#include "model/json_writer.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "model/shown_text.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_link.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/build/panels/panel_text.h"
#include "ui/design/design_sidebar.h"
#include "ui/design/design_view.h"
#include "ui/looks/screen_look.h"
#include "ui/run/run_view.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

// 1 MiB: enough that laying the whole text out would stall every step for seconds.
constexpr size_t kLong = size_t(1) << 20;

// Adds whole pieces until the size is reached, so the result may end slightly past 1 MiB but not
// inside a two-byte letter. It holds no space or line break, which leaves line wrapping no natural
// place to break.
std::string unbrokenText() {
    std::string out;
    while (out.size() < kLong) out += "Dugačkatekstbezrazmakačćšžđ";
    return out;
}
// The opposite shape: almost 20,000 short lines of 53 bytes. A line has 49 characters before its
// break, so the 40 characters the first test searches for lie within the first line.
std::string wordsOnLines() {
    std::string out;
    while (out.size() < kLong) out += "reč po reč, jedan dugačak red teksta sa razmacima\n";
    return out;
}

// Where a text is put in the built-in example.
struct Place {
    // More than a label for failures: the first test compares it to decide which tab to open, in
    // which mode the text must show and which answers to choose.
    const char* name;
    // Works on the state the file is written from; get reads the same place in the state the
    // window holds after reading.
    std::function<void(EditorState&, const std::string&)> put;
    std::function<std::string(const EditorState&)> get;
};

// The result of the search is dereferenced unchecked, so the id must be one of the built-in
// example's.
Node& node(EditorState& s, const char* id) { return *findNode(s, id); }
const Node& node(const EditorState& s, const char* id) { return *findNode(s, id); }

// The order matters: the typing test for the design picks its entries by position, 6 for the title
// and 7 for the subtitle. New places belong at the end. The rule entries need at least one
// conclusion rule with at least one condition.
const Place kPlaces[] = {
    {"question", [](EditorState& s, const std::string& t) { node(s, "q_edu").text = t; },
     [](const EditorState& s) { return node(s, "q_edu").text; }},
    {"offered answer", [](EditorState& s, const std::string& t) { node(s, "edu_vss").text = t; },
     [](const EditorState& s) { return node(s, "edu_vss").text; }},
    {"conclusion", [](EditorState& s, const std::string& t) { node(s, "res_vss_lang").text = t; },
     [](const EditorState& s) { return node(s, "res_vss_lang").text; }},
    {"link label",
     [](EditorState& s, const std::string& t) {
         // Found by id, so the entry does not depend on where the link stands in the list.
         for (FlowRule& r : s.rules)
             if (r.id == "flow_vss") r.label = t;
     },
     [](const EditorState& s) { return findRule(s, "flow_vss")->label; }},
    {"condition value",
     [](EditorState& s, const std::string& t) {
         s.decisionRules.front().conditions.back().value = t;
     },
     [](const EditorState& s) { return s.decisionRules.front().conditions.back().value; }},
    {"rule name", [](EditorState& s, const std::string& t) { s.decisionRules.front().name = t; },
     [](const EditorState& s) { return s.decisionRules.front().name; }},
    {"design title",
     [](EditorState& s, const std::string& t) { s.screenDesign["q_edu"].title = t; },
     [](const EditorState& s) { return s.screenDesign.at("q_edu").title; }},
    {"design subtitle",
     [](EditorState& s, const std::string& t) { s.screenDesign["q_edu"].subtitle = t; },
     [](const EditorState& s) { return s.screenDesign.at("q_edu").subtitle; }},
};

// Gives the tests a way to bring a long text into the started window through a real file, and a
// way to collect and measure what the window then shows.
class LongText : public StartedWindow {
protected:
    // Writes the example with the text in its place and reads it through "Uvezi JSON".
    void read(const Place& place, const std::string& text) {
        // A state of its own, apart from the window's: the long text can reach the window only
        // through the file.
        EditorState s;
        FakeHooks hooks;
        loadDemo(s, hooks);
        // Runs before put, so a design title or subtitle is written over what it prepares.
        ensureScreenDesign(s);
        place.put(s, text);
        // A failed ASSERT leaves just this function, not the test. The window then keeps its
        // earlier document, and the caller's comparison of the text fails.
        ASSERT_TRUE(dir.isValid());
        const std::string path = dir.filePath(QStringLiteral("dugacko.json")).toStdString();
        ASSERT_TRUE(writeFileAtomically(path, documentToJson(s, 0)));
        // Must be set before the click, since the click is what starts the reading.
        dialogs.openPath = path;
        click(QStringLiteral("Uvezi JSON"));
        settle();
    }

    // Every text the window shows in widgets, with the cards' texts and the links' labels.
    QStringList shownTexts() const {
        // Empty and repeated strings stay in the list; the caller searches and measures it, so
        // they do no harm.
        QStringList out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Hidden widgets are skipped, so the result depends on the mode and tab in front.
            if (!w->isVisible()) continue;
            if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
            // dynamic_cast works without Q_OBJECT in the class, which qobject_cast needs.
            if (auto* r = dynamic_cast<panels::RunsLabel*>(w)) out << r->text();
            // The items that are not chosen count too, as the opened list would lay them out.
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
            // A long text handed on to accessibility unshortened fails the length check as well.
            out << w->accessibleName() << w->accessibleDescription();
        }
        // Cards and links are items of the board, not widgets, so findChildren does not reach
        // them. They are taken whether or not the board is visible.
        for (const Node& n : window->state().nodes)
            if (BoardCard* card = window->board().items().card(n.id))
                out << QString::fromStdString(card->texts().text);
        for (const FlowRule& r : window->state().rules)
            if (BoardLink* link = window->board().items().link(r.id)) out << link->label();
        return out;
    }

    // Checks what the window shows now: the text's beginning somewhere, and nowhere more of it
    // than a view lays out.
    void expectShownAsItsBeginning(const QString& beginning, const char* where) {
        SCOPED_TRACE(where);
        bool found = false;
        for (const QString& t : shownTexts()) {
            // The size counts UTF-16 units, of which a text has no more than it has UTF-8 bytes,
            // so the 200 is room for words around the text. A failure prints 60 characters, not
            // the whole text.
            EXPECT_LE(t.size(), qsizetype(kShownBytes) + 200) << t.left(60).toStdString();
            if (t.contains(beginning)) found = true;
        }
        EXPECT_TRUE(found) << "nothing shows " << beginning.toStdString();
        // Painting the whole window lays out everything that shows.
        EXPECT_FALSE(window->grab().isNull());
    }

    // One directory for each test: read() writes the same file name in it again, and it is deleted
    // with the fixture.
    QTemporaryDir dir;
};

// Eight places with two texts each make sixteen rounds in one window, so a round has to undo the
// mode and tab the previous one left.
TEST_F(LongText, EveryPlaceShowsTheBeginningInEveryModeAndKeepsTheText) {
    for (const Place& place : kPlaces) {
        for (const std::string& text : {unbrokenText(), wordsOnLines()}) {
            SCOPED_TRACE(place.name);
            window->setMode(Mode::Build);
            read(place, text);
            EXPECT_EQ(window->status().message(), QString::fromUtf8("JSON je učitan."));
            // Stops here on a difference, because the later steps look for a text that would not
            // be in the document.
            ASSERT_TRUE(place.get(state()) == text);
            const QString beginning = QString::fromStdString(text).left(40);

            // name is a plain char pointer; the std::string on the other side makes this compare
            // characters instead of addresses.
            const bool onRules = place.name == std::string("condition value") ||
                                 place.name == std::string("rule name");
            if (onRules) click(QStringLiteral("Zaključna pravila"));
            settle();
            // The design title and subtitle are looked for in DESIGN further down.
            const bool inBuild = place.name != std::string("design title") &&
                                 place.name != std::string("design subtitle");
            if (inBuild) expectShownAsItsBeginning(beginning, "BUILD");
            // Puts the flow links back in front, where the next round expects them.
            click(QStringLiteral("Veze toka"));

            // RUN from the first question: the university answer, then "Da", which makes the
            // first conclusion rule hold.
            click(QStringLiteral("RUN"));
            // Searched for after entering RUN, since the view is made on the first entry.
            ConsultationView* run = nullptr;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (auto* v = dynamic_cast<ConsultationView*>(w)) run = v;
            ASSERT_NE(run, nullptr);
            run->startQuestions()->setCurrentIndex(
                run->startQuestions()->findData(QStringLiteral("q_edu")));
            click(QStringLiteral("Pokreni"));
            chooseAnswer(state(), *run, "q_edu", "edu_vss");
            // With the long text in the answer or in the condition, the run stops after its first
            // answer and is painted in that state.
            if (place.name != std::string("offered answer") &&
                place.name != std::string("condition value"))
                chooseAnswer(state(), *run, "q_lang", "lang_yes");
            EXPECT_FALSE(window->grab().isNull());
            EXPECT_FALSE(state().run.answers.empty());

            // DESIGN of the first question and of the conclusion.
            window->setMode(Mode::Build);
            // The signal is sent directly, which opens the design of a chosen block without
            // finding its card on the board.
            emit window->board().openDesignRequested(QStringLiteral("q_edu"));
            settle();
            if (!inBuild) expectShownAsItsBeginning(beginning, "DESIGN");
            emit window->board().openDesignRequested(QStringLiteral("res_vss_lang"));
            settle();
            EXPECT_FALSE(window->grab().isNull());

            // Asked again after all three modes: a view that wrote its shortened text back into
            // the document would be caught here.
            EXPECT_TRUE(place.get(state()) == text);
        }
    }
}

TEST_F(LongText, TypingIntoTheBlockTextChangesItByOneCharacter) {
    for (const char* id : {"q_edu", "edu_vss", "res_vss_lang"}) {
        SCOPED_TRACE(id);
        const std::string text = wordsOnLines();
        window->setMode(Mode::Build);
        // A place made for this id alone. Its get stays empty, which is fine because read() calls
        // nothing but put.
        read({"", [id](EditorState& s, const std::string& t) { node(s, id).text = t; }, {}}, text);
        // Comes after read(), which replaces the document; the selection decides which block the
        // editor panel edits.
        selectNode(state(), *window, id);
        settle();
        auto* area = window->findChild<BlockEditorPanel*>()->findChild<QPlainTextEdit*>();
        ASSERT_NE(area, nullptr);
        area->setFocus();
        // At the start the typed letter also changes the beginning, so the card has to follow the
        // edit.
        area->moveCursor(QTextCursor::Start);
        QTest::keyClick(area, Qt::Key_Z, Qt::NoModifier);
        settle();
        // Compared whole, but never printed: a failure would print megabytes.
        EXPECT_TRUE(node(state(), id).text == "z" + text);
        // rfind with position 0 looks at the very start alone, so the result is 0 for a match and
        // npos otherwise, without a search through the text.
        EXPECT_EQ(window->board().items().card(id)->texts().text.rfind("zreč po ", 0), 0u);
        EXPECT_FALSE(window->grab().isNull());
    }
}

TEST_F(LongText, TypingIntoTheDesignTitleAndSubtitleChangesTheDraftByOneCharacter) {
    // true takes entry 6 of kPlaces and the title's field, false entry 7 and the subtitle's.
    for (const bool title : {true, false}) {
        SCOPED_TRACE(title ? "title" : "subtitle");
        const std::string text = unbrokenText();
        window->setMode(Mode::Build);
        read(kPlaces[title ? 6 : 7], text);
        emit window->board().openDesignRequested(QStringLiteral("q_edu"));
        settle();
        auto* sidebar = window->findChild<DesignSidebar*>();
        QPlainTextEdit* area = title ? sidebar->titleArea() : sidebar->subtitleArea();
        area->setFocus();
        area->moveCursor(QTextCursor::Start);
        QTest::keyClick(area, Qt::Key_Z, Qt::NoModifier);
        settle();
        // The draft is optional, so its presence is settled before the next check reaches into it.
        ASSERT_TRUE(state().designDraft.has_value());
        EXPECT_TRUE((title ? state().designDraft->title : state().designDraft->subtitle) ==
                    "z" + text);
        // The saved design stays as it was read until the user saves.
        EXPECT_TRUE(kPlaces[title ? 6 : 7].get(state()) == text);
        EXPECT_FALSE(window->grab().isNull());
    }
}

// A card of a long text shows its beginning only: what comes after it changes no pixel, and the
// card stays the height of a page of text.
TEST_F(LongText, ACardOfALongTextDrawsOnlyItsBeginning) {
    // Puts the text into the state, lets the window redraw, and paints the card alone. The card is
    // looked up after the render, so the pointer is the current one.
    const auto cardImage = [this](const std::string& t) {
        node(state(), "q_edu").text = t;
        window->render();
        settle();
        BoardCard* card = window->board().items().card("q_edu");
        QImage image(card->boundingRect().size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; without the fill two equal cards could compare as
        // different.
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The bounding rectangle need not start at (0, 0); the shift brings its corner to the
        // image's corner.
        p.translate(-card->boundingRect().topLeft());
        card->paint(&p, nullptr, nullptr);
        return image;
    };
    for (const std::string& text : {unbrokenText(), wordsOnLines()}) {
        const QImage image = cardImage(text);
        // Both texts agree for over 1 MiB and differ after that. Image equality includes the size,
        // so a card that grew with the text would fail too.
        EXPECT_EQ(image, cardImage(text + "kraj" + text));
        EXPECT_LT(image.height(), 6000);
    }
}

}  // namespace
}  // namespace kvarelo::testing
