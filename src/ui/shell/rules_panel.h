// The rules panel on the right of BUILD: the heading "Pravila", a short explanation, the tabs
// "Veze toka" and "Zaključna pravila", and the current tab's panel. White, scrolling on its own.
// The conclusion rule editor is placed by the window when its tab is first opened.
#pragma once

#include <QScrollArea>

#include "model/records.h"

class QVBoxLayout;

namespace kvarelo {

class SegmentedSwitch;

class RulesPanel : public QScrollArea {
public:
    explicit RulesPanel(QWidget* flowPanel, QWidget* parent = nullptr);

    SegmentedSwitch* tabs() const { return tabs_; }
    // Places the conclusion rule editor under the flow links panel, hidden. Once only.
    void placeDecisionPanel(QWidget* decisionPanel);
    void showTab(RulesTab tab);

private:
    SegmentedSwitch* tabs_;
    QVBoxLayout* column_;
    QWidget* flowPanel_;
    QWidget* decisionPanel_ = nullptr;
};

}  // namespace kvarelo
