// How many lines a card's text wraps into, found without laying it out: from the widths of its
// words, each shaped once per font and kept. Only texts whose lines can break at their spaces
// alone are counted so (letters and digits of Latin and Cyrillic scripts, with a few signs of
// punctuation); for any other text, and where a line would end within a hair of its width, the
// answer is "not known" and the caller lays the text out.
#pragma once

#include <QFont>
#include <QString>

namespace kvarelo::board {

// The lines QTextLayout makes of text at this width with WrapAtWordBoundaryOrAnywhere, or -1
// when that is not known without laying it out. An empty text has no lines.
int wrappedLineCount(const QString& text, const QFont& font, double width);

// The width of one word (no spaces) in this font, as the counting above measures it.
double wordWidth(QStringView word, const QFont& font);

}  // namespace kvarelo::board
