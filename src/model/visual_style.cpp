/*
 * Turns a screen design into the values its screen is drawn with, and carries a look from one
 * design to another. Copying a look takes visualStyleFromDesign and then applyStyleToDesign. The
 * drawing functions pass most colours through unchanged, derive the translucent ones from the
 * accent with hexAlpha, and replace unusable sizes, so the design itself keeps what was read.
 */
#include "model/visual_style.h"

#include <cmath>

#include "model/screen_design.h"

namespace kvarelo {
namespace {

constexpr const char* kNoColour = "#eef2ff";
constexpr double kDefaultTitleSize = 22;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

VisualStyle visualStyleFromDesign(const ScreenDesign& d) {
    // The values are matched to VisualStyle's fields by position, so the order here must follow
    // the struct; most are strings, and a swapped pair would still compile.
    return {d.pageBg,        d.cardBg,      d.textColor,    d.accent,
            d.answerLayout,  d.buttonStyle, d.questionSize, d.radius,
            d.imagePosition, d.resultBg,    d.resultBorder, d.resultTextColor};
}

ScreenDesign applyStyleToDesign(const ScreenDesign& target, const VisualStyle& style) {
    ScreenDesign d = target;
    d.pageBg = style.pageBg;
    d.cardBg = style.cardBg;
    d.textColor = style.textColor;
    d.accent = style.accent;
    d.answerLayout = style.answerLayout;
    d.buttonStyle = style.buttonStyle;
    d.questionSize = style.questionSize;
    d.radius = style.radius;
    d.imagePosition = style.imagePosition;
    d.resultBg = style.resultBg;
    d.resultBorder = style.resultBorder;
    d.resultTextColor = style.resultTextColor;
    return d;
}

std::string hexAlpha(std::string_view hex, std::string_view alphaHex) {
    // The size is tested first, so hex[0] isn't read from an empty text. "#12ab34" with "18" gives
    // "#12ab3418", while the short form "#fff" falls back to kNoColour.
    bool sixDigits = hex.size() == 7 && hex[0] == '#';
    for (size_t i = 1; sixDigits && i < hex.size(); ++i) sixDigits = isHexDigit(hex[i]);
    if (!sixDigits) return kNoColour;
    std::string out(hex);
    out += alphaHex;
    return out;
}

AnswerButtonLook answerButtonLook(const ScreenDesign& d) {
    if (d.buttonStyle == "solid") return {d.accent, d.accent, 1, "#fff"};
    if (d.buttonStyle == "soft")
        return {hexAlpha(d.accent, kAlphaTint), hexAlpha(d.accent, kAlphaEdge), 1, d.textColor};
    return {d.cardBg, d.accent, 1.5, d.textColor};
}

ResultBoxLook resultBoxLook(const ScreenDesign& d) {
    // Only an empty field falls back to the accent; any other text is used as it stands, without
    // hexAlpha's check.
    return {d.resultBg.empty() ? hexAlpha(d.accent, kAlphaTint) : d.resultBg,
            d.resultBorder.empty() ? hexAlpha(d.accent, kAlphaEdge) : d.resultBorder,
            d.resultTextColor.empty() ? d.textColor : d.resultTextColor};
}

CardLook screenCardLook(const ScreenDesign& d) {
    return {d.pageBg, d.cardBg, d.textColor, hexAlpha(d.accent, kAlphaBorder),
            screenCornerRadius(d)};
}

ImagePlacement screenImagePlacement(const ScreenDesign& d) {
    if (d.imageData.empty()) return ImagePlacement::None;
    if (d.imagePosition == "above") return ImagePlacement::Above;
    if (d.imagePosition == "below") return ImagePlacement::Below;
    return ImagePlacement::None;
}

double screenTitleSize(const ScreenDesign& d) {
    // A NaN would slip past the <= 0 comparison, so isfinite has to catch it.
    if (!std::isfinite(d.questionSize) || d.questionSize <= 0) return kDefaultTitleSize;
    return std::min(d.questionSize, kMaxTitleSize);
}

double screenCornerRadius(const ScreenDesign& d) {
    return std::isfinite(d.radius) && d.radius > 0 ? d.radius : 0;
}

ScreenDesign runScreenDesign(EditorState& s, const Node& block) {
    ensureScreenDesign(s);
    // Looked up after the normalising, so the design returned is the normalised one. find adds
    // nothing, so the default handed to a block without a design isn't stored here.
    const auto it = s.screenDesign.find(block.id);
    return it == s.screenDesign.end() ? defaultScreenDesign() : it->second;
}

}  // namespace kvarelo
