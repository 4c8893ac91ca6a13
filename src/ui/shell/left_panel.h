// The left panel: the brand row, the mode switch and the sidebar of the current mode. White,
// scrolling on its own when taller than the window.
#pragma once

#include <QScrollArea>

#include "model/records.h"

namespace kvarelo {

class BuildSidebar;
class SegmentedSwitch;

class LeftPanel : public QScrollArea {
public:
    // Places the three sidebars; only the current mode's is shown.
    LeftPanel(BuildSidebar* build, QWidget* design, QWidget* parent = nullptr);

    SegmentedSwitch* modeSwitch() const { return modeSwitch_; }
    void showMode(Mode mode);

private:
    SegmentedSwitch* modeSwitch_;
    QWidget* sidebars_[3];
};

// Mode switch positions.
int modeIndex(Mode mode);
Mode modeAt(int index);

}  // namespace kvarelo
