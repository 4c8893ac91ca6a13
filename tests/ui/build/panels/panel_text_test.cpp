// The panels' paragraphs keep their text shaped and break it into lines again for each width:
// every size and every picture is what the same paragraph made afresh gives at that width.
#include "ui/build/panels/panel_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/build/panels/panel_link_list.h"

namespace kvarelo::testing {
namespace {

QImage painted(const panels::RunsText& text, int width, int height) {
    QImage image(width + 8, height + 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    text.paint(p, QPointF(4, 4), width, QColor(0x1f, 0x29, 0x37));
    return image;
}

TEST(PanelText, AParagraphKeptShapedMeasuresAndPaintsAsOneMadeAfresh) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(12);
    const std::vector<std::pair<QList<looks::TextRun>, qreal>> paragraphs = {
        {{{QStringLiteral("AKO:"), true},
          {QStringLiteral(" Da li kandidat ima prethodno radno iskustvo u struci?"), false}},
         0},
        {{{QStringLiteral("7. Nastavi dalje kroz upitnik"), true}}, 0},
        {{{QStringLiteral("USLOV:"), true},
          {QString::fromUtf8(" odgovor „Da“ ＋ Jednareckojanijedanprostornemadagaprelomi"), false}},
         17},
        {{}, 0},
    };
    for (const auto& [runs, lineHeight] : paragraphs) {
        const panels::RunsText kept(runs, font, lineHeight);
        for (const int width : {260, 60, 143, 1, 900, 143, 75}) {
            const panels::RunsText fresh(runs, font, lineHeight);
            SCOPED_TRACE(fresh.plainText().toStdString() + " at " + std::to_string(width));
            const int height = fresh.heightForWidth(width);
            EXPECT_EQ(kept.heightForWidth(width), height);
            EXPECT_EQ(kept.naturalWidth(), panels::RunsText(runs, font, lineHeight).naturalWidth());
            const panels::RunsText::LastLine last =
                panels::RunsText(runs, font, lineHeight).lastLine(width);
            const panels::RunsText::LastLine again = kept.lastLine(width);
            EXPECT_EQ(again.height, height);
            EXPECT_EQ(again.top, last.top);
            EXPECT_EQ(again.lineHeight, last.lineHeight);
            EXPECT_EQ(again.width, last.width);
            // A copy shares the shaped text and breaks it at its own width.
            const panels::RunsText copy = kept;
            copy.heightForWidth(width / 2 + 1);
            EXPECT_EQ(painted(kept, width, height), painted(fresh, width, height));
        }
    }
}

// The width kept for a text is the width of that text in that font: the same text in another
// size or weight, and another text in the same font, are measured for themselves.
TEST(PanelText, AdvanceKeptIsTheFontsOwnForThatText) {
    QFont regular(QStringLiteral("Inter"));
    regular.setPixelSize(12);
    QFont bold = regular;
    bold.setBold(true);
    QFont larger = regular;
    larger.setPixelSize(18);
    const QString texts[] = {QString::fromUtf8("Obriši vezu"), QStringLiteral("AUTO"), QString(),
                             QString::fromUtf8("Obriši vezu ")};
    for (int round = 0; round < 3; ++round)
        for (const QFont& font : {regular, bold, larger})
            for (const QString& text : texts) {
                SCOPED_TRACE(text.toStdString() + " in " + font.key().toStdString());
                EXPECT_EQ(panels::advanceOf(font, text),
                          QFontMetrics(font).horizontalAdvance(text));
            }
}

// The texts a list of link cards keeps shaped follow its cards: after the list's family changes,
// after a block is renamed (the same links, other texts), after a link turns automatic and
// after another document's links arrive, every card measures and paints as in a list made
// afresh with the same cards.
TEST(PanelText, LinkCardsKeptShapedFollowTheirTexts) {
    const auto cards = [](const QString& name, bool isAuto, int links) {
        std::vector<panels::LinkCard> out;
        for (int i = 0; i < links; ++i)
            out.push_back({"rule_" + std::to_string(i), i + 1, QStringLiteral("Nastavi"),
                           isAuto && i % 2 == 0, name, QStringLiteral("Da"),
                           QStringLiteral("Strani jezik") + QString::number(i)});
        return out;
    };
    const QString longer =
        QStringLiteral("Stepen obrazovanja i struka, sa dugim opisom koji se prelama u redove");
    QFont base(QStringLiteral("Inter"));
    base.setPixelSize(13);
    // The cards set their texts in pixel sizes of their own, in the list's family.
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPixelSize(13);
    struct Step {
        const char* what;
        QFont font;
        std::vector<panels::LinkCard> cards;
    };
    const std::vector<Step> steps = {
        {"first cards", base, cards(QStringLiteral("Stepen obrazovanja"), false, 6)},
        {"another family", other, cards(QStringLiteral("Stepen obrazovanja"), false, 6)},
        {"a block renamed", other, cards(longer, false, 6)},
        {"links turned automatic", other, cards(longer, true, 6)},
        {"another document", base, cards(QStringLiteral("Drugi"), true, 4)},
    };
    panels::FlowLinkList kept;
    kept.resize(280, 100);
    kept.grab();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        kept.setFont(step.font);
        kept.setCards(step.cards);
        panels::FlowLinkList fresh;
        fresh.resize(280, 100);
        fresh.setFont(step.font);
        fresh.setCards(step.cards);
        // A list not on screen takes its size, and its viewport's, as it is first drawn.
        kept.grab();
        fresh.grab();
        for (int row = 0; row < kept.cardCount(); ++row)
            EXPECT_EQ(kept.measureCard(row), fresh.measureCard(row)) << "row " << row;
        kept.resize(280, kept.height());
        fresh.resize(280, fresh.height());
        EXPECT_EQ(kept.grab().toImage(), fresh.grab().toImage());
    }
}

}  // namespace
}  // namespace kvarelo::testing
