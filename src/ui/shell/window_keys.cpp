#include "ui/shell/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "model/editing.h"
#include "model/queries.h"
#include "ui/looks/looks.h"

namespace kvarelo {

WindowKeys::WindowKeys(QWidget* window, EditorState& state, EditorHooks& ui)
    : QObject(window), window_(window), state_(state), ui_(ui) {
    // Seen before any widget, so that no control of the window swallows the key first.
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() { qApp->removeEventFilter(this); }

bool WindowKeys::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    // Keys typed into a dialog of the window (a file chooser, the question before clearing)
    // belong to that dialog.
    if (target->window() != window_) return false;

    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool erase = key == Qt::Key_Delete || key == Qt::Key_Backspace;
    if (!erase && key != Qt::Key_Escape) return false;
    if (looks::keepsKeys(QApplication::focusWidget())) return false;
    // A selection that names no link is no selection.
    if (!findRule(state_, state_.selectedRuleId)) return false;

    if (erase)
        deleteSelectedEdge(state_, ui_);
    else
        clearSelectedEdge(state_, ui_);
    return true;
}

}  // namespace kvarelo
