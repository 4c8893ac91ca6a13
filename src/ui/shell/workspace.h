// The middle column: BUILD's toolbar over the board, the design view or the consultation view,
// with the status message above whichever of them is shown. Its content is clipped to it. The
// design and consultation views are placed by the window when their mode is first entered.
#pragma once

#include <QWidget>

#include "model/records.h"

class QStackedLayout;

namespace kvarelo {

class StatusOverlay;

class Workspace : public QWidget {
public:
    Workspace(QWidget* toolbar, QWidget* board, QWidget* parent = nullptr);

    // Places the view of DESIGN or RUN, hidden until that mode is shown. Once for each mode.
    void placePage(Mode mode, QWidget* view);
    // Shows the mode's page; a mode whose view is not placed yet shows nothing.
    void showMode(Mode mode);
    StatusOverlay* status() const { return status_; }

private:
    QStackedLayout* pages_;
    QWidget* byMode_[3] = {};
    StatusOverlay* status_;
};

}  // namespace kvarelo
