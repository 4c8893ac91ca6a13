// The rules panel on the right of BUILD: the heading "Pravila", a short explanation, the tabs
// "Veze toka" and "Zaključna pravila", and the current tab's panel. White, scrolling on its own.
#pragma once

#include <QScrollArea>

#include "model/records.h"

namespace kvarelo {

class SegmentedSwitch;

class RulesPanel : public QScrollArea {
public:
    RulesPanel(QWidget* flowPanel, QWidget* decisionPanel, QWidget* parent = nullptr);

    SegmentedSwitch* tabs() const { return tabs_; }
    void showTab(RulesTab tab);

private:
    SegmentedSwitch* tabs_;
    QWidget* flowPanel_;
    QWidget* decisionPanel_;
};

}  // namespace kvarelo
