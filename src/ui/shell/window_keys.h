// Delete, Backspace and Escape act on the selected flow link from anywhere in the window, except
// while the keyboard focus is in a control that uses those keys itself (a text field, number
// field, check box, slider, drop-down or text area): there the key is left to the control.
#pragma once

#include <QObject>

#include "model/editor_hooks.h"
#include "model/records.h"

class QWidget;

namespace kvarelo {

class WindowKeys : public QObject {
public:
    WindowKeys(QWidget* window, EditorState& state, EditorHooks& ui);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* window_;
    EditorState& state_;
    EditorHooks& ui_;
};

}  // namespace kvarelo
