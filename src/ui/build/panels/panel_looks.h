// The looks that belong to the BUILD side panels alone (answer rows, condition rows, rule cards
// and their small buttons), beyond the common controls of the shell. Each panel applies the one
// sheet to itself; the common controls keep the window's looks.
#pragma once

#include <QString>

class QWidget;

namespace kvarelo::panels {

const QString& styleSheet();
// Gives the panel the sheet as it is first polished, where it stands by then: a panel made apart
// and moved into the window would otherwise have everything in it polished again at each move,
// the sheet's rules worked out for every control each time.
void takeLooksAtPolish(QWidget* panel);

// Takes a widget out of its panel at once and deletes it once control returns to the event loop,
// so a button can be rebuilt away by its own click.
void discard(QWidget* w);

}  // namespace kvarelo::panels
