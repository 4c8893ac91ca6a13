// The board paints and hit-tests only what is in view: cards and links out of view are off the
// scene, and what a user sees at rest is the very frame the board drew with every item shown and
// every text shaped anew. While a gesture moves the board its links take a quick form; once it
// rests the screen shows the exact frame again.
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <functional>
#include <limits>

#include "model/demo.h"
#include "ui/build/board/board_card_picture.h"
#include "ui/build/board/board_fixture.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_shared_pictures.h"
#include "ui/build/board/board_text.h"

namespace kvarelo::testing {
namespace {

// The example, and a copy of it further right and down, so that most of the board lies out of
// view at every zoom.
void addFarCopy(EditorState& state, BoardHooks& hooks) {
    loadDemo(state, hooks);
    const size_t nodes = state.nodes.size(), rules = state.rules.size();
    for (size_t i = 0; i < nodes; ++i) {
        Node copy = state.nodes[i];
        copy.id += "_far";
        if (copy.parentQuestionId) *copy.parentQuestionId += "_far";
        copy.x += 1700;
        copy.y += 1100;
        state.nodes.push_back(copy);
    }
    for (size_t i = 0; i < rules; ++i) {
        FlowRule copy = state.rules[i];
        copy.id += "_far";
        copy.from += "_far";
        copy.to += "_far";
        state.rules.push_back(copy);
    }
}

class BoardInView : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        addFarCopy(state, hooks);
        redraw();
    }
    QImage frame() { return viewport()->grab().toImage(); }
    // The viewport painted as the board painted it before it hid what is out of view and kept
    // its shaped texts, then as it paints now.
    std::pair<QImage, QImage> bothFrames() {
        board->setHidingOutOfView(false);
        board::setShapedTextKept(false);
        const QImage before = frame();
        board::setShapedTextKept(true);
        board->setHidingOutOfView(true);
        return {before, frame()};
    }
};

TEST_F(BoardInView, RestingFramesAreTheFramesWithEveryItemShown) {
    const struct {
        double zoom;
        int left, top;
    } cases[] = {{0.5, 120, 90}, {1, 700, 430}, {1.8, 1900, 1300}};
    for (const auto& c : cases) {
        board->setZoom(c.zoom, false);
        board->horizontalScrollBar()->setValue(c.left);
        board->verticalScrollBar()->setValue(c.top);
        settle();
        const size_t total = board->items().cardCount() + board->items().linkCount();
        EXPECT_LT(board->items().shownCount(), total) << c.zoom;
        EXPECT_GT(board->items().shownCount(), 0u) << c.zoom;
        const auto [before, now] = bothFrames();
        EXPECT_TRUE(before == now) << "zoom " << c.zoom;
    }
}

TEST_F(BoardInView, ShowsWhatAScrollOrAZoomBringsIntoViewBeforeItIsPainted) {
    board->setZoom(1, false);
    BoardCard* far = card(state.nodes[state.nodes.size() - 1].id);
    ASSERT_EQ(far->scene(), nullptr);
    // Scrolled to it and clicked at once, with no frame painted between.
    board->horizontalScrollBar()->setValue(int(far->pos().x()) - 100);
    board->verticalScrollBar()->setValue(int(far->pos().y()) - 100);
    EXPECT_EQ(far->scene(), board->scene());
    click(at(far->pos().x() + 100, far->pos().y() + 60));
    EXPECT_EQ(state.selectedNodeId, far->nodeId());

    board->setZoom(0.25, false);
    EXPECT_EQ(board->items().shownCount(), board->items().cardCount() + board->items().linkCount());
}

TEST_F(BoardInView, ACardDraggedOutOfViewKeepsThePointer) {
    board->setZoom(1, false);
    const std::string id = state.nodes.front().id;
    const double x = node(id).x, y = node(id).y;
    BoardCard* held = card(id);
    const QPoint grip = at(x + 60, y + 12);
    press(grip);
    // Far past the viewport's right and bottom edges: the card follows, still held.
    moveTo(grip + QPoint(1500, 1200));
    EXPECT_EQ(held->scene(), board->scene());
    EXPECT_EQ(board->scene()->mouseGrabberItem(), held);
    moveTo(grip + QPoint(40, 30));
    release(grip + QPoint(40, 30));
    EXPECT_NEAR(node(id).x, x + 40, 1e-9);
    EXPECT_NEAR(node(id).y, y + 30, 1e-9);
}

void turnWheel(QWidget* w, int vertical, Qt::KeyboardModifiers modifiers) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, vertical), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

class BoardInMotion : public BoardInView {
protected:
    void SetUp() override {
        BoardInView::SetUp();
        // Every picture a frame wants made in that frame, so that frames can be compared.
        board::CardPicture::setFrameAllowance(std::numeric_limits<qint64>::max() / 2);
        // Long links across the board, in both directions, one of them selected; a card
        // selected.
        const size_t half = state.nodes.size() / 2;
        for (size_t i = 0; i < 6; ++i) {
            const std::string& near = state.nodes[i].id;
            const std::string& far = state.nodes[half + (i * 5) % half].id;
            state.rules.push_back(makeLink("cross" + std::to_string(i), i % 2 ? far : near,
                                           i % 2 ? near : far, i % 3 == 0, "Dalje"));
        }
        state.selectedNodeId = state.nodes[2].id;
        state.selectedRuleId = "cross1";
        redraw();
        // The help line lies over the viewport on screen, not in its own painting.
        board->helpLine()->hide();
    }
    void TearDown() override {
        board::CardPicture::setFrameAllowance(-1);
        BoardInView::TearDown();
    }
    // The viewport painted anew, at this many device pixels to a board pixel at 100 %.
    QImage painted(qreal ratio) {
        QImage image(viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        viewport()->render(&image);
        return image;
    }
    // What the screen shows of the viewport.
    QImage onScreen() {
        const QRect area(viewport()->mapTo(board.get(), QPoint(0, 0)), viewport()->size());
        return board->screen()
            ->grabWindow(board->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

TEST_F(BoardInMotion, AfterAGestureTheScreenShowsTheExactFrame) {
    const struct {
        double zoom;
        int left, top;
    } cases[] = {{0.25, 0, 0}, {1, 700, 430}, {1.8, 1500, 1000}};
    for (const auto& c : cases) {
        board->setZoom(c.zoom, false);
        board->horizontalScrollBar()->setValue(c.left);
        board->verticalScrollBar()->setValue(c.top);
        settle();
        // A wheel turn down and back, and a zoom step in and back out.
        for (const auto& [turn, modifiers] :
             {std::pair{-120, Qt::NoModifier}, std::pair{120, Qt::NoModifier},
              std::pair{120, Qt::ControlModifier}, std::pair{-120, Qt::ControlModifier}})
            turnWheel(viewport(), turn, modifiers);
        ASSERT_TRUE(board->inMotion()) << c.zoom;
        settle();
        const QImage moving = onScreen(), movingTwice = painted(2);
        QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
        settle();
        const QImage resting = onScreen(), restingTwice = painted(2);

        board->setQuickInMotion(false);
        const QImage exact = painted(1), exactTwice = painted(2);
        board->setQuickInMotion(true);
        EXPECT_TRUE(resting == exact) << "zoom " << c.zoom;
        EXPECT_TRUE(restingTwice == exactTwice) << "zoom " << c.zoom;
        // The quick form was on screen while the board moved: the test would not tell otherwise.
        EXPECT_FALSE(moving == exact) << "zoom " << c.zoom;
        EXPECT_FALSE(movingTwice == exactTwice) << "zoom " << c.zoom;
    }
}

// While the board moves, the links' lines are drawn by the view all at once, over what is
// painted: a part of the viewport painted again shows what the whole frame shows there, on a
// screen of one or two device pixels to a pixel, and the lines are there to see.
TEST_F(BoardInMotion, APartPaintedWhileMovingIsWhatTheWholeFrameShowsThere) {
    const struct {
        double zoom;
        int left, top;
    } cases[] = {{0.25, 0, 0}, {1, 700, 430}, {1.8, 1500, 1000}};
    const QSize size = viewport()->size();
    const QRect parts[] = {QRect(0, 0, 40, 30), QRect(size.width() / 3, size.height() / 4, 90, 70),
                           QRect(size.width() - 50, size.height() - 13, 50, 13),
                           QRect(7, size.height() / 2, size.width() - 20, 1)};
    for (const auto& c : cases) {
        board->setZoom(c.zoom, false);
        board->horizontalScrollBar()->setValue(c.left);
        board->verticalScrollBar()->setValue(c.top);
        settle();
        turnWheel(viewport(), -120, Qt::NoModifier);
        ASSERT_TRUE(board->inMotion()) << c.zoom;
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage whole = painted(ratio);
            for (const QRect& part : parts) {
                QImage image(part.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                viewport()->render(&image, QPoint(), QRegion(part));
                const QRect inWhole(part.topLeft() * ratio, part.size() * ratio);
                EXPECT_TRUE(image == whole.copy(inWhole))
                    << "zoom " << c.zoom << " ratio " << ratio << " part " << part.x() << ","
                    << part.y();
            }
            // The lines laid over the frame from a layer of their own, as where they cannot go
            // into the image itself: the same frame.
            board->setQuickLinesIntoImage(false);
            EXPECT_TRUE(painted(ratio) == whole) << "zoom " << c.zoom << " ratio " << ratio;
            board->setQuickLinesIntoImage(true);
            // At 100 % the long selected link crosses the view, its line in its own colour.
            if (c.zoom == 1) {
                int red = 0;
                for (int y = 0; y < whole.height(); ++y)
                    for (int x = 0; x < whole.width(); ++x)
                        red += whole.pixelColor(x, y) == board::kSelectedLine;
                EXPECT_GT(red, 200 * ratio) << "ratio " << ratio;
            }
        }
        board->rest();
    }
}

// Dragging a card is a gesture too; the document and the selection are what the drag makes,
// whatever form the links take meanwhile.
TEST_F(BoardInMotion, ACardDragMovesQuicklyAndRestsExactly) {
    board->setZoom(1, false);
    settle();
    Node& dragged = state.nodes[0];
    const double x = dragged.x, y = dragged.y;
    const QPoint grip = at(x + 60, y + 12);
    press(grip);
    moveTo(grip + QPoint(20, 10));
    moveTo(grip + QPoint(40, 30));
    EXPECT_TRUE(board->inMotion());
    release(grip + QPoint(40, 30));
    EXPECT_EQ(dragged.x, x + 40);
    EXPECT_EQ(dragged.y, y + 30);
    QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
    settle();
    const QImage resting = onScreen();
    board->setQuickInMotion(false);
    EXPECT_TRUE(resting == painted(1));
}

// While the board moves its cards are copied from pictures of them. A card changed between two
// frames of a gesture shows the change in the next frame, as a picture made anew would, and the
// board at rest is the exact drawing again.
TEST_F(BoardInMotion, ACardChangedWhileTheBoardMovesIsNotCopiedFromAnOldPicture) {
    const std::string id = state.nodes[0].id;
    const auto centreOf = [&](const QRectF& r) {
        return at(card(id)->pos().x() + r.center().x(), card(id)->pos().y() + r.center().y());
    };
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"text longer by lines",
         [&] {
             node(id).text += " Sasvim drugo pitanje, mnogo duže od prvog, u nekoliko redova";
             hooks.render();
         }},
        {"selected",
         [&] {
             state.selectedNodeId = id;
             hooks.renderSelection();
         }},
        {"selected no more",
         [&] {
             state.selectedNodeId.clear();
             hooks.renderSelection();
         }},
        {"pointer over its delete button", [&] { moveTo(centreOf(BoardCard::deleteRect())); }},
        {"pointer over its handle",
         [&] { moveTo(centreOf(QRectF(card(id)->handleCentre() - QPointF(4, 2), QSizeF(2, 4)))); }},
    };
    // At 40 % on a screen of one pixel to a pixel the cards are drawn small, their pictures
    // shared by every card that looks alike.
    for (const double zoom : {1.0, 0.4}) {
        board->setZoom(zoom, false);
        board->horizontalScrollBar()->setValue(0);
        board->verticalScrollBar()->setValue(0);
        settle();
        for (const auto& c : cases) {
            turnWheel(viewport(), -120, Qt::NoModifier);
            turnWheel(viewport(), 120, Qt::NoModifier);
            painted(1);
            c.make();
            settle();
            ASSERT_TRUE(board->inMotion()) << c.change << " at " << zoom;
            const QImage kept = painted(1), keptTwice = painted(2);
            board::CardPicture::forgetAll();
            EXPECT_TRUE(kept == painted(1)) << c.change << " at " << zoom;
            EXPECT_TRUE(keptTwice == painted(2)) << c.change << " at " << zoom;

            QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
            settle();
            const QImage resting = onScreen();
            board->setQuickInMotion(false);
            EXPECT_TRUE(resting == painted(1)) << c.change << " at " << zoom;
            board->setQuickInMotion(true);
        }
    }
}

// Drawn small while the board moves, cards of one kind, height and part under the pointer share
// one picture: each looks exactly as its own picture would, whatever card made the shared one.
// Every kind is in the example, in several heights, one card with the pointer over its delete
// button and one selected.
TEST_F(BoardInMotion, CardsDrawnSmallLookAsTheirOwnPictures) {
    const std::string id = state.nodes[4].id;
    for (const double zoom : {0.4, 0.25, 0.5}) {
        board->setZoom(zoom, false);
        board->horizontalScrollBar()->setValue(0);
        board->verticalScrollBar()->setValue(0);
        settle();
        const QPointF button = BoardCard::deleteRect().center();
        moveTo(at(card(id)->pos().x() + button.x(), card(id)->pos().y() + button.y()));
        ASSERT_EQ(card(id)->hoveredPart(), CardPart::Delete) << zoom;
        for (const int turn : {-120, 120}) turnWheel(viewport(), turn, Qt::NoModifier);
        settle();
        ASSERT_TRUE(board->inMotion()) << zoom;
        const QImage shared = painted(1);
        board::setSharing(false);
        const QImage own = painted(1);
        board::setSharing(true);
        EXPECT_TRUE(shared == own) << zoom;
        QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
    }
}

// While the board moves the links' labels are laid down from shared pictures of their words. Each
// shows the same words in the same colour where the text itself would stand, to within the
// half pixel a picture may stand off, and so does one stretched during a zoom; nothing else in
// the frame changes.
TEST_F(BoardInMotion, LabelsFromPicturesShowWhatTheirTextShows) {
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(0);
    board->verticalScrollBar()->setValue(0);
    settle();
    struct Ink {
        double channel[3] = {};
        QPointF centre;
    };
    // How much darker than the image without labels each channel is within the box, and where
    // that darkness lies.
    const auto inkIn = [](const QImage& image, const QImage& bare, const QRect& box) {
        Ink ink;
        double sum = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb a = image.pixel(x, y), b = bare.pixel(x, y);
                const int d[3] = {qRed(b) - qRed(a), qGreen(b) - qGreen(a), qBlue(b) - qBlue(a)};
                const double dark = std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2]);
                for (int i = 0; i < 3; ++i) ink.channel[i] += d[i];
                ink.centre += QPointF(x, y) * dark;
                sum += dark;
            }
        if (sum > 0) ink.centre /= sum;
        return ink;
    };
    const struct {
        const char* gesture;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> turns;
        // How far the ink's middle may lie from the text's, in pixels at 1x.
        double off;
    } gestures[] = {{"a scroll", Qt::NoModifier, {-120, 120}, 0.75},
                    // From 100 % to 110 %, the labels' pictures made at 100 % stretched to the
                    // nearest pixel.
                    {"a zoom step", Qt::ControlModifier, {120}, 1.25}};
    for (const auto& g : gestures) {
        painted(1);
        for (const int turn : g.turns) turnWheel(viewport(), turn, g.modifiers);
        settle();
        ASSERT_TRUE(board->inMotion()) << g.gesture;
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage shared = painted(ratio);
            board::setSharing(false);
            const QImage own = painted(ratio);
            // The links with a label, each with its label's box, then the frame without the labels.
            std::vector<std::tuple<BoardLink*, QString, QRectF>> labels;
            for (const FlowRule& rule : state.rules)
                if (BoardLink* l = link(rule.id); l && !l->label().isEmpty())
                    labels.emplace_back(l, l->label(), l->labelRect());
            for (const auto& [l, label, rect] : labels) l->setLabel(QString());
            const QImage bare = painted(ratio);
            for (const auto& [l, label, rect] : labels) l->setLabel(label);
            board::setSharing(true);

            QImage sharedElsewhere = shared, ownElsewhere = own;
            int compared = 0;
            for (const auto& [l, label, rect] : labels) {
                const QRect box = QRect(board->mapFromScene(rect.topLeft()) * ratio,
                                        board->mapFromScene(rect.bottomRight()) * ratio)
                                      .adjusted(-3, -3, 3, 3)
                                      .intersected(shared.rect());
                if (box.isEmpty()) continue;
                const Ink fromPicture = inkIn(shared, bare, box), fromText = inkIn(own, bare, box);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(fromPicture.channel[i], fromText.channel[i],
                                0.15 * std::abs(fromText.channel[i]) + 50)
                        << label.toStdString() << " at " << ratio << " in " << g.gesture;
                EXPECT_GT(fromText.channel[0] + fromText.channel[1] + fromText.channel[2],
                          box.width() * 10)
                    << label.toStdString() << " at " << ratio << " in " << g.gesture;
                EXPECT_LE(QLineF(fromPicture.centre, fromText.centre).length(), g.off * ratio)
                    << label.toStdString() << " at " << ratio << " in " << g.gesture;
                for (QImage* image : {&sharedElsewhere, &ownElsewhere})
                    for (int y = box.top(); y <= box.bottom(); ++y)
                        for (int x = box.left(); x <= box.right(); ++x) image->setPixel(x, y, 0);
                ++compared;
            }
            EXPECT_GE(compared, 3) << ratio << " in " << g.gesture;
            EXPECT_TRUE(sharedElsewhere == ownElsewhere) << ratio << " in " << g.gesture;
        }
    }
}

// Once a gesture has rested, the board draws the cards in view into the pictures the next
// gesture moves: its first frame copies them rather than drawing every card anew, and they look
// as the pictures made while moving. Drawn small (40 %) or selected, a card takes none.
TEST_F(BoardInMotion, TheNextGestureFindsItsPicturesDrawnWhileTheBoardRested) {
    for (const double zoom : {1.0, 1.8, 0.4}) {
        board->setZoom(zoom, false);
        board->horizontalScrollBar()->setValue(300);
        board->verticalScrollBar()->setValue(200);
        settle();
        // A zoom step and back, then the rest.
        const int step = zoom < kMaxZoom ? 120 : -120;
        turnWheel(viewport(), step, Qt::ControlModifier);
        turnWheel(viewport(), -step, Qt::ControlModifier);
        ASSERT_TRUE(board->inMotion()) << zoom;
        painted(1);
        QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!board->preparingPictures(), 2000);
        ASSERT_DOUBLE_EQ(state.zoom, zoom);

        std::vector<BoardCard*> shown;
        board->items().shownCards(shown);
        ASSERT_GE(shown.size(), 3u) << zoom;
        std::vector<std::pair<const BoardCard*, qint64>> pictured;
        for (const BoardCard* c : shown) {
            const bool expected = zoom >= board::kSmallOnScreen && !c->selected();
            EXPECT_EQ(c->picture().held(), expected) << c->nodeId() << " at " << zoom;
            if (!c->picture().held()) continue;
            EXPECT_DOUBLE_EQ(c->picture().scale(), zoom) << c->nodeId();
            pictured.emplace_back(c, c->picture().image().cacheKey());
        }

        turnWheel(viewport(), -120, Qt::NoModifier);
        ASSERT_TRUE(board->inMotion()) << zoom;
        const QImage kept = painted(1);
        for (const auto& [c, key] : pictured)
            EXPECT_EQ(c->picture().image().cacheKey(), key) << c->nodeId() << " at " << zoom;
        board::CardPicture::forgetAll();
        EXPECT_TRUE(kept == painted(1)) << zoom;
        QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
    }
}

// Once the board rests, the cards around the view are pictured too, after those in view, as
// far as a zoom out to half the scale would show, the board's edges taken into account: a zoom
// out to 60 %, by the board's top left corner and in its middle, copies every card in view from a
// picture made at rest and makes none while it goes.
TEST_F(BoardInMotion, AZoomOutFindsThePicturesDrawnAroundTheView) {
    for (const auto& [left, top] : {std::pair{0, 0}, std::pair{900, 600}}) {
        board->setZoom(1, false);
        board->horizontalScrollBar()->setValue(left);
        board->verticalScrollBar()->setValue(top);
        settle();
        turnWheel(viewport(), 120, Qt::ControlModifier);
        turnWheel(viewport(), -120, Qt::ControlModifier);
        painted(1);
        QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!board->preparingPictures(), 2000);
        std::map<const BoardCard*, qint64> atRest;
        for (size_t i = 0; i < board->items().orderedCount(); ++i) {
            const BoardCard* c = board->items().cardAt(i);
            if (c && c->picture().held()) atRest[c] = c->picture().image().cacheKey();
        }
        std::vector<BoardCard*> shown;
        board->items().shownCards(shown);
        EXPECT_GT(atRest.size(), shown.size()) << left;

        for (int notch = 0; notch < 4; ++notch) {
            turnWheel(viewport(), -120, Qt::ControlModifier);
            painted(1);
            board->items().shownCards(shown);
            for (const BoardCard* c : shown) {
                if (c->selected()) continue;
                const auto pictured = atRest.find(c);
                ASSERT_NE(pictured, atRest.end()) << c->nodeId() << " at " << state.zoom;
                EXPECT_EQ(c->picture().image().cacheKey(), pictured->second) << c->nodeId();
                EXPECT_DOUBLE_EQ(c->picture().scale(), 1) << c->nodeId();
            }
        }
        EXPECT_DOUBLE_EQ(state.zoom, 0.6) << left;
        QTRY_VERIFY_WITH_TIMEOUT(!board->inMotion(), 2000);
    }
}

// The board changing while the pictures for the next gesture are drawn a card at a time: the
// pictures of the cards gone go with them, and the rest are drawn for the board as it is now.
TEST_F(BoardInMotion, PicturesDrawnAtRestFollowTheBoardAsItChanges) {
    board->setRestSliceNanos(0);
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(0);
    board->verticalScrollBar()->setValue(0);
    settle();
    turnWheel(viewport(), 120, Qt::ControlModifier);
    turnWheel(viewport(), -120, Qt::ControlModifier);
    painted(1);
    std::vector<BoardCard*> shown;
    const auto pictured = [&] {
        board->items().shownCards(shown);
        return std::count_if(shown.begin(), shown.end(),
                             [](const BoardCard* c) { return c->picture().held(); });
    };
    // A turn of the event loop at a time, until the rest has come and two cards are pictured.
    QElapsedTimer waited;
    waited.start();
    while ((board->inMotion() || pictured() < 2) && waited.elapsed() < 2000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ASSERT_TRUE(board->preparingPictures());

    // Every other block deleted, the rest written anew.
    std::vector<Node> kept;
    for (size_t i = 0; i < state.nodes.size(); i += 2) kept.push_back(state.nodes[i]);
    state.nodes = std::move(kept);
    for (Node& n : state.nodes) n.text += " (izmenjeno)";
    hooks.render();
    QTRY_VERIFY_WITH_TIMEOUT(!board->preparingPictures(), 2000);
    board->items().shownCards(shown);
    ASSERT_GE(shown.size(), 3u);
    for (const BoardCard* c : shown) {
        if (c->selected()) continue;
        EXPECT_TRUE(c->picture().held()) << c->nodeId();
        EXPECT_DOUBLE_EQ(c->picture().scale(), 1.0) << c->nodeId();
    }
    // Copied while the board moves, they show what a picture made now shows.
    turnWheel(viewport(), -120, Qt::NoModifier);
    const QImage copied = painted(1);
    board::CardPicture::forgetAll();
    EXPECT_TRUE(copied == painted(1));
}

// A frame makes pictures of so many pixels only, and is not held up by them: a card without a
// picture shows its shapes, as a card drawn small does, until a later frame makes its picture.
// Then the frame is the one drawn with every picture made at once.
TEST_F(BoardInMotion, AFrameMakesAFewPicturesAndLaterFramesTheRest) {
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(0);
    board->verticalScrollBar()->setValue(0);
    settle();
    turnWheel(viewport(), -120, Qt::NoModifier);
    turnWheel(viewport(), 120, Qt::NoModifier);
    ASSERT_TRUE(board->inMotion());
    std::vector<BoardCard*> shown;
    board->items().shownCards(shown);
    const auto pictured = [&] {
        return std::count_if(shown.begin(), shown.end(),
                             [](const BoardCard* c) { return c->picture().held(); });
    };
    const auto dropAll = [] {
        board::CardPicture::dropWhere([](const QGraphicsItem&) { return true; });
    };
    const qint64 unlimited = std::numeric_limits<qint64>::max() / 2;

    for (const qreal ratio : {1.0, 2.0}) {
        dropAll();
        const QImage whole = painted(ratio);
        const auto all = pictured();
        ASSERT_GE(all, 4) << ratio;

        // One picture a frame.
        dropAll();
        board::CardPicture::setFrameAllowance(0);
        const QImage first = painted(ratio);
        EXPECT_EQ(pictured(), 1) << ratio;
        QImage latest = first;
        for (int frame = 1; frame < all; ++frame) latest = painted(ratio);
        EXPECT_EQ(pictured(), all) << ratio;
        board::CardPicture::setFrameAllowance(unlimited);
        EXPECT_FALSE(first == whole) << ratio;
        EXPECT_TRUE(latest == whole) << ratio;
    }
}

// A zoom going on and on in one direction takes each card's picture far from its scale: it is
// made anew on the way, and every card stays copied from a picture no more than a quarter
// smaller or half larger than the frame wants.
TEST_F(BoardInMotion, AZoomGoingFarMakesThePicturesAnewOnTheWay) {
    board->setZoom(0.6, false);
    settle();
    for (const int turn : {120, -120}) {
        for (int notch = 0; notch < 14; ++notch) {
            turnWheel(viewport(), turn, Qt::ControlModifier);
            painted(1);
            std::vector<BoardCard*> shown;
            board->items().shownCards(shown);
            int pictured = 0;
            for (const BoardCard* c : shown) {
                if (c->selected()) continue;
                ASSERT_TRUE(c->picture().held()) << c->nodeId() << " at " << state.zoom;
                const double ratio = state.zoom / c->picture().scale();
                EXPECT_GE(ratio, 0.5) << c->nodeId() << " at " << state.zoom;
                EXPECT_LE(ratio, 1.25) << c->nodeId() << " at " << state.zoom;
                ++pictured;
            }
            EXPECT_GT(pictured, 0) << state.zoom;
            if (state.zoom >= 1.8 || state.zoom <= 0.6) break;
        }
    }
    EXPECT_NEAR(state.zoom, 0.6, 1e-9);
}

// Where many cards and long links are in view the board, once a gesture rests, paints them
// exactly into a picture a slice at a time, staying in its quick form meanwhile, and then lays
// the picture down at each frame. Here every board takes that way, an item a slice.
class BoardRestingInSlices : public BoardInMotion {
protected:
    void SetUp() override {
        BoardInMotion::SetUp();
        board->setRestPainting(BoardView::RestPainting::InSlices);
        board->setRestSliceNanos(0);
    }
    // Runs the event loop until `done` holds or two seconds have passed, looking after each
    // pass over what is due: a slice of the picture is one pass, so a picture of several items
    // is seen begun before it is done, however fast the machine paints.
    static bool waitUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents();
            if (!done()) QThread::usleep(500);
        }
        return done();
    }
    void gesture() {
        for (const auto& [turn, modifiers] :
             {std::pair{-120, Qt::NoModifier}, std::pair{120, Qt::ControlModifier},
              std::pair{-120, Qt::ControlModifier}, std::pair{120, Qt::NoModifier}})
            turnWheel(viewport(), turn, modifiers);
    }
    // The frame painted exactly, every item by itself: at one and two device pixels to a
    // pixel.
    std::pair<QImage, QImage> exactFrames() {
        board->setQuickInMotion(false);
        std::pair<QImage, QImage> frames{painted(1), painted(2)};
        board->setQuickInMotion(true);
        return frames;
    }
};

TEST_F(BoardRestingInSlices, TheRestingFrameIsTheExactFrame) {
    const struct {
        double zoom;
        int left, top;
    } cases[] = {{0.25, 0, 0}, {1, 700, 430}, {1.8, 1500, 1000}};
    const QRect part(130, 90, 300, 200);
    for (const auto& c : cases) {
        board->setZoom(c.zoom, false);
        board->horizontalScrollBar()->setValue(c.left);
        board->verticalScrollBar()->setValue(c.top);
        settle();
        gesture();
        // Until the picture is finished the quick form stays on screen.
        ASSERT_TRUE(waitUntil([&] { return board->restLayer().started(); })) << c.zoom;
        EXPECT_EQ(board->inMotion(), !board->restLayer().done()) << c.zoom;
        ASSERT_TRUE(waitUntil([&] { return !board->inMotion(); })) << c.zoom;
        settle();
        EXPECT_TRUE(board->restLayer().done()) << c.zoom;
        const QImage resting = onScreen(), restingOne = painted(1), restingTwice = painted(2);
        // A part painted again, as under a card the pointer passes over: what the board paints
        // exactly there. (Painted exactly on their own, links thinner than a pixel are stroked
        // within the part and may differ from the whole frame by a shade; from the picture they
        // are the whole frame's.)
        QImage again(part.size(), QImage::Format_ARGB32_Premultiplied);
        viewport()->render(&again, QPoint(), QRegion(part));
        const auto [exact, exactTwice] = exactFrames();
        EXPECT_TRUE(resting == exact) << "zoom " << c.zoom;
        EXPECT_TRUE(restingOne == exact) << "zoom " << c.zoom;
        EXPECT_TRUE(restingTwice == exactTwice) << "zoom " << c.zoom;
        board->setQuickInMotion(false);
        QImage exactPart(part.size(), QImage::Format_ARGB32_Premultiplied);
        viewport()->render(&exactPart, QPoint(), QRegion(part));
        board->setQuickInMotion(true);
        EXPECT_TRUE(again == exactPart || again == exact.copy(part)) << "zoom " << c.zoom;
    }
}

// Whatever changes the board or the view makes the picture useless: a gesture while it is
// being made, or at rest a card under the pointer, a link selected, the viewport resized. The
// picture is never laid down again: the board paints as it is, and shows the exact frame.
TEST_F(BoardRestingInSlices, APictureOfABoardThatChangedIsNeverLaidDown) {
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(0);
    board->verticalScrollBar()->setValue(0);
    settle();
    gesture();
    ASSERT_TRUE(waitUntil([&] { return board->restLayer().started(); }));
    ASSERT_FALSE(board->restLayer().done());
    turnWheel(viewport(), 120, Qt::ControlModifier);
    EXPECT_FALSE(board->restLayer().started());
    EXPECT_TRUE(board->inMotion());
    ASSERT_TRUE(waitUntil([&] { return !board->inMotion(); }));
    settle();
    EXPECT_TRUE(board->restLayer().done());
    EXPECT_TRUE(onScreen() == exactFrames().first) << "a zoom step while the picture was made";

    // A long link, not selected, at a point of it no card covers.
    BoardLink* crossing = link("cross3");
    ASSERT_FALSE(crossing->isSelected());
    const auto pointOf = [&](double t) {
        const Curve c = linkCurve(crossing->start(), crossing->end());
        const double u = 1 - t;
        return board->mapFromScene(u * u * u * QPointF(c.start.x, c.start.y) +
                                   3 * u * u * t * QPointF(c.control1.x, c.control1.y) +
                                   3 * u * t * t * QPointF(c.control2.x, c.control2.y) +
                                   t * t * t * QPointF(c.end.x, c.end.y));
    };
    // A card in view, its delete button under nothing else.
    QPoint deleteButton(-1, -1);
    for (const Node& n : state.nodes) {
        const BoardCard* shown = card(n.id);
        deleteButton = board->mapFromScene(shown->pos() + BoardCard::deleteRect().center());
        if (board->itemAt(deleteButton) == shown) break;
    }
    ASSERT_TRUE(viewport()->rect().contains(deleteButton));
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"the pointer over a card's delete button", [&] { moveTo(deleteButton); }},
        {"a link selected",
         [&] {
             QPoint onLine(-1, -1);
             for (double t = 0.05; t < 1 && board->itemAt(onLine) != crossing; t += 0.01)
                 onLine = pointOf(t);
             ASSERT_EQ(board->itemAt(onLine), crossing);
             click(onLine);
             EXPECT_EQ(state.selectedRuleId, "cross3");
         }},
        {"the viewport made smaller", [&] { setViewportSize(700, 500); }},
    };
    for (const auto& c : cases) {
        gesture();
        ASSERT_TRUE(waitUntil([&] { return board->restLayer().done(); })) << c.change;
        settle();
        const QImage before = onScreen();
        c.make();
        settle();
        EXPECT_FALSE(board->inMotion()) << c.change;
        EXPECT_FALSE(board->restLayer().started()) << c.change;
        const QImage after = onScreen();
        EXPECT_FALSE(after == before) << c.change;
        EXPECT_TRUE(after == exactFrames().first) << c.change;
    }
}

}  // namespace
}  // namespace kvarelo::testing
