// What the window benchmarks do to a window: find one of its views and type into a control.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>

namespace kvarelo::bench {

// The first widget of this type in the window; a benchmark without it cannot run.
template <typename T>
T& child(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<T*>(w)) return *found;
    std::abort();
}

// One key pressed and released on the control, as the keyboard delivers it.
inline void key(QWidget* target, int code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

}  // namespace kvarelo::bench
