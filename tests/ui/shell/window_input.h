// Input as the window system delivers it: spontaneous events, which the application passes on
// from a widget that ignores them to its parents, as it does for a real mouse.
#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace kvarelo::testing {

// One notch of the mouse wheel over the middle of w (a negative delta scrolls down).
inline void turnWheelOver(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

}  // namespace kvarelo::testing
