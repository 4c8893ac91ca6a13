// The list of links measures only the cards that are seen: the cards in sight and the current
// card have their exact heights, the others an estimate until they come into sight, and the
// panel around the list scrolls over what it shows without a jump.
#include <QScrollArea>
#include <QScrollBar>

#include "model/question_chain.h"
#include "panels_fixture.h"
#include "ui/build/panels/panel_link_list.h"
#include "ui/shell/rules_panel.h"

namespace kvarelo::testing {
namespace {

class LazyLinkList : public PanelsWindow {
protected:
    void SetUp() override {
        PanelsWindow::SetUp();
        // Texts of several lengths, so that the estimates miss the exact heights both ways.
        auto [nodes, rules] = questionChain(kBlocks);
        for (size_t i = 0; i < nodes.size(); i += 3)
            nodes[i].text += " sa dugim opisom koji se u kartici veze prelama u više redova";
        for (size_t i = 0; i < rules.size(); i += 4) rules[i].label = "Dalje";
        state().nodes = nodes;
        state().rules = rules;
        window->render();
        // The panel takes the list's height once its layout has run.
        for (int i = 0; i < 3; ++i) settle();
        list = flow().linkList();
        panel = &window->rulesPanel();
        ASSERT_EQ(list->cardCount(), kBlocks - 1);
    }

    // The rows of the cards that show in the panel.
    std::vector<int> rowsInSight() const {
        const QRect shown = list->visibleRegion().boundingRect();
        std::vector<int> rows;
        for (int row = 0; row < list->cardCount(); ++row)
            if (list->visualRect(list->model()->index(row, 0)).intersects(shown))
                rows.push_back(row);
        return rows;
    }

    // Where a card's top is in the panel's viewport.
    int topInPanel(int row) const {
        return list->viewport()
            ->mapTo(panel->viewport(), list->visualRect(list->model()->index(row, 0)).topLeft())
            .y();
    }

    void scrollTo(int value) {
        panel->verticalScrollBar()->setValue(value);
        for (int i = 0; i < 3; ++i) settle();
    }

    // Every card in sight has its exact height, in the list's model of sizes and on screen.
    void expectSeenCardsExact() const {
        const std::vector<int> rows = rowsInSight();
        ASSERT_FALSE(rows.empty());
        for (int row : rows) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_TRUE(list->cardMeasured(row));
            EXPECT_EQ(list->cardHeight(row), list->measureCard(row));
            EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(),
                      list->measureCard(row));
        }
        int total = 0;
        for (int row = 0; row < list->cardCount(); ++row) total += list->cardHeight(row);
        EXPECT_EQ(list->height(), total);
    }

    static constexpr int kBlocks = 400;
    panels::FlowLinkList* list = nullptr;
    QScrollArea* panel = nullptr;
};

TEST_F(LazyLinkList, OnlyCardsInSightAreMeasuredAndTheEndIsReachedExactly) {
    expectSeenCardsExact();
    EXPECT_FALSE(list->cardMeasured(list->cardCount() - 1));
    EXPECT_NE(list->cardHeight(0), list->cardHeight(1));  // the texts differ in length

    // To the end: the last card is measured, the range ends with it and it shows whole.
    QScrollBar* bar = panel->verticalScrollBar();
    scrollTo(bar->maximum());
    expectSeenCardsExact();
    const int last = list->cardCount() - 1;
    EXPECT_TRUE(list->cardMeasured(last));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->maximum(), panel->widget()->height() - panel->viewport()->height());
    const int bottom = topInPanel(last) + list->cardHeight(last);
    EXPECT_GE(topInPanel(last), 0);
    EXPECT_LE(bottom, panel->viewport()->height());
    // Its "Obriši vezu" lies on it.
    QWidget* button = list->deleteButton(last);
    ASSERT_TRUE(button && button->isVisible());
    const QPoint centre =
        list->viewport()->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    EXPECT_TRUE(list->visualRect(list->model()->index(last, 0)).contains(centre));
}

TEST_F(LazyLinkList, ACurrentCardIsExactAndTheCardsInSightStayInPlace) {
    QScrollBar* bar = panel->verticalScrollBar();
    scrollTo(bar->maximum() / 2);
    expectSeenCardsExact();
    const int first = rowsInSight().front() + 1;
    const int before = topInPanel(first);

    // Cards above the panel's top, never seen, made current one after the other from the
    // keyboard: each is measured, and what is in sight does not move.
    const int far = first - 40;
    ASSERT_FALSE(list->cardMeasured(far));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(far, 0));
    QTest::keyClick(list, Qt::Key_Down);
    for (int i = 0; i < 3; ++i) settle();
    for (int row : {far, far + 1}) {
        EXPECT_TRUE(list->cardMeasured(row)) << row;
        EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), list->measureCard(row));
    }
    EXPECT_EQ(list->currentIndex().row(), far + 1);
    EXPECT_EQ(topInPanel(first), before);
    expectSeenCardsExact();
}

}  // namespace
}  // namespace kvarelo::testing
