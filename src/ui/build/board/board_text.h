// The short texts every card shows alike (the header labels, the "×", the DESIGN hint) and the
// links' labels, shaped once and drawn from then on where QPainter::drawText would put them, glyph for glyph.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace kvarelo::board {

// As painter->drawText(baseline, text) with this font.
void drawLine(QPainter* p, QPointF baseline, const QString& text, const QFont& font);
// As painter->drawText(rect, alignment | Qt::AlignVCenter, text) with this font, for a text of
// one line that fits in the rectangle; alignment is Qt::AlignLeft or Qt::AlignHCenter.
void drawLineIn(QPainter* p, const QRectF& rect, Qt::Alignment alignment, const QString& text,
                const QFont& font);

// For tests and benchmarks: with false every text is shaped anew at each paint through
// QPainter::drawText, as the board drew before it kept them.
void setShapedTextKept(bool keep);

}  // namespace kvarelo::board
