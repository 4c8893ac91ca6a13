// The flow links panel: the two block lists, adding a link by the form, and the list of links.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "model/editing.h"
#include "panels_fixture.h"
#include "ui/build/panels/panel_link_list.h"

namespace kvarelo::testing {
namespace {

using FlowLinks = PanelsWindow;
using panels::FlowLinkList;
using panels::LinkCard;

// A card as one line, "title | AKO | USLOV | ONDA | auto or manual".
std::string describe(const LinkCard& c) {
    return (c.title() + " | " + c.from + " | " + c.condition + " | " + c.to + " | " +
            (c.isAuto ? "auto" : "manual"))
        .toStdString();
}

void clickDelete(FlowLinkList* list, int row) {
    // The card comes into sight, and with it its button.
    QScrollArea* panel = nullptr;
    for (QWidget* p = list->parentWidget(); p && !panel; p = p->parentWidget())
        panel = qobject_cast<QScrollArea*>(p);
    ASSERT_TRUE(panel);
    const QPoint at = list->viewport()->mapTo(panel->widget(), list->deleteButtonRect(row).center());
    panel->ensureVisible(at.x(), at.y());
    QTest::qWait(0);
    QWidget* button = list->deleteButton(row);
    ASSERT_TRUE(button && button->isVisible());
    // The button lies on its own card.
    const QPoint centre =
        list->viewport()->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    EXPECT_TRUE(list->visualRect(list->model()->index(row, 0)).contains(centre));
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(FlowLinks, WithNoBlocksBothListsOfferOnlyNoneAndTheListIsEmpty) {
    dialogs.answerYes = true;
    clearDocument(state(), *window, dialogs);
    FlowLinksPanel& p = flow();
    for (QComboBox* list : {p.fromList(), p.toList()}) {
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentText(), QStringLiteral("— izaberi blok —"));
    }
    EXPECT_TRUE(p.emptyList()->isVisible());
    EXPECT_EQ(p.emptyList()->text(), QStringLiteral("Još nema pravila."));
    EXPECT_FALSE(p.linkList()->isVisible());
}

TEST_F(FlowLinks, RemovingTheChosenSourceClearsOnlyThatList) {
    FlowLinksPanel& p = flow();
    ASSERT_EQ(p.fromList()->count(), 26);
    EXPECT_EQ(p.fromList()->itemText(1), QStringLiteral("Stepen obrazovanja"));
    // Line breaks in block texts show as spaces.
    EXPECT_EQ(p.fromList()->itemText(9), QStringLiteral("odgovara za posao "));

    choose(p.fromList(), QStringLiteral("Strani jezik"));
    choose(p.toList(), QStringLiteral("VSS"));
    removeNode(state(), *window, "q_lang");
    EXPECT_EQ(p.fromList()->currentIndex(), 0);
    EXPECT_EQ(p.fromList()->currentText(), QStringLiteral("— izaberi blok —"));
    EXPECT_EQ(p.chosenId(p.toList()), "edu_vss");
    EXPECT_EQ(p.toList()->currentText(), QStringLiteral("VSS"));
}

TEST_F(FlowLinks, AddLinkRefusesWithoutTwoBlocksThenAddsAndEmptiesTheTexts) {
    FlowLinksPanel& p = flow();
    p.conditionField()->setText(QStringLiteral("  Da "));
    p.labelField()->setText(QStringLiteral("Dalje"));
    const auto refusedWith = [&](const std::string& message) {
        QTest::mouseClick(p.addButton(), Qt::LeftButton);
        EXPECT_EQ(status(), message);
        EXPECT_EQ(state().rules.size(), 24u);
        EXPECT_EQ(p.conditionField()->text(), QStringLiteral("  Da "));
        EXPECT_EQ(p.labelField()->text(), QStringLiteral("Dalje"));
    };
    refusedWith("Izaberi izvorni i ciljni blok.");
    choose(p.fromList(), QStringLiteral("MR"));
    refusedWith("Izaberi izvorni i ciljni blok.");
    choose(p.toList(), QStringLiteral("MR"));
    refusedWith("Blok ne može voditi sam u sebe.");

    choose(p.toList(), QStringLiteral("Stepen obrazovanja"));
    QTest::mouseClick(p.addButton(), Qt::LeftButton);
    EXPECT_EQ(status(), "Pravilo je dodato.");
    ASSERT_EQ(p.linkList()->cardCount(), 25);
    EXPECT_EQ(describe(p.linkList()->card(24)), "25. Dalje | MR | Da | Stepen obrazovanja | manual");
    EXPECT_TRUE(p.conditionField()->text().isEmpty());
    EXPECT_TRUE(p.labelField()->text().isEmpty());
    EXPECT_EQ(p.chosenId(p.fromList()), "edu_mr");
    EXPECT_EQ(p.chosenId(p.toList()), "q_edu");

    // The same two blocks once more, with both texts empty: not refused, titled "Pravilo".
    QTest::mouseClick(p.addButton(), Qt::LeftButton);
    ASSERT_EQ(p.linkList()->cardCount(), 26);
    EXPECT_EQ(describe(p.linkList()->card(25)),
              "26. Pravilo | MR | uvek | Stepen obrazovanja | manual");
}

TEST_F(FlowLinks, CardsShowAutomaticAndManualLinksAndMissingBlocks) {
    FlowLinkList* list = flow().linkList();
    ASSERT_EQ(list->cardCount(), 24);
    EXPECT_EQ(describe(list->card(0)), "1. VSS | Stepen obrazovanja | VSS | VSS | auto");
    EXPECT_EQ(describe(list->card(6)), "7. Nastavi | VSS | uvek | Strani jezik | manual");
    EXPECT_EQ(describe(list->card(7)), "8. Nastavi | Da | uvek | odgovara za posao  | manual");

    // A link whose blocks are gone shows "?" for them and can still be deleted.
    state().rules[6].from = "gone";
    state().rules[6].to = "";
    window->render();
    EXPECT_EQ(describe(list->card(6)), "7. Nastavi | ? | uvek | ? | manual");

    // An id names the first block that has it, the empty id too.
    Node again = *findNode(state(), "q_edu");
    again.text = "Isti id, drugi blok";
    Node unnamed = again;
    unnamed.id.clear();
    unnamed.text = "Bez id";
    state().nodes.push_back(again);
    state().nodes.push_back(unnamed);
    state().nodes.push_back(unnamed);
    state().nodes.back().text = "Drugi bez id";
    state().rules[6].from = "q_edu";
    window->render();
    EXPECT_EQ(describe(list->card(6)), "7. Nastavi | Stepen obrazovanja | uvek | Bez id | manual");
    state().rules[6].from = "gone";
    window->render();
    settle();
    clickDelete(list, 6);
    EXPECT_EQ(findRule(state(), "flow_vss"), nullptr);
    EXPECT_EQ(status(), "Veza je obrisana.");
}

TEST_F(FlowLinks, DeletingTheSecondOfThreeRenumbersTheThird) {
    state().rules.resize(3);
    window->render();
    settle();
    FlowLinkList* list = flow().linkList();
    ASSERT_EQ(list->cardCount(), 3);
    clickDelete(list, 1);
    ASSERT_EQ(list->cardCount(), 2);
    EXPECT_EQ(list->card(1).ruleId, "ar_edu3");
    EXPECT_EQ(list->card(1).title(), QStringLiteral("2. MR"));
    // Deleting an automatic link detaches its offered answer.
    EXPECT_FALSE(findNode(state(), "edu_vs")->parentQuestionId.value_or("").size());

    // A press on the card beside "Obriši vezu" deletes nothing.
    const QRect r = list->deleteButtonRect(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      r.topRight() + QPoint(40, 0));
    EXPECT_EQ(list->cardCount(), 2);

    // From the keyboard: the arrows move between the cards, and neither Space nor Enter on a
    // card deletes it; Space on the card's own "Obriši vezu" does.
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->cardCount(), 2);
    list->deleteButton(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list->deleteButton(0), Qt::Key_Space);
    ASSERT_EQ(list->cardCount(), 1);
    EXPECT_EQ(list->card(0).ruleId, "ar_edu3");
}

TEST_F(FlowLinks, ListIsAsTallAsItsCardsAndGrowsWithAWrappedText) {
    settle();
    FlowLinkList* list = flow().linkList();
    const auto total = [&] {
        int sum = 0;
        for (int i = 0; i < list->cardCount(); ++i) sum += list->cardHeight(i);
        return sum;
    };
    EXPECT_EQ(list->height(), total());

    // The four automatic links of "Stepen obrazovanja" wrap its new, longer text.
    const int before = list->cardHeight(0);
    findNode(state(), "q_edu")->text = std::string(30, 'w') + " " + std::string(30, 'w');
    window->renderAfterTextEdit();
    EXPECT_GT(list->cardHeight(0), before);
    EXPECT_EQ(list->cardHeight(3), list->cardHeight(0));
    EXPECT_EQ(list->height(), total());
}

}  // namespace
}  // namespace kvarelo::testing
