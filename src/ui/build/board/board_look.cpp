/*
 * Gives the board's painting code its fonts, its card colours and the scale it is being drawn at;
 * every font comes from one builder, so they differ only in size and weight.
 */
#include "ui/build/board/board_look.h"

#include <QPainter>
#include <cmath>

namespace kvarelo::board {
namespace {

QFont boardFont(int pixels, int weight) {
    QFont f;
    f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    // Pixels, not points: the screen's DPI then leaves text the same size in board units.
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    // The board is drawn scaled: glyph outlines stay true to the zoom.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

double screenScale(const QPainter& p) {
    // The device's own pixel ratio included: on a 2x screen a board pixel takes two.
    const QTransform t = p.deviceTransform();
    // The length a horizontal unit vector gets on the device, so rotation doesn't alter it: zoom
    // 0.5 on a 2x screen gives 1.
    return std::hypot(t.m11(), t.m12());
}

const CardColours& cardColours(CardKind kind) {
    // Built on the first call and kept, so the returned reference stays valid.
    static const CardColours question{QColor(0xe8, 0xf1, 0xff), kLine, Qt::white, kMuted, kAccent};
    static const CardColours answer{QColor(0xee, 0xf9, 0xf1), kLine, Qt::white, kMuted, kAccent};
    static const CardColours conclusion{QColor(0xf3, 0xe8, 0xff), QColor(0xc7, 0xa7, 0xee),
                                        QColor(0xfc, 0xf9, 0xff), QColor(0x76, 0x54, 0x9f),
                                        QColor(0x9c, 0x6f, 0xd3)};
    switch (kind) {
        case CardKind::Question:
            return question;
        case CardKind::OfferedAnswer:
            return answer;
        case CardKind::Conclusion:
            return conclusion;
    }
    // Reached only by a value outside the cases above.
    return question;
}

QFont headerFont() { return boardFont(12, 700); }
QFont deleteFont() { return boardFont(18, 400); }
QFont textFont() { return boardFont(14, 600); }
QFont metaFont() { return boardFont(11, 400); }
QFont hintFont() { return boardFont(10, 700); }
QFont labelFont(bool bold) { return boardFont(11, bold ? 700 : 400); }

}  // namespace kvarelo::board
