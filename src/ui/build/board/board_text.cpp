#include "ui/build/board/board_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace kvarelo::board {
namespace {

bool keep = true;

// One line laid out as QPainter lays out the text it draws: no wrapping, its own height.
struct Shaped {
    QTextLayout layout;
    double height = 0;
    double advance = 0;
    double ascent = 0;
    Shaped(const QString& text, const QFont& font) : layout(text, font) {
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        height = line.height();
        advance = line.horizontalAdvance();
        ascent = line.ascent();
    }
};

// A font's key, which QFont builds anew as a string each time it is asked: the board draws in a
// handful of fonts, whose keys are kept.
const QString& keyOf(const QFont& font) {
    constexpr int kKeptFonts = 8;
    static QFont fonts[kKeptFonts];
    static QString keys[kKeptFonts];
    static int count = 0, next = 0;
    for (int i = 0; i < count; ++i)
        if (fonts[i] == font) return keys[i];
    const int slot = count < kKeptFonts ? count++ : next++ % kKeptFonts;
    fonts[slot] = font;
    keys[slot] = font.key();
    return keys[slot];
}

const Shaped& shaped(const QString& text, const QFont& font) {
    // A handful of texts in three or four fonts: every card shares them, and most links share a
    // few labels. Dropped when links have many long labels of their own (a shaped character
    // takes some tens of bytes).
    constexpr qsizetype kKeptCharacters = 256 * 1024;
    static std::map<std::pair<QString, QString>, std::unique_ptr<Shaped>> known;
    static qsizetype keptCharacters = 0;
    std::pair<QString, QString> key{text, keyOf(font)};
    if (keptCharacters + text.size() > kKeptCharacters && !known.count(key)) {
        known.clear();
        keptCharacters = 0;
    }
    auto& slot = known[std::move(key)];
    if (!slot) {
        slot = std::make_unique<Shaped>(text, font);
        keptCharacters += text.size();
    }
    return *slot;
}

}  // namespace

void setShapedTextKept(bool k) { keep = k; }

void drawLine(QPainter* p, QPointF baseline, const QString& text, const QFont& font) {
    if (!keep) {
        p->setFont(font);
        p->drawText(baseline, text);
        return;
    }
    const Shaped& s = shaped(text, font);
    s.layout.draw(p, QPointF(baseline.x(), baseline.y() - s.ascent));
}

void drawLineIn(QPainter* p, const QRectF& rect, Qt::Alignment alignment, const QString& text,
                const QFont& font) {
    if (!keep) {
        p->setFont(font);
        p->drawText(rect, int(alignment | Qt::AlignVCenter), text);
        return;
    }
    const Shaped& s = shaped(text, font);
    const double top = (rect.height() - s.height) / 2;
    const double left = alignment & Qt::AlignHCenter ? (rect.width() - s.advance) / 2 : 0;
    s.layout.draw(p, QPointF(rect.x() + left, rect.y() + top));
}

}  // namespace kvarelo::board
