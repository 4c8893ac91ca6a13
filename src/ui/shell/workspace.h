// The middle column: BUILD's toolbar over the board, the design view or the consultation view,
// with the status message above whichever of them is shown. Its content is clipped to it.
#pragma once

#include <QWidget>

#include "model/records.h"

class QStackedLayout;

namespace kvarelo {

class StatusOverlay;

class Workspace : public QWidget {
public:
    Workspace(QWidget* toolbar, QWidget* board, QWidget* designView, QWidget* runView,
              QWidget* parent = nullptr);

    void showMode(Mode mode);
    StatusOverlay* status() const { return status_; }

private:
    QStackedLayout* pages_;
    StatusOverlay* status_;
};

}  // namespace kvarelo
