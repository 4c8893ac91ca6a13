/*
 * Builds a scrolling column with a heading, a hint and a two-position switch, under which one of
 * two panels is shown. The first panel comes with the constructor, the second later through
 * placeDecisionPanel. showTab sets the switch and both panels from one tab value; choices made on
 * the switch reach it through whoever listens to tabs().
 */
#include "ui/shell/rules_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/looks/looks.h"
#include "ui/looks/segmented_switch.h"

namespace kvarelo {
namespace {

constexpr int kTabsMargin = 12;

}  // namespace

RulesPanel::RulesPanel(QWidget* flowPanel, QWidget* parent)
    : QScrollArea(parent), flowPanel_(flowPanel) {
    QVBoxLayout* layout = column_ =
        looks::sidePanel(this, QStringLiteral("right"), QStringLiteral("Pravila"));
    QWidget* content = layout->parentWidget();

    auto* heading = looks::plainLabel(QStringLiteral("Pravila"), content);
    heading->setProperty("look", QStringLiteral("heading"));
    layout->addWidget(heading);
    layout->addSpacing(4);
    layout->addWidget(looks::smallText({{QStringLiteral("Veze određuju ")},
                                        {QStringLiteral("tok pitanja"), true},
                                        {QStringLiteral(". Složena pravila proveravaju više "
                                                        "ranijih odgovora i biraju ")},
                                        {QStringLiteral("zaključak"), true},
                                        {QStringLiteral(".")}},
                                       content));

    layout->addSpacing(kTabsMargin);
    tabs_ = new SegmentedSwitch({QStringLiteral("Veze toka"), QStringLiteral("Zaključna pravila")},
                                SegmentedSwitch::kTabs, content);
    tabs_->setAccessibleName(QStringLiteral("Kartice pravila"));
    layout->addWidget(tabs_);
    layout->addSpacing(kTabsMargin);

    // From here the column's content widget owns the panel and deletes it.
    flowPanel_->setParent(content);
    layout->addWidget(flowPanel_);
    // Takes the spare height, so that short content stays at the top.
    layout->addStretch(1);
}

void RulesPanel::placeDecisionPanel(QWidget* decisionPanel) {
    // A later call changes nothing, and the panel passed to it stays with its caller.
    if (decisionPanel_) return;
    decisionPanel_ = decisionPanel;
    decisionPanel_->setParent(column_->parentWidget());
    decisionPanel_->hide();
    // Appending would put the panel below the closing stretch. With the flow panel at index 6, it
    // goes in at 7 and the stretch moves to 8.
    column_->insertWidget(column_->indexOf(flowPanel_) + 1, decisionPanel_);
}

void RulesPanel::showTab(RulesTab tab) {
    const bool flow = tab == RulesTab::Flow;
    tabs_->setCurrent(flow ? 0 : 1);
    flowPanel_->setVisible(flow);
    // Until the second panel is placed, its tab leaves the space under the switch empty.
    if (decisionPanel_) decisionPanel_->setVisible(!flow);
}

}  // namespace kvarelo
