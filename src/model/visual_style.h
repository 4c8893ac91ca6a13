// How a screen design becomes the colours and looks with which its screen is drawn. The
// consultation screen and the design preview both draw through these, so that a screen looks the
// same in RUN as in its preview.
#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

namespace kvarelo {

// The part of a design that describes its look rather than its content: what saving a design
// for a level or for the whole tree carries to the other screens. The title, the additional
// text and the image are each screen's own; the image's position is part of the look.
struct VisualStyle {
    std::string pageBg;
    std::string cardBg;
    std::string textColor;
    std::string accent;
    std::string answerLayout;
    std::string buttonStyle;
    double questionSize = 0;
    double radius = 0;
    std::string imagePosition;
    std::string resultBg;
    std::string resultBorder;
    std::string resultTextColor;

    bool operator==(const VisualStyle&) const = default;
};

// The style of a design, every field copied unchanged (an empty text stays empty).
VisualStyle visualStyleFromDesign(const ScreenDesign& d);
// A copy of the target with the style written over it; the target's title, additional text,
// image and unknown members stay.
ScreenDesign applyStyleToDesign(const ScreenDesign& target, const VisualStyle& style);

// The opacities in use, as the two hexadecimal digits appended to a colour.
inline constexpr std::string_view kAlphaTint = "18";    // 24 of 255
inline constexpr std::string_view kAlphaEdge = "55";    // 85 of 255
inline constexpr std::string_view kAlphaBorder = "66";  // 102 of 255

// The colour with an opacity: hex followed by alphaHex when hex is exactly "#" and six
// hexadecimal digits (their case kept); any other text gives the opaque light blue "#eef2ff".
std::string hexAlpha(std::string_view hex, std::string_view alphaHex = kAlphaTint);

// The colours of an answer button, by the design's buttonStyle: "solid", "soft", or the outline
// look for any other value. Size, corners, spacing and alignment belong to the place drawing it.
struct AnswerButtonLook {
    std::string background;
    std::string border;
    double borderWidth = 1;
    std::string textColor;

    bool operator==(const AnswerButtonLook&) const = default;
};
AnswerButtonLook answerButtonLook(const ScreenDesign& d);

// Whether the answers stand in two columns ("grid") or one under the other (any other value).
inline int answerColumns(const ScreenDesign& d) { return d.answerLayout == "grid" ? 2 : 1; }

// The colours of a conclusion's result box: the design's own, or, where one is empty, the
// accent at low opacity for the background and the border, and the text colour for the text.
struct ResultBoxLook {
    std::string background;
    std::string border;
    std::string textColor;

    bool operator==(const ResultBoxLook&) const = default;
};
ResultBoxLook resultBoxLook(const ScreenDesign& d);

// The page and card of a screen: page background, card background, text colour, the accent at
// "66" for the card's border, and the corner radius.
struct CardLook {
    std::string pageBg;
    std::string cardBg;
    std::string textColor;
    std::string border;
    double radius = 16;

    bool operator==(const CardLook&) const = default;
};
CardLook screenCardLook(const ScreenDesign& d);

// The screen image rule: where a design's picture stands among the screen's texts. None when the
// design has no image or its position is neither "above" nor "below".
enum class ImagePlacement { None, Above, Below };
ImagePlacement screenImagePlacement(const ScreenDesign& d);

// The title's font size in pixels. A design edited in the program holds 16 to 36; a read file
// can hold anything, so a size that is not a positive number draws at the default 22, and one
// beyond kMaxTitleSize at that size, where it still fits a screen.
inline constexpr double kMaxTitleSize = 160;
double screenTitleSize(const ScreenDesign& d);
// The card's corner radius in pixels: a negative or non-numeric radius from a read file counts
// as square corners.
double screenCornerRadius(const ScreenDesign& d);

// The saved design with which a block's screen is drawn in a consultation, after the designs
// are normalised: the block's own, or a new default design for a block without one (an offered
// answer).
ScreenDesign runScreenDesign(EditorState& s, const Node& block);

}  // namespace kvarelo
