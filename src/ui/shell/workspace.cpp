#include "ui/shell/workspace.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "ui/shell/left_panel.h"
#include "ui/shell/status_overlay.h"

namespace kvarelo {

Workspace::Workspace(QWidget* toolbar, QWidget* board, QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Radna površina"));
    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);

    auto* build = new QWidget(this);
    auto* column = new QVBoxLayout(build);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The page first, while its column is empty: the first page of the stack is shown as it is
    // added, which lays it out at once, before the window's style has reached the workspace.
    // Its toolbar and board are then laid out once, in the window.
    pages_->addWidget(build);
    byMode_[modeIndex(Mode::Build)] = build;
    toolbar->setParent(build);
    board->setParent(build);
    column->addWidget(toolbar);
    column->addWidget(board, 1);

    // Last child, so it lies above every page.
    status_ = new StatusOverlay(this);
}

void Workspace::placePage(Mode mode, QWidget* view) {
    QWidget*& page = byMode_[modeIndex(mode)];
    if (page) return;
    page = view;
    pages_->addWidget(view);
}

void Workspace::showMode(Mode mode) {
    if (QWidget* page = byMode_[modeIndex(mode)]) pages_->setCurrentWidget(page);
    status_->raise();
}

}  // namespace kvarelo
