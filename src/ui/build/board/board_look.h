// The look of the board's cards and links: colours by kind, fonts and the fixed measures, in
// board pixels.
#pragma once

#include <QColor>
#include <QFont>

class QPainter;

#include "model/board_cards.h"

namespace kvarelo::board {

// Colours of a card by its kind.
struct CardColours {
    QColor headerFill;
    QColor border;
    QColor body;
    QColor meta;
    QColor selectedBorder;
};
const CardColours& cardColours(CardKind kind);

inline const QColor kText{0x17, 0x20, 0x33};
inline const QColor kMuted{0x68, 0x73, 0x86};
inline const QColor kAccent{0x42, 0x63, 0xeb};
inline const QColor kDanger{0xd9, 0x48, 0x5f};
inline const QColor kLine{0xdf, 0xe4, 0xec};
inline const QColor kBackground{0xf5, 0xf7, 0xfb};
inline const QColor kDot{0xcc, 0xd3, 0xdf};

// The marks around a card: 3 px outside its border.
inline const QColor kSourceOutline{66, 99, 235, 46};    // 0.18
inline const QColor kTargetOutline{66, 99, 235, 82};    // 0.32
inline const QColor kSelectedOutline{66, 99, 235, 56};  // 0.22

// Links.
inline const QColor kAutoLine{0x42, 0x63, 0xeb};
inline const QColor kManualLine{0x87, 0x91, 0xa5};
inline const QColor kSelectedLine{0xd9, 0x48, 0x5f};
inline const QColor kManualLabel{0x56, 0x61, 0x76};
inline const QColor kArrowhead{0x87, 0x91, 0xa5};
inline constexpr double kAutoWidth = 2.4;
inline constexpr double kManualWidth = 2;
inline constexpr double kSelectedWidth = 3.2;
inline constexpr double kTempWidth = 2.5;
inline constexpr double kHitBand = 14;

// Card measures.
inline constexpr double kCardMinHeight = 96;
inline constexpr double kCardRadius = 14;
inline constexpr double kHeaderPadV = 10;
inline constexpr double kHeaderPadH = 12;
inline constexpr double kBodyPad = 12;
inline constexpr double kTextLineHeight = 14 * 1.35;
inline constexpr double kMetaGap = 8;
inline constexpr double kHintGap = 8;
inline constexpr double kHintPadTop = 7;
inline constexpr double kOutline = 3;
inline constexpr double kHandleDiameter = 14;
inline constexpr double kHandleHoverScale = 1.18;

// The shadow under a card: 0 8 px 24 px rgba(25,33,50,0.08).
inline constexpr double kShadowOffsetY = 8;
inline constexpr double kShadowBlur = 24;
inline const QColor kShadow{25, 33, 50, 20};

// How many screen pixels a board pixel takes where this painter draws.
double screenScale(const QPainter& p);
// Below this scale, while the board moves, cards and links leave out their small details (texts,
// shadows, smoothing): they are drawn exactly again once it rests.
inline constexpr double kSmallOnScreen = 0.55;

// Fonts: Inter, else Segoe UI, else Arial, else any sans-serif, at these pixel sizes.
QFont headerFont();          // 12 px bold
QFont deleteFont();          // 18 px
QFont textFont();            // 14 px semi-bold
QFont metaFont();            // 11 px
QFont hintFont();            // 10 px bold
QFont labelFont(bool bold);  // 11 px

}  // namespace kvarelo::board
