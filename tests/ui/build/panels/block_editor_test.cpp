// The block editor: what it shows for each kind of block, typing into its fields and its
// buttons, in the started window.
#include <ostream>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>

#include "model/editing.h"
#include "panels_fixture.h"
#include "ui/build/panels/panel_choice_model.h"
#include "ui/build/panels/panel_link_list.h"

namespace kvarelo::testing {
namespace {

using BlockEditor = PanelsWindow;

// The texts of the visible buttons, labels and badges of the panel, top to bottom.
QStringList shownTexts(const QWidget& panel) {
    // findChildren walks the object tree depth first, a parent before its children and siblings in
    // the order their parent holds them. The list therefore follows the tree and not the geometry,
    // so a control created in a different order changes the result even when it is laid out in the
    // same place.
    QStringList out;
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        // isVisible is also false for a widget inside a hidden parent, so a section that is hidden
        // as a whole drops out with all its texts.
        if (!w->isVisible()) continue;
        // Check boxes are QAbstractButtons too, which is how "Obavezno pitanje" gets into the list
        // of a question.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
        // A QLabel starts with Qt::AutoText, so a label counts here only when its format was set
        // to plain text. The formatted notes are left out for this reason and have a test of their
        // own.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->textFormat() == Qt::PlainText)
            out << l->text();
    }
    return out;
}

// Types one character as the keyboard does, letters outside ASCII included.
void typeCharacter(QWidget* target, QChar c) {
    // QTest::keyClicks passes each character through Latin-1, which has no "š". Here the character
    // travels as the text of the event, and the key code stays unknown.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    // sendEvent delivers before it returns, so an event on the stack is enough and the field has
    // handled the key by the next line.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
}

// The entry showing this block in a block list of the flow links form.
QString entryFor(QComboBox* list, const std::string& id) {
    // The cast is unchecked: pass only a list whose model is a ChoiceModel. The row is looked up
    // by id because the entry's text is the very thing that changes in these tests.
    auto* model = static_cast<panels::ChoiceModel*>(list->model());
    return list->itemText(model->rowOf(id));
}

TEST_F(BlockEditor, TypingKeepsFocusAndCaretAndUpdatesCardsAndListsAtEachKey) {
    select("q_edu");
    FlowLinksPanel& links = flow();
    // Both lists are set to blocks other than the one being edited, so a relabelled entry can be
    // told apart from a choice that was lost on the way.
    choose(links.fromList(), QStringLiteral("Strani jezik"));
    choose(links.toList(), QStringLiteral("VSS"));

    QPlainTextEdit* area = editor().textArea();
    area->setFocus();
    QTextCursor caret = area->textCursor();
    // The caret stands in the middle of the text because writing the whole text back into the
    // field would move it, which could go unnoticed with the caret at an end.
    caret.setPosition(6);  // "Stepen| obrazovanja"
    area->setTextCursor(caret);

    QString expected = QStringLiteral("Stepen obrazovanja");
    int position = 6;
    // Six characters take the caret from 6 to 12, and the text ends as "Stepen višeg obrazovanja".
    // After the first one it briefly holds two spaces in a row.
    for (const QChar c : QStringLiteral(" višeg")) {
        typeCharacter(area, c);
        // The same number is the place of insertion and, once increased, the caret position
        // expected after the key.
        expected.insert(position++, c);
        settle();
        // The events are sent straight to the area and would reach it without focus too, so focus
        // has to be checked by itself.
        ASSERT_TRUE(area->hasFocus());
        EXPECT_EQ(area->textCursor().position(), position);
        EXPECT_EQ(QString::fromStdString(findNode(state(), "q_edu")->text), expected);
        EXPECT_EQ(entryFor(links.fromList(), "q_edu"), expected);
        EXPECT_EQ(entryFor(links.toList(), "q_edu"), expected);
        // The cards of its links follow too, while both lists keep their choices.
        EXPECT_EQ(links.linkList()->card(0).from, expected);
        EXPECT_EQ(links.chosenId(links.fromList()), "q_lang");
        EXPECT_EQ(links.chosenId(links.toList()), "edu_vss");
    }
    // The same pointer means the panel kept its text area through all the keys instead of building
    // another.
    EXPECT_EQ(editor().textArea(), area);

    // Enter is a line break in the text, shown as a space in the lists.
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClick(area, 'Z');
    expected.insert(position, QStringLiteral("\nZ"));
    EXPECT_EQ(QString::fromStdString(findNode(state(), "q_edu")->text), expected);
    // replace changes the string it is called on, so it works on a copy. The entry reads "Stepen
    // višeg Z obrazovanja".
    EXPECT_EQ(entryFor(links.fromList(), "q_edu"), QString(expected).replace('\n', ' '));
}

TEST_F(BlockEditor, TypingAnOfferedAnswerRelabelsItsAutomaticLink) {
    select("edu_vss");
    QPlainTextEdit* area = editor().textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    QTest::keyClicks(area, "+");
    // The automatic link carries the answer's text twice, as its label and as its condition, and
    // both must follow the block.
    EXPECT_EQ(findRule(state(), "ar_edu1")->label, "VSS+");
    EXPECT_EQ(findRule(state(), "ar_edu1")->condition, "VSS+");
    EXPECT_EQ(flow().linkList()->card(0).label, "VSS+");

    // The key field writes the key at each keystroke, and the panel stays.
    QLineEdit* key = editor().keyField();
    key->setFocus();
    // With everything selected, "k" replaces the old key and "1" is added after it. A field
    // refilled or reselected between the two keys would not end as "k1".
    key->selectAll();
    QTest::keyClicks(key, "k1");
    EXPECT_EQ(findNode(state(), "edu_vss")->key, "k1");
    EXPECT_TRUE(key->hasFocus());
}

struct KindCase {
    const char* name;
    const char* block;  // "" for no selection
    QStringList shown;    // Test listings name the case, not its bytes.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

// TEST_P needs a fixture that also carries the parameter. GoogleTest makes a new fixture object
// for each case, so no selection passes from one case to the next.
class BlockEditorKinds : public PanelsWindow, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BlockEditorKinds, ShowsExactlyTheControlsOfItsKind) {
    select(GetParam().block);
    settle();
    // The whole list is compared, with order and repeats, so a new button or plain text label in
    // the panel needs its text added to the cases that show it.
    EXPECT_EQ(shownTexts(editor()), GetParam().shown);
}

const QString kCopyNote = QStringLiteral(
    "Kopira pitanje, njegove odgovore i sve blokove koji se dalje nastavljaju iz te grane. "
    "Ulazna veza ka originalnom pitanju se ne kopira.");

// Each offered answer contributes its text and its own "×", hence the pairs "Da", "×" and "Ne",
// "×" for the question. The lambda at the end puts the case name into the test name, so names must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockEditorKinds,
    ::testing::Values(
        KindCase{"Nothing", "", {QStringLiteral("Klikni na blok u mreži da ga izmeniš.")}},
        KindCase{"Conclusion",
                 "res_vss_lang",
                 {QStringLiteral("Zaključak / rezultat"), QStringLiteral("🎨 Dizajniraj ovaj ekran"),
                  QStringLiteral("Tekst"), QStringLiteral("Interni ključ")}},
        KindCase{"OfferedAnswer",
                 "lang_yes",
                 {QStringLiteral("Ponuđeni odgovor"), QStringLiteral("Tekst"),
                  QStringLiteral("Interni ključ")}},
        KindCase{"Question",
                 "q_lang",
                 {QStringLiteral("Pitanje"), QStringLiteral("🎨 Dizajniraj ovaj ekran"),
                  QStringLiteral("Tekst"), QStringLiteral("Interni ključ"),
                  QStringLiteral("Tip odgovora"), QStringLiteral("Obavezno pitanje"),
                  QStringLiteral("Ponuđeni odgovori"), QStringLiteral("Da"), QStringLiteral("×"),
                  QStringLiteral("Ne"), QStringLiteral("×"), QStringLiteral("＋"),
                  QStringLiteral("＋ Da / Ne"), QStringLiteral("＋ 1 / 2 / 3"),
                  QStringLiteral("⧉ Kopiraj celu granu ↓")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockEditor, OfferedAnswerEndsWithTheHintAndAQuestionWithTheCopyNote) {
    // The two notes are small text, shown as formatted paragraphs.
    const auto notes = [&] {
        // The label holds markup, and the fragment reduces it to the words, so the formatting can
        // change without touching the expected texts.
        QStringList out;
        for (QLabel* l : editor().findChildren<QLabel*>())
            if (l->isVisible() && l->property("look") == QStringLiteral("smallText"))
                out << QTextDocumentFragment::fromHtml(l->text()).toPlainText();
        return out;
    };
    select("lang_yes");
    EXPECT_EQ(notes(), QStringList{QStringLiteral(
                           "Ovaj odgovor je automatski vezan za svoje pitanje. Poveži ga ručnim "
                           "pravilom sa sledećim pitanjem ili rezultatom.")});
    select("q_lang");
    EXPECT_EQ(notes(), QStringList{kCopyNote});
}

TEST_F(BlockEditor, EnterInTheNewAnswerFieldAddsOnlyAnAnswerWithText) {
    select("q_lang");
    // A refused Enter must leave the status line alone as well, so its text is kept for
    // comparison.
    const std::string before = status();
    QLineEdit* field = editor().newAnswerField();
    field->setFocus();
    for (const char* blank : {"", "   "}) {
        field->setText(QString::fromUtf8(blank));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(state().nodes.size(), 25u);
        EXPECT_EQ(status(), before);
        EXPECT_EQ(field->text(), QString::fromUtf8(blank));
    }

    // The field still holds the three spaces of the last pass, and setText left the cursor behind
    // them. The line entered is "   Nikada", while the stored answer is "Nikada": the spaces
    // around it are dropped.
    QTest::keyClicks(field, "Nikada");
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    ASSERT_EQ(state().nodes.size(), 26u);
    EXPECT_EQ(state().nodes.back().text, "Nikada");
    EXPECT_EQ(editor().listedAnswers(),
              (std::vector<QString>{QStringLiteral("Da"), QStringLiteral("Ne"),
                                    QStringLiteral("Nikada")}));
    // The field is asked for again, so the check concerns the one now in the panel, ready for the
    // next answer.
    EXPECT_TRUE(editor().newAnswerField()->text().isEmpty());
    EXPECT_TRUE(editor().newAnswerField()->hasFocus());
    EXPECT_EQ(status(), "Odgovor je dodat i automatski povezan.");
}

TEST_F(BlockEditor, AnswerTypeDaNeAddsYesAndNoOnlyToAQuestionWithoutAnswers) {
    addNode(state(), *window, "question");
    // addNode selects the block it adds, which is how the test learns its id.
    const std::string q = state().selectedNodeId;
    QComboBox* type = editor().typeList();
    EXPECT_EQ(type->currentText(), QStringLiteral("Jedan izbor"));
    EXPECT_TRUE(editor().listedAnswers().empty());
    choose(type, QStringLiteral("Da / Ne"));
    settle();
    EXPECT_EQ(findNode(state(), q)->inputType, "boolean");
    EXPECT_EQ(editor().listedAnswers(),
              (std::vector<QString>{QStringLiteral("Da"), QStringLiteral("Ne")}));

    // With answers present only the type changes.
    choose(editor().typeList(), QStringLiteral("Broj"));
    // Going through "Broj" first makes this a real change of type. The count stays at 2 where a
    // second filling would give 4.
    choose(editor().typeList(), QStringLiteral("Da / Ne"));
    EXPECT_EQ(offeredAnswers(state(), q).size(), 2u);

    // A type the program does not know shows no entry, until one is chosen.
    findNode(state(), q)->inputType = "slider";
    // The type was written straight into the state, so the panel learns of it only through a
    // redraw.
    window->render();
    EXPECT_EQ(editor().typeList()->currentIndex(), -1);
    choose(editor().typeList(), QStringLiteral("Tekst"));
    EXPECT_EQ(findNode(state(), q)->inputType, "text");
}

TEST_F(BlockEditor, RequiredBoxAndAnswerButtonsChangeTheQuestion) {
    select("q_lang");
    // The example's questions are required; a click clears the tick and the flag.
    ASSERT_TRUE(editor().requiredBox()->isChecked());
    QTest::mouseClick(editor().requiredBox(), Qt::LeftButton);
    EXPECT_FALSE(findNode(state(), "q_lang")->required);
    QTest::mouseClick(editor().requiredBox(), Qt::LeftButton);
    EXPECT_TRUE(findNode(state(), "q_lang")->required);

    // "×" removes the offered answer "Da" and its links; the list follows.
    QPushButton* remove = nullptr;
    // Every answer has a "×"; keeping the first match picks the one of "Da", which is listed
    // before "Ne".
    for (auto* b : editor().findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("×") && b->isVisible() && !remove) remove = b;
    ASSERT_NE(remove, nullptr);
    EXPECT_GE(remove->height(), 15);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    EXPECT_EQ(findNode(state(), "lang_yes"), nullptr);
    EXPECT_EQ(editor().listedAnswers(), std::vector<QString>{QStringLiteral("Ne")});

    QPushButton* oneTwoThree = nullptr;
    for (auto* b : editor().findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("＋ 1 / 2 / 3")) oneTwoThree = b;
    QTest::mouseClick(oneTwoThree, Qt::LeftButton);
    // Unlike choosing the type "Da / Ne", this button adds its answers to a question that already
    // has some, after those present.
    EXPECT_EQ(editor().listedAnswers(),
              (std::vector<QString>{QStringLiteral("Ne"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3")}));
}

TEST_F(BlockEditor, CopyingTheBranchShowsTheCopiedQuestion) {
    select("q_lang");
    QPushButton* copy = nullptr;
    for (auto* b : editor().findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("⧉ Kopiraj celu granu ↓")) copy = b;
    QTest::mouseClick(copy, Qt::LeftButton);
    settle();
    const Node* shown = findNode(state(), state().selectedNodeId);
    ASSERT_NE(shown, nullptr);
    // The copy has the same text as the original, so only the id and the key show that the
    // selection moved to the new question.
    EXPECT_NE(shown->id, "q_lang");
    EXPECT_EQ(editor().keyField()->text().toStdString(), shown->key);
    EXPECT_NE(shown->key.find("_copy_"), std::string::npos);
    EXPECT_EQ(editor().textArea()->toPlainText(), QStringLiteral("Strani jezik"));
}

TEST_F(BlockEditor, DesignButtonAsksToOpenThisScreen) {
    select("res_vss_lang");
    // The spy records only what is emitted after it is made, so it comes before the click.
    // spy[0][0] is the first argument of the first emission.
    QSignalSpy spy(&editor(), &BlockEditorPanel::designRequested);
    QTest::mouseClick(editor().designButton(), Qt::LeftButton);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("res_vss_lang"));
}

TEST_F(BlockEditor, RemovingTheSelectedBlockLeavesTheEmptyState) {
    select("q_lang");
    removeNode(state(), *window, "q_lang");
    settle();
    // This is the same text as for no selection at all, so nothing of the removed question's form
    // may stay visible.
    EXPECT_EQ(shownTexts(editor()),
              QStringList{QStringLiteral("Klikni na blok u mreži da ga izmeniš.")});
}

}  // namespace
}  // namespace kvarelo::testing
