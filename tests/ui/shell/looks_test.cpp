/*
 * Checks that the looks helpers show text as typed, space the widgets of a column and mark the
 * focus, partly on single widgets and partly in a started window. The text tests send one piece of
 * markup through messages and labels and compare what comes out with what went in. The window
 * tests use the real sidebar, toolbar and status and read their accessible names and the glow's
 * place. One glow widget serves both the field and the button, so the focus test depends on the
 * order in which focus moves.
 */
#include "ui/shell/looks.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "model/editing.h"
#include "ui/shell/build_sidebar.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/status_overlay.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

// Makes a wrong reading visible: taken as HTML, the tags vanish and little more than the x is
// left, so a comparison with the typed text fails.
const char* kMarkup = "<b>x</b><img src=\"file:///etc/passwd\">";

// What a rich-text label shows, as plain text.
QString shown(const QLabel* label) {
    // Any format other than PlainText is read as HTML here, automatic detection included.
    if (label->textFormat() == Qt::PlainText) return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

using Looks = StartedWindow;

TEST_F(Looks, BlockTextsInMessagesShowLiterally) {
    state().nodes[0].text = kMarkup;
    addNode(state(), *window, "answer");
    // The new answer is the last node, so the message must join the marked-up question and that
    // answer.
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
    // Two runs, the second with its flag set: the result must be their texts joined, with the tags
    // inside them still literal.
    std::unique_ptr<QLabel> runs(
        looks::smallText({{QStringLiteral("a <i>")}, {QStringLiteral("<b>"), true}}));
    EXPECT_EQ(shown(runs.get()), QStringLiteral("a <i><b>"));
    // The loop works because these helpers share one signature. They are made without a parent, so
    // the unique_ptr owns the label.
    for (auto make : {&looks::emptyState, &looks::badge, &looks::fieldLabel, &looks::plainLabel}) {
        std::unique_ptr<QLabel> l(make(QString::fromUtf8(kMarkup), nullptr));
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    }
}

TEST(LooksPictures, TheDropDownArrowIsBuiltIn) {
    EXPECT_FALSE(QPixmap(QStringLiteral(":/looks/chevron-down.png")).isNull());
    EXPECT_FALSE(QPixmap(QStringLiteral(":/looks/chevron-down@2x.png")).isNull());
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
    // Where two spaces meet the larger counts, not the sum: 8 and 22 give 22, 10 and 10 give 10,
    // and the label's 5 stands above the field. After finish(false) no fourth gap is expected
    // below the field.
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
    // The zoom buttons carry just a sign, so their names have to be words.
    EXPECT_EQ(name(window->toolbar().zoomOut()), "Umanji");
    EXPECT_EQ(name(window->toolbar().zoomIn()), QString::fromUtf8("Uvećaj"));
    EXPECT_EQ(name(&window->status()), QString::fromUtf8("Povezano: A → B"));
}

TEST_F(Looks, FieldsGlowWhileFocusedAndButtonsOnlyWhenReachedByKeyboard) {
    auto* field = looks::textField(&window->buildSidebar());
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    auto* glow = window->buildSidebar().findChild<QWidget*>(QStringLiteral("focusGlow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isVisible());
    // The glow reaches 3 px past the field on each side: a field of 100 × 30 at (10, 10) gets a
    // glow of 106 × 36 at (7, 7).
    EXPECT_EQ(glow->geometry(), field->geometry().adjusted(-3, -3, 3, 3));

    QPushButton* button = window->buildSidebar().exportFile();
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(glow->isVisible());
    // The button still has the focus, and setting it again would send no new focus event. Going
    // through the field first lets the Tab reason arrive.
    field->setFocus(Qt::MouseFocusReason);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->geometry(), button->geometry().adjusted(-3, -3, 3, 3));
}

}  // namespace
}  // namespace kvarelo::testing
