// What a screen reader finds: the mode switch as radio buttons in a group, the rules tabs as page
// tabs in a tab list, each link card's "Obriši vezu" as a button; and what their accessible
// actions do.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QScrollArea>

#include "model/queries.h"
#include "ui/build/panels/flow_links_panel.h"
#include "ui/build/panels/panel_link_list.h"
#include "ui/looks/segmented_switch.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/rules_panel.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

class Accessibility : public StartedWindow {
protected:
    panels::FlowLinkList* linkList() const {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (auto* list = dynamic_cast<panels::FlowLinkList*>(w)) return list;
        return nullptr;
    }

    // Scrolls the rules panel to the card, which then has its own "Obriši vezu".
    void bringIntoSight(panels::FlowLinkList* list, int row) {
        QScrollArea& panel = window->rulesPanel();
        const QPoint at = list->viewport()->mapTo(panel.widget(), list->deleteButtonRect(row).center());
        panel.ensureVisible(at.x(), at.y());
        settle();
    }
};

QAccessibleInterface* accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// Performs the first accessible action of o (what a screen reader's "activate" does) and waits
// until a button that was pressed by it is released again.
void activate(QObject* o) {
    QAccessibleInterface* iface = accessible(o);
    ASSERT_TRUE(iface && iface->actionInterface());
    const QStringList actions = iface->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    iface->actionInterface()->doAction(actions.front());
    auto* button = qobject_cast<QAbstractButton*>(o);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button || !button->isDown(); }, 1000));
}

// Role, name and the checked or selected mark of each child of a switch.
std::string describeSwitch(QAccessibleInterface* group) {
    std::string out;
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* c = group->child(i);
        const QAccessible::State s = c->state();
        out += std::to_string(c->role()) + ":" + c->text(QAccessible::Name).toStdString() +
               (s.checked ? " checked" : "") + (s.selected ? " selected" : "") + "; ";
    }
    return out;
}

TEST_F(Accessibility, TheModeSwitchIsAGroupOfRadioButtonsThatSwitchTheMode) {
    SegmentedSwitch* modes = window->leftPanel().modeSwitch();
    QAccessibleInterface* group = accessible(modes);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Režim"));

    const auto radio = std::to_string(QAccessible::RadioButton);
    struct Case {
        int button;
        Mode mode;
        std::string tree;
    } cases[] = {
        {2, Mode::Run, radio + ":BUILD; " + radio + ":DESIGN; " + radio + ":RUN checked; "},
        {1, Mode::Design, radio + ":BUILD; " + radio + ":DESIGN checked; " + radio + ":RUN; "},
        {1, Mode::Design, radio + ":BUILD; " + radio + ":DESIGN checked; " + radio + ":RUN; "},
        {0, Mode::Build, radio + ":BUILD checked; " + radio + ":DESIGN; " + radio + ":RUN; "},
    };
    for (const Case& c : cases) {
        activate(modes->button(c.button));
        EXPECT_EQ(state().mode, c.mode);
        EXPECT_EQ(modes->current(), c.button);
        EXPECT_EQ(describeSwitch(group), c.tree);
        EXPECT_EQ(window->toolbar().isVisible(), c.mode == Mode::Build);
    }
}

TEST_F(Accessibility, TheRulesTabsArePageTabsThatSwitchTheTab) {
    SegmentedSwitch* tabs = window->rulesPanel().tabs();
    QAccessibleInterface* list = accessible(tabs);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    const auto tab = std::to_string(QAccessible::PageTab);
    EXPECT_EQ(describeSwitch(list), tab + ":Veze toka selected; " + tab + ":Zaključna pravila; ");

    activate(tabs->button(1));
    EXPECT_EQ(state().rulesTab, RulesTab::Decision);
    EXPECT_EQ(describeSwitch(list), tab + ":Veze toka; " + tab + ":Zaključna pravila selected; ");
    EXPECT_FALSE(button(QString::fromUtf8("＋ Dodaj vezu"))->isVisible());
    EXPECT_TRUE(button(QString::fromUtf8("Sačuvaj zaključno pravilo"))->isVisible());
    EXPECT_EQ(state().decisionDraft.conditions.size(), 1u);

    activate(tabs->button(0));
    EXPECT_EQ(state().rulesTab, RulesTab::Flow);
    EXPECT_TRUE(button(QString::fromUtf8("＋ Dodaj vezu"))->isVisible());
}

TEST_F(Accessibility, EachLinkCardHasARealDeleteButtonNamingItsLink) {
    settle();
    auto* list = linkList();
    ASSERT_EQ(list->cardCount(), 24);
    for (int row : {0, 6, 23}) {
        bringIntoSight(list, row);
        QAccessibleInterface* b = accessible(list->deleteButton(row));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->role(), QAccessible::Button);
        EXPECT_EQ(b->text(QAccessible::Name), QString::fromUtf8("Obriši vezu"));
        EXPECT_TRUE(b->state().focusable);
        const panels::LinkCard& card = list->card(row);
        EXPECT_EQ(b->text(QAccessible::Description),
                  QString::fromUtf8("Briše vezu %1: %2 → %3").arg(card.title(), card.from, card.to));
    }
    // The screen reader's press deletes that card's link and nothing else.
    bringIntoSight(list, 6);
    ASSERT_TRUE(list->deleteButton(6));
    EXPECT_EQ(accessible(list->deleteButton(6))->text(QAccessible::Description),
              QString::fromUtf8("Briše vezu 7. Nastavi: VSS → Strani jezik"));
    const std::string seventh = list->card(6).ruleId;
    activate(list->deleteButton(6));
    EXPECT_EQ(findRule(state(), seventh), nullptr);
    EXPECT_EQ(state().rules.size(), 23u);
}

TEST_F(Accessibility, KeysOnACardDeleteNothingWhileSpaceOnItsButtonDeletesThatLink) {
    settle();
    auto* list = linkList();
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(0, 0));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(list, key);
    EXPECT_EQ(state().rules.size(), 24u);
    EXPECT_NE(findNode(state(), "edu_vss")->parentQuestionId.value_or(""), "");

    // Tab leads from the cards to the first card's button; Space presses it.
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list->deleteButton(0));
    const std::string first = list->card(0).ruleId;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(findRule(state(), first), nullptr);
    EXPECT_EQ(state().rules.size(), 23u);
    // The focus stays on the button that now deletes the next link.
    EXPECT_EQ(QApplication::focusWidget(), list->deleteButton(0));
}

}  // namespace
}  // namespace kvarelo::testing
