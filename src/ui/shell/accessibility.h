// What screen readers are told about the window's own controls, beyond what Qt tells them:
// - the mode switch is a group of radio buttons ("BUILD", "DESIGN", "RUN"), the one of the mode
//   shown checked;
// - the rules panel's tabs are page tabs in a tab list, the tab shown selected;
// - every button, check box, radio button or tab, pressed or toggled through its accessible
//   action, does exactly what a click does (Qt's own toggle only flips the check mark, which the
//   program never hears of).
#pragma once

namespace kvarelo {

// Installs the program's accessibility for the whole application; further calls do nothing.
void installAccessibility();

}  // namespace kvarelo
