// The mouse wheel in the whole window: a drop-down, slider or number field takes the wheel only
// while it has the keyboard focus, which it gets by a click or by Tab, never by the wheel itself.
// Over any other such control the wheel scrolls the panel under the pointer, so that scrolling a
// side panel never steps through the entries of a control that passes under it. Scroll bars and
// the board keep their own wheel.
#pragma once

class QWidget;

namespace kvarelo {

// Installs the policy for the whole application; further calls do nothing.
void installWheelPolicy();

// Whether this widget is a control whose value the wheel would step: a drop-down, a slider or a
// number field (scroll bars are not).
bool stepsWithWheel(const QWidget* w);

}  // namespace kvarelo
