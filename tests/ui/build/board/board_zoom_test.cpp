// The zoom, the fit and the scrolling of the board.
#include <QWheelEvent>

#include "ui/build/board/board_fixture.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/window_fixture.h"

namespace kvarelo::testing {
namespace {

// Checks the zoom, fit and scroll arithmetic of the board, through the toolbar and wheel as well
// as by direct calls. The StartedWindow tests click buttons of a whole window, while the BoardTest
// ones show small documents on a board alone. The zoom is read from the state and the position
// from the scroll offsets, which are in viewport pixels, so a board point times the zoom, less the
// offset, gives its place in the viewport. Tests first set a known zoom or scroll position,
// because both change the expected numbers.
void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

TEST_F(StartedWindow, ZoomButtonsStepByATenthWithoutDrifting) {
    BuildToolbar& bar = window->toolbar();
    press(bar.zoomReset());
    // Adding 0.1 repeatedly in floating point gives values such as 1.2000000000000002. The exact
    // comparison with 1.3 passes only if the steps are rounded.
    for (int i = 0; i < 3; ++i) press(bar.zoomIn());
    EXPECT_EQ(state().zoom, 1.3);
    EXPECT_EQ(window->toolbar().zoomLabel(), QStringLiteral("130%"));

    // Eight more steps would reach 2.1, but the zoom stops at 1.8; likewise twenty steps down stop
    // at 0.25.
    for (int i = 0; i < 8; ++i) press(bar.zoomIn());
    EXPECT_EQ(state().zoom, 1.8);
    EXPECT_EQ(window->toolbar().zoomLabel(), QStringLiteral("180%"));

    for (int i = 0; i < 20; ++i) press(bar.zoomOut());
    EXPECT_EQ(state().zoom, 0.25);
    EXPECT_EQ(window->toolbar().zoomLabel(), QStringLiteral("25%"));

    // A zoom set directly is rounded to whole hundredths: 0.456 becomes 0.46, and 0.454 shows as
    // 45%.
    window->board().setZoom(0.456);
    EXPECT_EQ(state().zoom, 0.46);
    EXPECT_EQ(window->toolbar().zoomLabel(), QStringLiteral("46%"));
    window->board().setZoom(0.454);
    EXPECT_EQ(window->toolbar().zoomLabel(), QStringLiteral("45%"));
}

TEST_F(BoardTest, ZoomKeepsTheBoardPointAtTheViewportCentre) {
    show({makeConclusion("c", 100, 100)});
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(600);
    board->verticalScrollBar()->setValue(300);
    // The centre of the 900 × 700 viewport shows board point (1050, 650).
    board->setZoom(1.5);
    // The centre point keeps its place: 1050 × 1.5 − 450 gives 1125 across, and 650 × 1.5 − 350
    // gives 625 down.
    EXPECT_EQ(board->scrollOffsets().left, 1050 * 1.5 - 450);
    EXPECT_EQ(board->scrollOffsets().top, 650 * 1.5 - 350);
    EXPECT_EQ(board->viewportTransform().inverted().map(QPointF(450, 350)), QPointF(1050, 650));

    // Near the top-left corner zooming out would need negative offsets: it stops at 0.
    board->horizontalScrollBar()->setValue(100);
    // The centre now shows board x (100 + 450) / 1.5, about 367. At 0.5 that would need an offset
    // of about 183 − 450, which is below 0.
    board->verticalScrollBar()->setValue(0);
    board->setZoom(0.5);
    EXPECT_EQ(board->scrollOffsets().left, 0);
    EXPECT_EQ(board->scrollOffsets().top, 0);
}

// Builds a wheel turn over the widget's centre with only an angle delta, 120 being one notch of a
// common wheel. sendEvent() delivers it before returning, so the caller can check the zoom at
// once.
void turnWheel(QWidget* w, int vertical, Qt::KeyboardModifiers modifiers) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, vertical), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(BoardTest, CtrlWithTheWheelZoomsInsteadOfScrolling) {
    show({makeConclusion("c", 100, 100)});
    board->setZoom(1, false);
    const struct {
        int vertical;
        double zoom;
    } turns[] = {{120, 1.1}, {120, 1.2}, {-120, 1.1}, {0, 1.0}};
    // The turns build on each other, starting from 1. The last has no vertical delta and still
    // steps down from 1.1 to 1.0, so only a positive delta zooms in.
    for (const auto& turn : turns) {
        turnWheel(viewport(), turn.vertical, Qt::ControlModifier);
        EXPECT_EQ(state.zoom, turn.zoom) << turn.vertical;
    }
    // Without Ctrl the wheel scrolls and leaves the zoom.
    const double top = board->scrollOffsets().top;
    turnWheel(viewport(), -120, Qt::NoModifier);
    EXPECT_EQ(state.zoom, 1.0);
    EXPECT_GT(board->scrollOffsets().top, top);
}

TEST_F(BoardTest, FitsTheBoardToItsBlocks) {
    setViewportSize(860, 836);
    ASSERT_EQ(viewport()->size(), QSize(860, 836));

    show({makeConclusion("c", 100, 100)});
    board->fitAll();
    // One card with 80 of padding on each side would allow 860 / 395, about 2.2, but the fit stops
    // at 1.25. The offset is the card's corner less the padding, scaled: (100 − 80) × 1.25 = 25.
    EXPECT_EQ(state.zoom, 1.25);
    EXPECT_EQ(board->scrollOffsets().left, 25);
    EXPECT_EQ(board->scrollOffsets().top, 25);

    // Too large for 0.25: fitted at 0.25 from its top-left corner less the padding.
    show({makeConclusion("a", 600, 480), makeConclusion("b", 9000, 6000)});
    board->fitAll();
    EXPECT_EQ(state.zoom, 0.25);
    // The offsets are (600 − 80) × 0.25 = 130 and (480 − 80) × 0.25 = 100.
    EXPECT_EQ(board->scrollOffsets().left, 130);
    EXPECT_EQ(board->scrollOffsets().top, 100);

    show({});
    board->fitAll();
    EXPECT_EQ(state.zoom, 1);
    EXPECT_EQ(board->scrollOffsets().left, 0);
    EXPECT_EQ(board->scrollOffsets().top, 0);
}

TEST_F(BoardTest, CardsBeyondTheBoardCanBeScrolledTo) {
    show({makeConclusion("far", 2500, 1600)});
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(board->horizontalScrollBar()->maximum());
    board->verticalScrollBar()->setValue(board->verticalScrollBar()->maximum());
    const QRectF seen = board->mapToScene(viewport()->rect()).boundingRect();
    // The whole card must fit in the view at the end of the range, not just its corner.
    EXPECT_TRUE(seen.contains(QRectF(2500, 1600, kCardWidth, card("far")->height())));

    // Without it the scroll range is the board's again.
    show({makeConclusion("near", 100, 100)});
    EXPECT_EQ(board->horizontalScrollBar()->maximum(), 2400 - 900);
}

TEST_F(BoardTest, ScrollsSmoothlyWithinTheScrollRange) {
    show({makeConclusion("c", 100, 100)});
    board->setZoom(1, false);
    board->scrollSmoothlyTo(300, 200);
    EXPECT_LT(board->scrollOffsets().left, 300);  // under way, not there at once
    QTRY_COMPARE(board->scrollOffsets().left, 300.0);
    QTRY_COMPARE(board->scrollOffsets().top, 200.0);

    board->scrollSmoothlyTo(99999, 99999);
    // A target beyond the range ends at the scroll bars' maximum. The comparison retries while
    // events run, since the movement takes time.
    QTRY_COMPARE(board->scrollOffsets().left, double(board->horizontalScrollBar()->maximum()));
    QTRY_COMPARE(board->scrollOffsets().top, double(board->verticalScrollBar()->maximum()));
}

TEST_F(StartedWindow, ShowAllFitsTheExampleAgain) {
    const double fitted = state().zoom;
    const auto left = window->board().scrollOffsets().left;
    press(window->toolbar().zoomIn());
    press(window->toolbar().zoomIn());
    // Moves the view away as well, so that the fit has to restore the scroll position and not only
    // the zoom.
    window->board().horizontalScrollBar()->setValue(0);
    click(QStringLiteral("Prikaži sve"));
    EXPECT_EQ(state().zoom, roundZoom(fitted));
    EXPECT_EQ(window->board().scrollOffsets().left, left);
}

}  // namespace
}  // namespace kvarelo::testing
