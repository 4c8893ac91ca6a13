#include "ui/looks/looks.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "model/editing.h"
#include "ui/looks/label_measure.h"
#include "ui/shell/build_sidebar.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/status_overlay.h"
#include "ui/shell/window_fixture.h"

namespace kvarelo::testing {
namespace {

const char* kMarkup = "<b>x</b><img src=\"file:///etc/passwd\">";

// What a rich-text label shows, as plain text.
QString shown(const QLabel* label) {
    if (label->textFormat() == Qt::PlainText) return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

using Looks = StartedWindow;

TEST_F(Looks, BlockTextsInMessagesShowLiterally) {
    state().nodes[0].text = kMarkup;
    addNode(state(), *window, "answer");
    createConnectionByDrag(state(), *window, state().nodes[0].id, state().nodes.back().id);
    const StatusOverlay& status = window->status();
    EXPECT_EQ(status.textFormat(), Qt::PlainText);
    EXPECT_EQ(status.message(), QString::fromUtf8("Povezano: ") + QString::fromUtf8(kMarkup) +
                                    QString::fromUtf8(" → ") +
                                    QString::fromStdString(state().nodes.back().text));
    EXPECT_EQ(status.text(), status.message());
}

TEST(LooksText, SmallTextShowsMarkupAsTyped) {
    std::unique_ptr<QLabel> plain(looks::smallText(QString::fromUtf8(kMarkup)));
    EXPECT_EQ(shown(plain.get()), QString::fromUtf8(kMarkup));
    std::unique_ptr<QLabel> runs(
        looks::smallText({{QStringLiteral("a <i>")}, {QStringLiteral("<b>"), true}}));
    EXPECT_EQ(shown(runs.get()), QStringLiteral("a <i><b>"));
    for (auto make : {&looks::emptyState, &looks::badge, &looks::fieldLabel, &looks::plainLabel}) {
        std::unique_ptr<QLabel> l(make(QString::fromUtf8(kMarkup), nullptr));
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    }
}

// A small text's sizes, kept between the layout's questions, follow what they depend on: the
// text, the font, the margin; each compared with a fresh label given the same.
TEST(LooksText, SmallTextSizesFollowTheTextTheFontAndTheMargin) {
    const QString shortText = QStringLiteral("Kratko.");
    const QString longText = QStringLiteral(
        "Kopira pitanje, njegove odgovore i sve blokove koji se dalje nastavljaju iz te grane. "
        "Ulazna veza ka originalnom pitanju se ne kopira.");
    std::unique_ptr<QLabel> label(looks::smallText(shortText));
    const int shortHeight = label->heightForWidth(180);
    const QSize shortHint = label->sizeHint();
    const auto same = [&](QLabel& fresh, const char* what) {
        SCOPED_TRACE(what);
        for (const int width : {120, 180, 260})
            EXPECT_EQ(label->heightForWidth(width), fresh.heightForWidth(width)) << width;
        EXPECT_EQ(label->sizeHint(), fresh.sizeHint());
        EXPECT_EQ(label->minimumSizeHint(), fresh.minimumSizeHint());
    };

    std::unique_ptr<QLabel> longFresh(looks::smallText(longText));
    label->setText(longFresh->text());
    same(*longFresh, "text");
    EXPECT_GT(label->heightForWidth(180), shortHeight);
    EXPECT_NE(label->sizeHint(), shortHint);

    QFont big = label->font();
    big.setPixelSize(24);
    label->setFont(big);
    longFresh->setFont(big);
    same(*longFresh, "font");

    label->setMargin(9);
    longFresh->setMargin(9);
    same(*longFresh, "margin");
}

// A wrapping label keeps its heights and answers a width between two widths of the same height
// with that height, where its lines are all equally tall. Every answer is what a label without
// any memory of them measures, whichever way the widths are asked for, and again after the font
// and the margins change.
TEST(LooksText, LabelsMeasureAsALabelThatKeepsNothing) {
    const QString prose = QStringLiteral(
        "Kopira pitanje, njegove odgovore i sve blokove koji se dalje nastavljaju iz te grane. "
        "Ulazna veza ka originalnom pitanju se ne kopira.");
    // A character from another font, a line break and a word longer than narrow widths.
    const QString mixed = QString::fromUtf8(
        "＋ Novo pitanje → sledeći blok\nKoliko je sati u Njujorku ili u Šangaju, "
        "nenadmašnijeg odgovora?");
    // Hebrew, set from the right.
    const QString rightToLeft = QString::fromUtf8(
        "\u05e9\u05dc\u05d5\u05dd \u05dc\u05db\u05d5\u05dc\u05dd, \u05d6\u05d4\u05d5 "
        "\u05de\u05e9\u05e4\u05d8 \u05d0\u05e8\u05d5\u05da \u05de\u05e1\u05e4\u05d9\u05e7");
    struct Case {
        const char* what;
        std::function<QLabel*()> make;
        // Set on the label and on the label it is held against.
        std::function<void(QLabel&)> setUp = [](QLabel&) {};
    };
    const std::vector<Case> cases = {
        {"small text", [&] { return looks::smallText(prose); }},
        {"small text with bold runs",
         [&] {
             return looks::smallText({{prose}, {QStringLiteral(" Podebljano."), true}});
         }},
        {"field label", [&] { return looks::fieldLabel(prose); }},
        {"empty state", [&] { return looks::emptyState(prose); }},
        {"plain text of two fonts", [&] { return looks::wrappedPlainLabel(mixed); }},
        {"right-to-left text", [&] { return looks::wrappedPlainLabel(rightToLeft); }},
        {"no text", [&] { return looks::wrappedPlainLabel(QString()); }},
        {"lines ended as on Windows",
         [&] { return looks::wrappedPlainLabel(QStringLiteral("Prvi red\r\nDrugi red")); }},
        {"a text set to the right and the bottom", [&] { return looks::fieldLabel(prose); },
         [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"a narrowest width, an indent and a margin", [&] { return looks::fieldLabel(prose); },
         [](QLabel& l) {
             l.setMinimumWidth(120);
             l.setIndent(6);
             l.setMargin(3);
         }},
        {"a widest width and a frame", [&] { return looks::emptyState(prose); },
         [](QLabel& l) {
             l.setMaximumWidth(150);
             l.setFrameStyle(QFrame::Box | QFrame::Plain);
         }},
        {"a line that does not wrap", [&] { return looks::plainLabel(prose); }},
        {"a heading in capitals, spaced", [&] { return looks::sectionHeading(prose); }},
        {"a shortcut's ampersand with a buddy",
         [&] { return looks::fieldLabel(QStringLiteral("&Naziv i opis")); },
         [](QLabel& l) { l.setBuddy(new QLabel(&l)); }},
    };
    // Widths asked one by one downwards (as a scroll area making room for its bar does),
    // scattered, and upwards.
    std::vector<int> widths = {400, 20, 200, 260, 90};
    for (int w = 399; w >= 1; w -= 2) widths.push_back(w);
    for (int w = 1; w <= 420; w += 7) widths.push_back(w);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QLabel> label(c.make());
        QLabel truth;
        truth.setTextFormat(label->textFormat());
        truth.setAlignment(label->alignment());
        truth.setWordWrap(label->wordWrap());
        truth.setText(label->text());
        c.setUp(*label);
        c.setUp(truth);
        const auto compare = [&](const char* step) {
            SCOPED_TRACE(step);
            truth.setFont(label->font());
            std::vector<int> wrong;
            for (const int w : widths)
                if (label->heightForWidth(w) != truth.heightForWidth(w)) wrong.push_back(w);
            EXPECT_EQ(wrong, std::vector<int>{});
            EXPECT_EQ(label->sizeHint(), truth.sizeHint());
            EXPECT_EQ(label->minimumSizeHint(), truth.minimumSizeHint());
        };
        compare("as made");
        QFont font = label->font();
        font.setPixelSize(17);
        label->setFont(font);
        compare("another font");
        label->setContentsMargins(5, 3, 7, 2);
        truth.setContentsMargins(5, 3, 7, 2);
        compare("margins");
    }
}

// A text kept laid out and broken into lines again at another width breaks exactly as the same
// text laid out afresh at that width: line for line, where each line starts and ends, how wide it
// is and how high, whichever widths came before (narrower, wider, none at all, the same again).
TEST(LooksText, TextLaidOutAgainBreaksAsTextLaidOutAfresh) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(13);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    struct Case {
        QString text;
        QList<QTextLayout::FormatRange> formats;
    };
    const QString paragraph = QString::fromUtf8(
        "Kopira pitanje, njegove odgovore i sve blokove koji se dalje nastavljaju iz te grane.");
    const std::vector<Case> cases = {
        {paragraph, {}},
        {paragraph, {{7, 8, bold}, {40, 20, bold}}},
        {QString::fromUtf8("Prvi red") + QChar::LineSeparator +
             QString::fromUtf8("drugi red sa ＋ i 🎨 iz drugih fontova") + QChar::LineSeparator,
         {}},
        {QString::fromUtf8("مرحبا بالعالم، هذا نص طويل يلتف على عدة أسطر"), {}},
        {QString::fromUtf8("Ne prelama se ovde, ali­ovde­može"), {}},
        {QStringLiteral("Jednareckojanijedanprostornemadagaprelomi"), {}},
        {QString(), {}},
    };
    const auto linesOf = [](QTextLayout& layout, QTextLine first, qreal width) {
        std::vector<std::tuple<int, int, qreal, qreal, qreal, qreal>> lines;
        qreal y = 0;
        for (QTextLine line = first; line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            lines.emplace_back(line.textStart(), line.textLength(), line.naturalTextWidth(),
                               line.horizontalAdvance(), line.ascent(), line.descent());
        }
        layout.endLayout();
        return lines;
    };
    // A layout that lets its glyphs go when ended is laid out afresh each time, as it must be.
    for (const Case& c : cases) {
        for (const bool keepsGlyphs : {true, false}) {
            QTextLayout kept(c.text, font);
            kept.setCacheEnabled(keepsGlyphs);
            kept.setFormats(c.formats);
            for (const qreal width : {400.0, 37.0, 120.5, 0.0, 1000.0, 75.0, 75.0, 240.0}) {
                SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(width) +
                             (keepsGlyphs ? "" : ", glyphs not kept"));
                QTextLayout fresh(c.text, font);
                fresh.setFormats(c.formats);
                fresh.beginLayout();
                const auto expected = linesOf(fresh, fresh.createLine(), width);
                const auto again = linesOf(kept, looks::firstLine(kept), width);
                EXPECT_EQ(again, expected);
            }
        }
    }
}

// A small text draws itself while it holds the text it was made with: pixel for pixel what
// its rich text drew, at widths that wrap it differently, in a label taller than its text (set
// in the middle), with bold runs, line breaks and a character from another font; and, where it
// does not wrap, at its own size, wider and cut short, measured as its rich text measures. Set
// from the right, centred or running right to left, it is drawn as its rich text is too.
TEST(LooksText, SmallTextDrawsWhatItsRichTextDrew) {
    const std::vector<std::vector<looks::TextRun>> texts = {
        {{QStringLiteral("Kopira pitanje, njegove odgovore i sve blokove koji se dalje "
                         "nastavljaju iz te grane.")}},
        {{QStringLiteral("Veze određuju ")},
         {QStringLiteral("tok"), true},
         {QStringLiteral(" upitnika, a zaključna pravila ")},
         {QStringLiteral("ishod."), true}},
        {{QString::fromUtf8("Prvi red\nDrugi red sa ＋ znakom iz drugog fonta")}},
        {{QString::fromUtf8("هذا نص عربي طويل بما يكفي ليلتف على عدة أسطر")}},
    };
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter};
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(12);
    for (const auto& runs : texts)
        for (const Qt::Alignment alignment : alignments) {
            std::unique_ptr<QLabel> label(
                runs.size() == 1 ? looks::smallText(runs.front().text)
                                 : looks::smallText({runs[0], runs[1], runs[2], runs[3]}));
            label->setFont(font);
            label->setAlignment(alignment);
            QLabel truth;
            truth.setFont(font);
            truth.setAlignment(alignment);
            truth.setWordWrap(true);
            truth.setTextFormat(Qt::RichText);
            truth.setText(label->text());
            SCOPED_TRACE(label->text().toStdString() + " aligned " +
                         std::to_string(int(alignment)));
            for (const int width : {90, 200, 420}) {
                for (const int extra : {0, 9}) {
                    SCOPED_TRACE("at " + std::to_string(width) + " + " + std::to_string(extra));
                    const QSize size(width, label->heightForWidth(width) + extra);
                    label->resize(size);
                    truth.resize(size);
                    EXPECT_EQ(label->grab().toImage(), truth.grab().toImage());
                }
            }
            label->setWordWrap(false);
            truth.setWordWrap(false);
            SCOPED_TRACE("not wrapping");
            EXPECT_EQ(label->sizeHint(), truth.sizeHint());
            EXPECT_EQ(label->minimumSizeHint(), truth.minimumSizeHint());
            const QSize own = truth.sizeHint();
            for (const QSize size : {own, own + QSize(60, 9), QSize(90, own.height())}) {
                SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
                label->resize(size);
                truth.resize(size);
                EXPECT_EQ(label->grab().toImage(), truth.grab().toImage());
            }
        }
}

// Whatever the style sheet does not reach is in the program's font at the platform's size: the
// document of a text area made before it joins the window (laid out at once), a dialog.
// Labels paint themselves from their laid-out text: pixel for pixel what a label of the same
// look, text and settings paints, in the window's style sheet, at sizes that wrap a text
// differently, leave room around it or cut it short.
TEST(LooksText, LabelsPaintWhatALabelPaints) {
    const QString prose = QStringLiteral(
        "Kopira pitanje, njegove odgovore i sve blokove\nkoji se dalje nastavljaju iz te grane.");
    QWidget window;
    looks::applyTo(&window);
    struct Case {
        const char* what;
        QLabel* label;
    };
    std::vector<Case> cases = {
        {"field label", looks::fieldLabel(prose, &window)},
        {"empty state, centred", looks::emptyState(prose, &window)},
        {"plain text", looks::wrappedPlainLabel(prose + QString::fromUtf8(" ＋ 🎨"), &window)},
        {"a line that does not wrap",
         looks::plainLabel(QStringLiteral("25 blokova · 24 veze"), &window)},
        {"a heading in capitals, spaced",
         looks::sectionHeading(QStringLiteral("Izabrani blok"), &window)},
        {"a panel's heading", looks::plainLabel(QStringLiteral("Kvarelo"), &window)},
    };
    cases.back().label->setProperty("look", QStringLiteral("heading"));
    for (const Case& c : cases) {
        QLabel truth(&window);
        truth.setProperty("look", c.label->property("look"));
        truth.setTextFormat(c.label->textFormat());
        truth.setAlignment(c.label->alignment());
        truth.setWordWrap(c.label->wordWrap());
        truth.setContentsMargins(c.label->contentsMargins());
        truth.setText(c.label->text());
        c.label->ensurePolished();
        truth.ensurePolished();
        truth.setFont(c.label->font());
        for (const QSize size : {QSize(90, 60), QSize(140, 45), QSize(260, 150), QSize(420, 40),
                                 QSize(40, 12), QSize(75, 22), QSize(75, 23)}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            c.label->resize(size);
            truth.resize(size);
            EXPECT_EQ(c.label->grab().toImage(), truth.grab().toImage());
        }
    }
}

TEST(LooksFont, WhatTheStyleSheetDoesNotReachIsInTheProgramsFont) {
    const QFont platform = QApplication::font();
    looks::useProgramFont();
    QPlainTextEdit area;
    EXPECT_EQ(QFontInfo(area.document()->defaultFont()).family(), QStringLiteral("Inter"));
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), QFontInfo(platform).pixelSize());
    QApplication::setFont(platform);
}

TEST(LooksPictures, TheDropDownArrowIsBuiltIn) {
    EXPECT_FALSE(QPixmap(QStringLiteral(":/looks/chevron-down.png")).isNull());
    EXPECT_FALSE(QPixmap(QStringLiteral(":/looks/chevron-down@2x.png")).isNull());
}

TEST_F(Looks, EveryDropDownShowsTheChevronOnceCentredInItsButton) {
    // The chevron as it shows on a drop-down's white.
    QImage chevron(QStringLiteral(":/looks/chevron-down.png"));
    QImage shown(chevron.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter(&shown).drawImage(0, 0, chevron);

    const auto placesOf = [&](const QImage& frame) {
        std::vector<QPoint> found;
        for (int y = 0; y + shown.height() <= frame.height(); ++y)
            for (int x = 0; x + shown.width() <= frame.width(); ++x)
                if (frame.copy(x, y, shown.width(), shown.height()) == shown)
                    found.push_back({x, y});
        return found;
    };
    int checked = 0;
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!box->isVisible() || box->property("look").toString() != QLatin1String("dropDown"))
            continue;
        ++checked;
        SCOPED_TRACE(box->accessibleName().toStdString());
        const QImage frame = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::vector<QPoint> found = placesOf(frame);
        ASSERT_EQ(found.size(), 1u);
        // In the 30 px kept free on the right, halfway down.
        EXPECT_GE(found[0].x(), box->width() - 30);
        EXPECT_NEAR(found[0].y() + shown.height() / 2.0, box->height() / 2.0, 1.0);
    }
    EXPECT_GE(checked, 3);
}

TEST(LooksColumn, TheLargerOfTwoMeetingSpacesApplies) {
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    looks::Column column(layout);
    column.add(looks::panelButton(QStringLiteral("Izvezi JSON"), looks::ButtonVariant::Plain,
                                  &holder));                               // 8 below
    column.add(looks::sectionHeading(QStringLiteral("Podaci"), &holder));  // 22 above, 10 below
    column.add(looks::fieldLabel(QStringLiteral("Tekst"), &holder));       // 10 above, 5 below
    column.add(looks::textField(&holder));
    column.finish(false);
    std::vector<int> gaps;
    for (int i = 0; i < layout->count(); ++i)
        if (QSpacerItem* s = layout->itemAt(i)->spacerItem())
            gaps.push_back(s->sizeHint().height());
    EXPECT_EQ(gaps, (std::vector<int>{22, 10, 5}));
}

TEST_F(Looks, EveryButtonAndTheStatusHaveAnAccessibleName) {
    window->showStatus("Povezano: A → B");
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << b->text().toStdString();
    }
    const auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(window->toolbar().zoomOut()), "Umanji");
    EXPECT_EQ(name(window->toolbar().zoomIn()), QString::fromUtf8("Uvećaj"));
    EXPECT_EQ(name(&window->status()), QString::fromUtf8("Povezano: A → B"));
}

TEST_F(Looks, EveryFieldAndListOfEveryModeHasAName) {
    // The views of DESIGN, RUN and the rule editor are made here, hidden, so that the controls
    // of all three modes are checked at once.
    window->designView();
    window->runView();
    window->decisionRules();
    const auto isPartOfAnother = [](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
                return true;
        return false;
    };
    int fields = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || qobject_cast<QCheckBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w);
        if (!control || qobject_cast<QScrollBar*>(w) ||
            (qobject_cast<QLineEdit*>(w) && isPartOfAnother(w)))
            continue;
        ++fields;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        // A drop-down reads out its current entry as its name on some desktops; its label is
        // the widget's own name there.
        const QString name =
            w->accessibleName().isEmpty() ? a->text(QAccessible::Name) : w->accessibleName();
        EXPECT_FALSE(name.trimmed().isEmpty())
            << w->metaObject()->className() << " in "
            << (w->parentWidget() ? w->parentWidget()->metaObject()->className() : "");
    }
    EXPECT_GT(fields, 10);
}

TEST_F(Looks, FieldsGlowWhileFocusedAndButtonsOnlyWhenReachedByKeyboard) {
    auto* field = looks::textField(&window->buildSidebar());
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    auto* glow = window->buildSidebar().findChild<QWidget*>(QStringLiteral("focusGlow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->geometry(), field->geometry().adjusted(-3, -3, 3, 3));

    QPushButton* button = window->buildSidebar().exportFile();
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(glow->isVisible());
    field->setFocus(Qt::MouseFocusReason);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->geometry(), button->geometry().adjusted(-3, -3, 3, 3));
}

}  // namespace
}  // namespace kvarelo::testing
