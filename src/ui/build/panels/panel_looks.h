// The looks that belong to the BUILD side panels alone (answer rows, condition rows, rule cards
// and their small buttons), beyond the common controls of the shell. The program's window holds
// them in its own sheet, for the panels in it; a panel anywhere else applies the one sheet to
// itself. The common controls keep the window's looks.
#pragma once

#include <QString>

class QWidget;

namespace kvarelo::panels {

const QString& styleSheet();
// Applies the program's looks to a window with the panels' rules in its sheet. A panel of its
// own sheet has everything in it polished twice as it takes the sheet: once for the sheet, and
// again with the window.
void applyWithPanelLooks(QWidget* window);
// Gives the panel the sheet as it is first polished, where it stands by then, unless its window
// holds the panels' rules already: a panel made apart and moved into the window would otherwise
// have everything in it polished again at each move, the sheet's rules worked out for every
// control each time.
void takeLooksAtPolish(QWidget* panel);

// Takes a widget out of its panel at once and deletes it once control returns to the event loop,
// so a button can be rebuilt away by its own click.
void discard(QWidget* w);

}  // namespace kvarelo::panels
