// The left panel: the brand row, the mode switch and the sidebar of the current mode. White,
// scrolling on its own when taller than the window. Only BUILD's sidebar is there from the start;
// DESIGN's is placed by the window when that mode is first entered, and RUN's is made then.
#pragma once

#include <QScrollArea>

#include "model/records.h"

class QVBoxLayout;

namespace kvarelo {

class BuildSidebar;
class SegmentedSwitch;

class LeftPanel : public QScrollArea {
public:
    explicit LeftPanel(BuildSidebar* build, QWidget* parent = nullptr);

    SegmentedSwitch* modeSwitch() const { return modeSwitch_; }
    // Places DESIGN's sidebar, hidden until DESIGN is shown. Once only.
    void placeDesignSidebar(QWidget* design);
    // Shows the current mode's sidebar alone, making RUN's the first time RUN is shown.
    void showMode(Mode mode);

private:
    // Puts a sidebar in its place in the column; hidden unless shown is set.
    void place(int index, QWidget* sidebar, bool shown = false);

    SegmentedSwitch* modeSwitch_;
    QVBoxLayout* column_;
    int firstSidebar_;  // where the sidebars stand in the column
    QWidget* sidebars_[3] = {};
};

// Mode switch positions.
int modeIndex(Mode mode);
Mode modeAt(int index);

}  // namespace kvarelo
