/*
 * Checks the rules that turn a ScreenDesign into what is drawn: colours, sizes, image placement
 * and texts, with the fallbacks for values that cannot be used as they stand. Most tests start
 * from defaultScreenDesign and change only the fields they are about, so the expected values also
 * rest on its defaults. The last two tests cover the number field, whose check while typing is
 * looser than the check on the value it hands on.
 */
#include "model/visual_style.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/screen_design.h"
#include "model/screen_texts.h"

namespace kvarelo {
namespace {

// An empty parent leaves parentQuestionId as a new Node has it, instead of storing an empty id.
Node block(const std::string& id, const std::string& type, const std::string& text,
           const std::string& parent = "") {
    Node n;
    n.id = id;
    n.type = type;
    n.text = text;
    if (!parent.empty()) n.parentQuestionId = parent;
    return n;
}

// Opacity is appended only to a # followed by exactly six hex digits. Anything else gives the
// fixed #eef2ff without the alpha, so a malformed colour never yields a malformed result. Length
// alone does not decide: "4263eb1" has seven characters but no #.
TEST(HexAlpha, AppendsOpacityOnlyToSixDigitColours) {
    struct Case {
        std::string hex;
        std::string alpha;
        std::string expected;
    };
    for (const Case& c : {
             Case{"#4263EB", "55", "#4263EB55"},  // digits keep their case
             Case{"#4263eb", "18", "#4263eb18"},
             Case{"#aBc123", "66", "#aBc12366"},
             Case{"#abc", "55", "#eef2ff"},
             Case{"", "55", "#eef2ff"},
             Case{"blue", "18", "#eef2ff"},
             Case{"#4263eb00", "18", "#eef2ff"},
             Case{" #4263eb", "18", "#eef2ff"},
             Case{"#4263eg", "18", "#eef2ff"},
             Case{"4263eb1", "18", "#eef2ff"},
         }) {
        EXPECT_EQ(hexAlpha(c.hex, c.alpha), c.expected) << c.hex << " + " << c.alpha;
    }
    // Without a second argument the opacity is 18.
    EXPECT_EQ(hexAlpha("#4263eb"), "#4263eb18");
}

TEST(AnswerButtonLook, FollowsTheButtonStyle) {
    ScreenDesign d = defaultScreenDesign();
    d.accent = "#123456";
    d.cardBg = "#fafafa";
    d.textColor = "#222222";
    struct Case {
        std::string style;
        AnswerButtonLook expected;
    };
    // Only the exact lower-case "solid" and "soft" have looks of their own; every other style
    // here, including the empty one and "Solid", gets the outline look.
    for (const Case& c : {
             Case{"solid", {"#123456", "#123456", 1, "#fff"}},
             Case{"soft", {"#12345618", "#12345655", 1, "#222222"}},
             Case{"outline", {"#fafafa", "#123456", 1.5, "#222222"}},
             Case{"", {"#fafafa", "#123456", 1.5, "#222222"}},
             Case{"Solid", {"#fafafa", "#123456", 1.5, "#222222"}},
         }) {
        d.buttonStyle = c.style;
        EXPECT_EQ(answerButtonLook(d), c.expected) << c.style;
    }
    // The soft look of an accent that is not #rrggbb falls back to the light blue.
    d.buttonStyle = "soft";
    // Background and border normally differ only in their alpha, 18 and 55. The fallback carries
    // no alpha, so both become the same colour.
    d.accent = "red";
    EXPECT_EQ(answerButtonLook(d).background, "#eef2ff");
    EXPECT_EQ(answerButtonLook(d).border, "#eef2ff");
}

TEST(ResultBoxLook, EmptyColoursFallBackToTheAccentAndTextColour) {
    ScreenDesign d = defaultScreenDesign();
    d.accent = "#102030";
    d.textColor = "#010101";
    // The default design has result colours of its own, so the changed accent and text colour do
    // not show yet.
    EXPECT_EQ(resultBoxLook(d), (ResultBoxLook{"#eef2ff", "#c7d2fe", "#172033"}));
    // Once emptied, the background becomes the accent with alpha 18, the border the accent with
    // 55, and the text takes the design's text colour.
    d.resultBg = d.resultBorder = d.resultTextColor = "";
    EXPECT_EQ(resultBoxLook(d), (ResultBoxLook{"#10203018", "#10203055", "#010101"}));
}

TEST(CardLook, BordersTheCardInTheAccentAt66) {
    ScreenDesign d = defaultScreenDesign();
    d.pageBg = "#000001";
    d.cardBg = "#000002";
    d.textColor = "#000003";
    d.accent = "#000004";
    d.radius = 7;
    EXPECT_EQ(screenCardLook(d), (CardLook{"#000001", "#000002", "#000003", "#00000466", 7}));
}

TEST(ScreenImageRule, ShowsTheImageOnlyAboveOrBelow) {
    ScreenDesign d = defaultScreenDesign();
    // The default design has no image data, which is enough for None.
    EXPECT_EQ(screenImagePlacement(d), ImagePlacement::None);  // no image
    d.imageData = "data:image/png;base64,AAAA";
    for (const auto& [position, expected] :
         {std::pair{"above", ImagePlacement::Above}, std::pair{"below", ImagePlacement::Below},
          std::pair{"left", ImagePlacement::None}, std::pair{"", ImagePlacement::None},
          std::pair{"Above", ImagePlacement::None}}) {
        d.imagePosition = position;
        EXPECT_EQ(screenImagePlacement(d), expected) << position;
    }
}

TEST(VisualStyle, CarriesTheTwelveLookFieldsAndLeavesTheContent) {
    ScreenDesign from = defaultScreenDesign();
    from.pageBg = "#010101";
    from.cardBg = "#020202";
    from.textColor = "#030303";
    from.accent = "#040404";
    from.answerLayout = "grid";
    from.buttonStyle = "soft";
    from.questionSize = 30.5;
    from.radius = 3;
    from.imagePosition = "below";
    from.resultBg = "";
    from.resultBorder = "#050505";
    from.resultTextColor = "#060606";
    from.title = "Naslov A";
    from.subtitle = "Tekst A";
    from.imageData = "data:a";

    ScreenDesign to = defaultScreenDesign();
    to.title = "Naslov B";
    to.subtitle = "Tekst B";
    to.imageData = "data:b";
    to.extra = Json{{"own", 1}};

    const VisualStyle style = visualStyleFromDesign(from);
    const ScreenDesign result = applyStyleToDesign(to, style);
    // Reading the style back from the result shows that applying it lost none of the carried
    // fields.
    EXPECT_EQ(visualStyleFromDesign(result), style);
    EXPECT_EQ(result.resultBg, "");  // an empty text is carried as empty
    EXPECT_EQ(result.title, "Naslov B");
    EXPECT_EQ(result.subtitle, "Tekst B");
    EXPECT_EQ(result.imageData, "data:b");
    EXPECT_EQ(result.extra, to.extra);
    EXPECT_EQ(to.pageBg, defaultScreenDesign().pageBg);  // the target itself is untouched
}

TEST(ScreenSizes, SizesFromAReadFileStayDrawable) {
    ScreenDesign d = defaultScreenDesign();
    // Zero, negative and NaN sizes become 22, while a huge one is capped at kMaxTitleSize. NaN
    // needs care because every ordered comparison with it is false, so a check such as size <= 0
    // would let it through.
    for (const auto& [size, expected] :
         {std::pair{20.5, 20.5}, std::pair{0.0, 22.0}, std::pair{-4.0, 22.0},
          std::pair{double(NAN), 22.0}, std::pair{1e9, kMaxTitleSize}}) {
        d.questionSize = size;
        EXPECT_EQ(screenTitleSize(d), expected) << size;
    }
    // A radius has no such cap for infinity: like a negative one, it becomes 0, which means square
    // corners.
    for (const auto& [radius, expected] :
         {std::pair{16.0, 16.0}, std::pair{-3.0, 0.0}, std::pair{double(INFINITY), 0.0}}) {
        d.radius = radius;
        EXPECT_EQ(screenCornerRadius(d), expected) << radius;
    }
}

TEST(RunScreenDesign, GivesTheSavedDesignOrTheDefault) {
    EditorState s;
    s.nodes = {block("q", "question", "Pitanje"), block("a", "answer", "Da", "q")};
    s.screenDesign["q"] = defaultScreenDesign();
    s.screenDesign["q"].accent = "#111111";
    EXPECT_EQ(runScreenDesign(s, s.nodes[0]).accent, "#111111");
    // The answer block has no entry in screenDesign, and its parent's saved design is not used in
    // its place.
    EXPECT_EQ(runScreenDesign(s, s.nodes[1]), defaultScreenDesign());
}

TEST(ScreenTexts, TitleIsTheDesignsTrimmedTitleOrTheBlocksText) {
    const Node q = block("q", "question", "Tekst pitanja");
    ScreenDesign d = defaultScreenDesign();
    EXPECT_EQ(screenTitle(d, q), "Tekst pitanja");
    // A title of nothing but white space counts as no title, so the block's text is shown.
    d.title = " \t\n ";
    EXPECT_EQ(screenTitle(d, q), "Tekst pitanja");
    // Trimming here also removes the no-break space, which singleLine keeps inside a text.
    d.title = "\u00a0 Naslov \n";
    EXPECT_EQ(screenTitle(d, q), "Naslov");
}

TEST(ScreenTexts, SingleLineJoinsLinesAndBlankRuns) {
    // Each run of blanks and line breaks becomes one space, and those at the ends vanish.
    EXPECT_EQ(singleLine("  Prvi\n\nred  i\tdrugi \r\n"), "Prvi red i drugi");
    EXPECT_EQ(singleLine("a\u2028b\u2029c"), "a b c");
    EXPECT_EQ(singleLine("a\u00a0b"), "a\u00a0b");  // a no-break space is not a blank to join
    EXPECT_EQ(singleLine(" \n "), "");
    EXPECT_EQ(singleLine("Šta želiš?"), "Šta želiš?");
}

// The text is handed on as typed, apart from the comma becoming a point, so "1." stays "1.". An
// unfinished or refused entry gives the same empty text as an empty field. The rule is narrower
// than textToNumber, which also reads "+5", "0x10" and "Infinity".
TEST(NumberField, HandsOnADecimalNumberWithAPointOrNothing) {
    struct Case {
        std::string typed;
        std::string handedOn;
    };
    for (const Case& c : {
             Case{"42", "42"},
             Case{"-3.5", "-3.5"},
             Case{"3,5", "3.5"},
             Case{".5", ".5"},
             Case{"1.", "1."},
             Case{"2e10", "2e10"},
             Case{"1.5E-3", "1.5E-3"},
             Case{"", ""},
             Case{"-", ""},
             Case{".", ""},
             Case{"1e", ""},
             Case{"1e+", ""},
             Case{"+5", ""},
             Case{"1.2.3", ""},
             Case{"12abc", ""},
             Case{" 4", ""},
             Case{"0x10", ""},
             Case{"Infinity", ""},
         }) {
        EXPECT_EQ(numberFieldValue(c.typed), c.handedOn) << c.typed;
    }
}

// Beginnings such as "-" and "1e" must be accepted although numberFieldValue gives nothing for
// them; otherwise "-5" or "1e5" could not be typed one key at a time. Text that no further typing
// could turn into a number, such as "1.." or "e5", is refused at once.
TEST(NumberField, LetsTheUserTypeOnlyTheBeginningOfANumber) {
    for (const char* typing : {"", "-", "-.", ",", "12", "1.", "1e", "1e-", "1e-7", "-0,5"})
        EXPECT_TRUE(numberFieldAccepts(typing)) << typing;
    for (const char* typing : {"a", "1a", "--1", "+", "1..", "1e5.", "e5", "1 ", "1e5e"})
        EXPECT_FALSE(numberFieldAccepts(typing)) << typing;
}

}  // namespace
}  // namespace kvarelo
