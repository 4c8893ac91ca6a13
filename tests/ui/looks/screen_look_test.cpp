// The pieces screens are drawn with: colours read from designs, answer buttons and the card's
// column.
#include "ui/looks/screen_look.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "model/screen_design.h"
#include "ui/looks/screen_layouts.h"

namespace kvarelo {
namespace {

TEST(ScreenColor, ReadsTheColourFormsOfADesign) {
    const QColor fallback(1, 2, 3);
    struct Case {
        std::string text;
        QColor expected;
    };
    // Short forms double each digit, so "#abc8" is aa, bb, cc with opacity 88. QColor itself reads
    // eight digits with the opacity first, so a design's "#4263EB55" cannot simply be passed on to
    // it. Five digits match no form and give the fallback.
    for (const Case& c : {
             Case{"#4263eb", QColor(0x42, 0x63, 0xeb)},
             Case{"#4263EB55", QColor(0x42, 0x63, 0xeb, 0x55)},  // opacity last
             Case{"#abc", QColor(0xaa, 0xbb, 0xcc)},
             Case{"#abc8", QColor(0xaa, 0xbb, 0xcc, 0x88)},
             Case{" #ffffff ", QColor(Qt::white)},
             Case{"blue", QColor(Qt::blue)},
             Case{"transparent", QColor(Qt::transparent)},
             Case{"", fallback},
             Case{"#12345", fallback},
             Case{"#gggggg", fallback},
             Case{"nijedna", fallback},
             Case{"rgb(1,2,3)", fallback},
             // A colour that would end the style rule it is written into is not a colour.
             Case{"red; background: url(x)", fallback},
             Case{"#fff } QWidget { color: red", fallback},
         }) {
        EXPECT_EQ(screenColor(c.text, fallback), c.expected) << c.text;
    }
}

// Each colour falls back by itself: the unreadable page colour gives way to the default design's,
// while the readable text colour next to it is kept.
TEST(CardColours, UnreadableColoursKeepTheDefaultDesigns) {
    CardLook look = screenCardLook(defaultScreenDesign());
    look.pageBg = "nebo";
    look.textColor = "#000";
    const CardColours colours = cardColours(look);
    EXPECT_EQ(colours.page, QColor(0xf5, 0xf7, 0xfb));
    EXPECT_EQ(colours.text, QColor(Qt::black));
    EXPECT_EQ(colours.border, QColor(0x42, 0x63, 0xeb, 0x66));
}

TEST(AnswerButton, TakesTheDesignsLookAndWrapsALongAnswer) {
    ScreenDesign d = defaultScreenDesign();
    d.buttonStyle = "soft";
    d.accent = "#4263eb";
    d.textColor = "#172033";
    AnswerButton soft(QStringLiteral("Da"), answerButtonLook(d), kConsultationAnswerShape);
    // The soft style uses the accent twice, faintly for the fill (opacity 0x18) and more strongly
    // for the border (0x55); the text takes the design's text colour.
    EXPECT_EQ(soft.backgroundColour(), QColor(0x42, 0x63, 0xeb, 0x18));
    EXPECT_EQ(soft.borderColour(), QColor(0x42, 0x63, 0xeb, 0x55));
    EXPECT_EQ(soft.textColour(), QColor(0x17, 0x20, 0x33));
    EXPECT_EQ(soft.accessibleName().isEmpty() ? soft.text() : soft.accessibleName(),
              QStringLiteral("Da"));

    // The second part is one long word without a blank, so a narrow button has to break inside the
    // word and not only between words.
    const QString longAnswer =
        QStringLiteral("Vrlo dugačak odgovor koji ne staje u jedan red uske kolone ") +
        QStringLiteral("Nerazdvojivareckojajeduzaodcelekolone");
    AnswerButton button(longAnswer, answerButtonLook(d), kConsultationAnswerShape);
    // At 4000 pixels the whole answer fits on one line, which gives the height that the narrow
    // case is measured against.
    const int oneLine = button.heightForWidth(4000);
    EXPECT_EQ(oneLine, button.sizeHint().height());
    EXPECT_GT(button.heightForWidth(160), 2 * oneLine - 2 * 13);
    // It never asks for more width than a narrow column gives it.
    EXPECT_LT(button.minimumSizeHint().width(), 120);
}

// A column of fixed-height blocks, to read the spaces between them.
class Blocks : public ::testing::Test {
protected:
    // The holder owns the block. Its height is fixed, so the positions depend on the spaces alone.
    QWidget* add(int above, int below, int height = 10) {
        auto* w = new QWidget(&holder);
        w->setFixedHeight(height);
        column->addWidget(w, above, below);
        return w;
    }
    // The holder is never shown, so no event lays it out: the height is asked for first, then the
    // geometry is set by hand.
    void layOut() {
        holder.resize(300, column->heightForWidth(300));
        column->activate();
        column->setGeometry(QRect(0, 0, 300, holder.height()));
    }

    QWidget holder;
    // Must stay declared after holder, whose address it is built with; the holder then owns the
    // layout.
    MarginColumn* column = new MarginColumn(&holder);
};

TEST_F(Blocks, SpacesMeetAsTheLargerAndANegativeOneDrawsCloser) {
    QWidget* step = add(0, 8);
    QWidget* title = add(0, 18);
    QWidget* subtitle = add(-7, 16);
    QWidget* hidden = add(40, 40);
    // Since the holder is not shown, no block is visible on screen; the column has to leave out
    // those hidden explicitly, not those merely not visible.
    hidden->hide();
    QWidget* history = add(16, 0);
    QWidget* controls = add(14, 0);
    layOut();
    EXPECT_EQ(step->y(), 0);
    EXPECT_EQ(title->y(), 18);          // 8 below the step line
    EXPECT_EQ(subtitle->y(), 28 + 11);  // 18 - 7 under the title
    EXPECT_EQ(history->y(), 49 + 16);   // a hidden block keeps no space
    EXPECT_EQ(controls->y(), 75 + 14);
    // The last block starts at 89 and is 10 high; its space below is 0, so the column ends at 99.
    EXPECT_EQ(column->heightForWidth(300), 99);
    EXPECT_EQ(step->width(), 300);
}

TEST_F(Blocks, ASubtitleRightUnderTheStepLineStandsOnePixelBelowIt) {
    QWidget* step = add(0, 8);
    QWidget* subtitle = add(-7, 16);
    QWidget* result = add(0, 0);
    layOut();
    // The 8 below the step line and the -7 above the subtitle are added up, as one of them is
    // negative: 8 - 7 = 1.
    EXPECT_EQ(subtitle->y() - (step->y() + 10), 1);
    EXPECT_EQ(result->y() - (subtitle->y() + 10), 16);
}

}  // namespace
}  // namespace kvarelo
