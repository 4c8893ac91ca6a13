// What the board draws: the cards with their marks, the links with their labels and arrowheads,
// the dots behind them, and a redraw that keeps items matching a rebuild from scratch.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>

#include "model/demo.h"
#include "model/editing.h"
#include "ui/build/board/board_background.h"
#include "ui/build/board/board_fixture.h"
#include "ui/build/board/board_link.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_text.h"

namespace kvarelo::testing {
namespace {

// The scene's area drawn at its own scale on white.
QImage snapshot(QGraphicsScene* scene, QRectF area, double scale = 1) {
    QImage image((area.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene->render(&p, QRectF(QPointF(0, 0), area.size() * scale), area);
    return image;
}

QColor pixel(const QImage& image, double x, double y) { return image.pixelColor(int(x), int(y)); }

TEST_F(BoardTest, MarksCardBordersAndOutlinesInTheirPrecedence) {
    const struct {
        const char* name;
        bool conclusion;
        bool selected;
        ConnectionMark mark;
        QColor border;
        int outlineRank;  // 0 none, then ever stronger: source, selected, drop target
    } cases[] = {
        {"plain question", false, false, ConnectionMark::None, QColor("#dfe4ec"), 0},
        {"selected question", false, true, ConnectionMark::None, QColor("#4263eb"), 2},
        {"source of a drag", false, false, ConnectionMark::Source, QColor("#4263eb"), 1},
        {"selected source", false, true, ConnectionMark::Source, QColor("#4263eb"), 1},
        {"drop target", false, false, ConnectionMark::Target, QColor("#4263eb"), 3},
        {"plain conclusion", true, false, ConnectionMark::None, QColor("#c7a7ee"), 0},
        {"selected conclusion", true, true, ConnectionMark::None, QColor("#9c6fd3"), 2},
        {"selected conclusion as target", true, true, ConnectionMark::Target, QColor("#9c6fd3"), 3},
        {"conclusion as target", true, false, ConnectionMark::Target, QColor("#4263eb"), 3},
    };
    std::map<int, int> blueOfRank;
    for (const auto& c : cases) {
        show({c.conclusion ? makeConclusion("b", 100, 100) : makeQuestion("b", "k", 100, 100)});
        card("b")->setMarks(c.selected, c.mark);
        const double h = card("b")->height();
        const QImage image = snapshot(board->scene(), QRectF(90, 90, 255, h + 20));
        EXPECT_EQ(pixel(image, 10, 10 + h / 2), c.border) << c.name;
        // Just outside the border: how blue the outline makes it.
        const QColor outside = pixel(image, 8, 10 + h / 2);
        const int blue = outside.blue() - outside.red();
        if (blueOfRank.count(c.outlineRank)) {
            EXPECT_NEAR(blue, blueOfRank[c.outlineRank], 2) << c.name;
        }
        blueOfRank[c.outlineRank] = blue;
    }
    EXPECT_LT(blueOfRank[0] + 10, blueOfRank[1]);
    EXPECT_LT(blueOfRank[1], blueOfRank[2]);
    EXPECT_LT(blueOfRank[2], blueOfRank[3]);
}

TEST_F(BoardTest, GrowsACardWithItsTextAndMeetsItsLinksAtHalfHeight) {
    show({makeQuestion("q", "k", 100, 100), makeConclusion("c", 500, 300)},
         {makeLink("r", "q", "c", false)});
    const double before = card("c")->height();
    EXPECT_GE(before, 96);
    EXPECT_EQ(link("r")->start(), (BoardPoint{335, 100 + card("q")->height() / 2}));
    EXPECT_EQ(link("r")->end(), (BoardPoint{500, 300 + before / 2}));

    // A long text, and a word longer than a line, which breaks inside itself.
    node("c").text = std::string(12, 'x') + " " + std::string(80, 'W') + " kraj";
    redraw();
    const double after = card("c")->height();
    EXPECT_GT(after, before + 3 * 18);
    EXPECT_EQ(link("r")->end(), (BoardPoint{500, 300 + after / 2}));
}

TEST_F(BoardTest, LabelsLinksByLabelElseCondition) {
    FlowRule byCondition = makeLink("r1", "q", "a", false);
    byCondition.label.clear();
    byCondition.condition = "Da";
    FlowRule unlabelled = makeLink("r2", "q", "c", false);
    unlabelled.label.clear();
    FlowRule labelled = makeLink("r3", "a", "c", false);
    labelled.condition = "Ne";
    show({makeQuestion("q", "k", 100, 100), makeAnswer("a", "x", "Da", 500, 100),
          makeConclusion("c", 900, 400)},
         {byCondition, unlabelled, labelled, makeLink("r4", "q", "gone", false)});

    EXPECT_EQ(link("r1")->label(), QStringLiteral("Da"));
    EXPECT_TRUE(link("r2")->label().isEmpty());
    EXPECT_TRUE(link("r2")->labelRect().isEmpty());
    EXPECT_EQ(link("r3")->label(), QStringLiteral("Nastavi"));
    EXPECT_EQ(link("r4"), nullptr);  // its target is gone: not drawn
    // Centred on the midpoint, its baseline 7 above it.
    const QRectF label = link("r1")->labelRect();
    const BoardPoint s = link("r1")->start(), e = link("r1")->end();
    EXPECT_NEAR(label.center().x(), (s.x + e.x) / 2, 0.01);
    EXPECT_LT(label.bottom(), (s.y + e.y) / 2 - 7 + 5);
}

TEST_F(BoardTest, DrawsEveryArrowheadInOneGreyWhateverTheLine) {
    show({makeQuestion("q", "k", 100, 100), makeAnswer("a", "q", "Da", 600, 100),
          makeConclusion("c", 600, 400)},
         {makeLink("auto", "q", "a", true, "Da"), makeLink("manual", "q", "c", false)});
    state.selectedRuleId = "manual";
    hooks.renderEdges();
    EXPECT_EQ(link("auto")->lineWidth(), 2.4);
    EXPECT_EQ(link("manual")->lineWidth(), 3.2);
    for (const char* id : {"auto", "manual"}) {
        const BoardLink* l = link(id);
        const double w = l->lineWidth();
        // Inside the triangle, between its base and the card's edge.
        const QImage image =
            snapshot(board->scene(), QRectF(l->end().x - 10 * w, l->end().y - 10, 10 * w, 20));
        // The target card's shadow lies faintly over it.
        const QColor seen = pixel(image, 10 * w - 3 * w, 10);
        const QColor grey("#8791a5");
        EXPECT_NEAR(seen.red(), grey.red(), 8) << id;
        EXPECT_NEAR(seen.green(), grey.green(), 8) << id;
        EXPECT_NEAR(seen.blue(), grey.blue(), 8) << id;
    }
}

TEST_F(BoardTest, KeepsTheDotsFixedToTheView) {
    show({makeConclusion("c", 2000, 1300)});
    board->setZoom(1, false);
    const auto dotsAt = [&] {
        const QImage image = viewport()->grab().toImage();
        return std::vector<QColor>{image.pixelColor(1, 1), image.pixelColor(23, 45),
                                   image.pixelColor(12, 12)};
    };
    // A dot every 22 px from (1, 1), on the background colour.
    const std::vector<QColor> unmoved = dotsAt();
    EXPECT_EQ(unmoved[0], unmoved[1]);
    EXPECT_LT(unmoved[0].lightness(), unmoved[2].lightness() - 20);
    EXPECT_EQ(unmoved[2], QColor("#f5f7fb"));
    board->horizontalScrollBar()->setValue(7);
    board->verticalScrollBar()->setValue(5);
    board->setZoom(0.6);
    EXPECT_EQ(dotsAt(), unmoved);
}

// The ground filled in bands of rows has the pixels of one fill, wherever the bands end, with
// the board's smoothing on and at fractional device pixel ratios too.
TEST(BoardGround, FilledInBandsAsInOneFill) {
    const QRect areas[] = {{0, 0, 760, 700}, {13, 7, 301, 96}, {5, 3, 40, 95}, {0, 190, 9, 1}};
    for (const double ratio : {1.0, 2.0, 3.0, 1.25, 1.5, 1.75, 4.0 / 3})
        for (const QRect& area : areas) {
            const QBrush dots = board::dotBrush(ratio);
            auto filled = [&](bool inBands) {
                QImage image((QSizeF(800, 800) * ratio).toSize(), QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                if (inBands) board::fillGround(p, area, dots);
                else p.fillRect(area, dots);
                return image;
            };
            SCOPED_TRACE("ratio " + std::to_string(ratio) + ", " + std::to_string(area.height()) +
                         " rows from " + std::to_string(area.top()));
            EXPECT_EQ(filled(true), filled(false));
        }
}

TEST_F(BoardTest, ShowsTheHelpLineAndLetsClicksThroughIt) {
    QLabel* help = board->helpLine();
    EXPECT_EQ(help->text(), QStringLiteral("Dvoklik na pitanje/zaključak → DESIGN · Prevuci plavi "
                                           "kružić za vezu · Klikni liniju za brisanje"));
    EXPECT_EQ(help->pos(), QPoint(14, 14));
    show({makeQuestion("q", "k", 300, 300), makeConclusion("c", 800, 300)},
         {makeLink("r", "q", "c", false)});
    state.selectedRuleId = "r";
    const QPoint onHelp = help->geometry().center();
    EXPECT_EQ(board->childAt(onHelp), viewport());
    click(viewport()->mapFrom(board.get(), onHelp));
    EXPECT_EQ(state.selectedRuleId, "");
}

// The help line stays on one line while the board is wide enough for it, else wraps to the
// board's width, whichever way the board was resized before, and is measured again in another
// font.
TEST_F(BoardTest, TheHelpLineWrapsOnlyWhereTheBoardIsTooNarrow) {
    QLabel* help = board->helpLine();
    ASSERT_FALSE(help->wordWrap());
    const QSize oneLine = help->size();
    const int fits = oneLine.width() + 2 * 14;
    struct Step {
        int viewport;
        bool wrapped;
    };
    for (const Step step : {Step{fits - 40, true}, Step{fits, false}, Step{fits - 1, true},
                            Step{300, true}, Step{900, false}}) {
        SCOPED_TRACE(step.viewport);
        setViewportSize(step.viewport, 700);
        EXPECT_EQ(help->wordWrap(), step.wrapped);
        EXPECT_EQ(help->pos(), QPoint(14, 14));
        if (step.wrapped) {
            EXPECT_EQ(help->width(), step.viewport - 28);
            EXPECT_EQ(help->height(), help->heightForWidth(step.viewport - 28));
            EXPECT_GT(help->height(), oneLine.height());
        } else {
            EXPECT_EQ(help->size(), oneLine);
        }
    }

    board->setStyleSheet(
        QStringLiteral("QLabel#boardHelp { font-family: \"DejaVu Sans Mono\"; }"));
    QApplication::processEvents();
    EXPECT_FALSE(help->wordWrap());
    EXPECT_NE(help->width(), oneLine.width());
    EXPECT_EQ(help->size(), help->sizeHint());
}

// A board kept up to date through many redraws shows what a board drawn once from the same
// state shows.
TEST_F(BoardTest, RedrawsLikeARebuild) {
    loadDemo(state, hooks);
    settle();
    const std::string first = state.nodes[0].id;
    const std::string second = state.nodes[1].id;
    BoardCard* kept = card(first);

    setNodeText(state, hooks, first,
                "Sasvim nov i mnogo duži tekst koji zauzima više redova "
                "na kartici\nsa prelomom");
    createConnectionByDrag(state, hooks, state.nodes[5].id, state.nodes[9].id);
    selectEdge(state, hooks, state.rules[3].id);
    removeNode(state, hooks, second);
    state.selectedNodeId = state.nodes[7].id;
    node(state.nodes[4].id).x += 333;
    state.nodes.push_back(state.nodes[2]);  // a repeated id, as a read file may have
    state.nodes.back().y += 400;
    hooks.render();
    settle();
    EXPECT_EQ(card(first), kept);  // kept, not made anew

    EditorState copy = state;
    BoardHooks freshHooks;
    BoardView fresh(copy, freshHooks, shell);
    freshHooks.board = &fresh;
    freshHooks.render();
    settle();
    ASSERT_EQ(fresh.items().cardCount(), board->items().cardCount());
    ASSERT_EQ(fresh.items().linkCount(), board->items().linkCount());
    EXPECT_EQ(fresh.scene()->sceneRect(), board->scene()->sceneRect());
    const QRectF area = board->scene()->sceneRect();
    // The whole board, out of view included.
    board->setHidingOutOfView(false);
    EXPECT_TRUE(snapshot(fresh.scene(), area, 0.5) == snapshot(board->scene(), area, 0.5));
}

// A repaint of a small part of the board passes over the links whose box covers it but whose
// curve does not: what a link paints there is what it paints when painted whole, for small parts
// all over the boxes of long, steep and flat links; so also while the board moves, when the view
// draws the lines and a link paints its arrowhead and label.
TEST_F(BoardTest, APartialRepaintPaintsTheLinksAsAWholeOneDoes) {
    show({makeQuestion("q", "k", 40, 40), makeAnswer("a", "q", "Da", 620, 560),
          makeConclusion("c", 620, 40), makeConclusion("d", 40, 560)},
         {makeLink("down", "q", "a", true, "Da"), makeLink("up", "d", "c", false),
          makeLink("across", "q", "c", false)});
    // A wheel turn puts the board in motion; its viewport is where the link paints.
    const auto turnWheel = [&](int vertical) {
        QWheelEvent e(QPointF(10, 10), viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, vertical), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &e);
    };
    for (const bool moving : {false, true}) {
        if (moving) turnWheel(-120);
        ASSERT_EQ(board->inMotion(), moving);
        QWidget* widget = moving ? viewport() : nullptr;
        int skipped = 0;
        for (const char* id : {"down", "up", "across"}) {
            BoardLink* l = link(id);
            const QRectF box = l->boundingRect();
            const auto painted = [&](const QRectF& part, const QRectF& exposed) {
                QImage image(box.size().toSize() + QSize(1, 1),
                             QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter p(&image);
                p.translate(-box.topLeft());
                p.setClipRect(part);
                QStyleOptionGraphicsItem option;
                option.exposedRect = exposed;
                l->paint(&p, &option, widget);
                return image;
            };
            for (double y = box.top(); y < box.bottom(); y += 23)
                for (double x = box.left(); x < box.right(); x += 19) {
                    const QRectF part(x, y, 16, 16);
                    const QImage alone = painted(part, part);
                    ASSERT_EQ(alone, painted(part, QRectF()))
                        << id << " " << x << "," << y << (moving ? " moving" : "");
                    skipped += alone == painted(QRectF(), QRectF());
                }
        }
        // Most of the parts lie off the curves: the test would not tell otherwise.
        EXPECT_GT(skipped, 50);
    }
    // While the board moves a link leaves its line to the view.
    board->rest();
    BoardLink* l = link("across");
    QImage exact(l->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    QImage quick = exact;
    for (auto [image, moving] : {std::pair{&exact, false}, std::pair{&quick, true}}) {
        if (moving) turnWheel(120);
        image->fill(Qt::transparent);
        QPainter p(image);
        p.translate(-l->boundingRect().topLeft());
        l->paint(&p, nullptr, viewport());
    }
    EXPECT_FALSE(exact == quick);
}

// The texts kept shaped are told apart by their font: more fonts than are remembered at once,
// each asked for again after the others, still draw as the painter draws that text in that font.
TEST(BoardText, KeptTextsDrawInTheirOwnFontAmongMany) {
    std::vector<QFont> fonts;
    for (int size = 9; size <= 20; ++size) {
        QFont font = board::labelFont(size % 2 == 0);
        font.setPixelSize(size);
        fonts.push_back(font);
    }
    const QString text = QStringLiteral("Nastavi dalje");
    const auto drawn = [&](bool kept) {
        QImage image(300, 40 * int(fonts.size()), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setPen(Qt::black);
        board::setShapedTextKept(kept);
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < fonts.size(); ++i)
                board::drawLine(&p, QPointF(4 + 150 * round, 30 + 40 * double(i)), text,
                                fonts[i]);
        board::setShapedTextKept(true);
        return image;
    };
    EXPECT_TRUE(drawn(true) == drawn(false));
}

}  // namespace
}  // namespace kvarelo::testing
