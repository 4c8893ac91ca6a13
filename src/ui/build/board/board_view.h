// The BUILD board: every block as a card and every flow link as a curved arrow on a board of
// 2400 × 1500 board pixels, drawn scaled by the zoom about its top-left corner, in a viewport
// that scrolls over it. A dotted background stays fixed to the view beneath it, and a help line
// sits in its top-left corner.
#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "model/board_geometry.h"
#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/build/board/board_line_layer.h"
#include "ui/build/board/board_rest_layer.h"

class QAbstractAnimation;
class QLabel;
class QTimer;

namespace kvarelo {

class BoardAccessibility;
class BoardCard;
class BoardInteraction;
class BoardItems;
class BoardKeyboard;
class BoardLink;
class Shell;

class BoardView : public QGraphicsView {
    Q_OBJECT

public:
    BoardView(EditorState& state, EditorHooks& ui, Shell& shell, QWidget* parent = nullptr);
    ~BoardView() override;

    // Draws one card for each block (the cards of blocks that stay are kept and changed where
    // they differ).
    void renderNodes();
    // Draws the links again from the cards' current geometry.
    void renderEdges();
    // Runs renderEdges on the next frame, once the cards drawn now have been laid out. Requests
    // made before then are served by that one redraw.
    void scheduleRenderEdges();
    // After only the selected block changed: the cards' selection marks.
    void renderSelection();

    // Fits the board to all blocks ("Prikaži sve").
    void fitAll();
    // Sets the zoom: rounded to two decimals, limited to 0.25..1.8. With preserveCenter the
    // board point at the viewport's centre stays there where the scroll range allows.
    void setZoom(double value, bool preserveCenter = true);
    // The zoom label's text, such as "100%".
    QString zoomLabelText() const;
    // Arranges all blocks in columns and fits the board to them ("Automatski rasporedi").
    void autoArrange();
    // Scrolls smoothly until these view pixels are at the viewport's top-left corner.
    void scrollSmoothlyTo(double left, double top);

    // The viewport's scroll offsets, in screen pixels.
    ScrollOffsets scrollOffsets() const;

    // For tests and benchmarks: the items on the board and the pointer's handling.
    BoardItems& items() const { return *items_; }
    BoardInteraction& interaction() const { return *interaction_; }
    QLabel* helpLine() const { return help_; }
    // For tests and benchmarks: with false every item is kept shown and the scene looks through
    // all of them for each frame, as it did before items out of view were hidden.
    void setHidingOutOfView(bool hide);
    // While a gesture moves the board (a wheel zoom or scroll, a drag under the pointer, a drag of
    // a scroll bar) the links are drawn in their quick form, as straight pieces and only where
    // they cross what is painted, all of them at once by the view; a moment after the gesture
    // rests the board is painted again exactly. For tests and benchmarks: with false the board is
    // always painted exactly.
    void setQuickInMotion(bool quick);
    bool inMotion() const { return inMotion_; }
    // For tests and benchmarks: with false the quick lines always go through a layer of their
    // own, even where they could go straight into the image being painted.
    void setQuickLinesIntoImage(bool into) { quickLinesIntoImage_ = into; }
    // Ends the gesture under way at once, painting the board exactly (as the rest timer does
    // where little is in view).
    void rest();
    // How the board is painted exactly once a gesture rests. Where the cards and links in view
    // would take long to paint, the view goes on in the quick form while it paints them exactly
    // into a picture a slice at a time between events, and lays that picture down at each frame
    // until anything on the board or the view changes. For tests and benchmarks: the board
    // painted at once (Direct) or through the picture (InSlices) whatever is in view.
    enum class RestPainting { Auto, Direct, InSlices };
    void setRestPainting(RestPainting how) { restPainting_ = how; }
    // For tests: how long one slice of the picture may take (0: one item a slice).
    void setRestSliceNanos(qint64 nanos) { restSliceNanos_ = nanos; }
    // For tests and benchmarks: the picture of the board at rest.
    const board::RestLayer& restLayer() const { return restLayer_; }
    // Once a gesture has rested and the board is painted exactly, the cards in view are drawn
    // into the pictures the next gesture moves, a slice at a time between events. For tests and
    // benchmarks: whether some are still to be drawn.
    bool preparingPictures() const;
    // Whether what the board's items paint into this widget may take its quick form.
    static bool quickPaintFor(const QWidget* widget);
    // Whether the gesture moving the board that paints into this widget is a zoom: what is kept
    // at one zoom may then be stretched to the next.
    static bool zoomingIn(const QWidget* widget);
    // The board from the keyboard, and as assistive tools see it.
    BoardKeyboard& keyboard() const { return *keyboard_; }
    BoardAccessibility* accessibility() const { return accessibility_.get(); }

signals:
    // The zoom changed (the toolbar's zoom label follows it).
    void zoomChanged();
    // A double-click on the card of a screen (a question or a conclusion): open it in DESIGN.
    void openDesignRequested(const QString& nodeId);

protected:
    void paintEvent(QPaintEvent* e) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void updateExtent();
    Fit fitInViewport(const std::function<Fit(QSize)>& fitTo) const;
    void stopSmoothScroll();
    void placeHelpLine();
    // The part of the board the viewport shows, in board pixels.
    QRectF viewArea() const;
    // The view and the board around it that a zoom out to half the scale about the view's middle
    // would show: the cards pictured ahead of the next gesture.
    QRectF aroundView() const;
    // Tells the items what the viewport shows, so that only those paint and take the pointer.
    void showWhatIsInView();
    // A gesture moves the board: the quick drawing until it has rested for a moment.
    void beginMotion(bool zoom = false);
    // The links' lines in their quick form, all at once, over this part of the board.
    void drawQuickLines(QPainter& p, const QRectF& rect);
    // The ground and its dots over this part of the viewport, in the view's own pixels.
    void paintGround(QPainter& p, const QRect& exposed);
    // The rest timer: the board painted exactly at once, or first into a picture.
    void settle();
    // Whether painting what is in view exactly is worth doing a slice at a time.
    bool restInSlices();
    void paintRestSlice();
    board::RestLayer::Key restKey() const;
    // A slice of the pictures drawn ahead of the next gesture.
    void preparePictures();

    EditorState& state_;
    EditorHooks& ui_;
    Shell& shell_;
    QGraphicsScene* scene_;
    std::unique_ptr<BoardItems> items_;
    std::unique_ptr<BoardInteraction> interaction_;
    std::unique_ptr<BoardKeyboard> keyboard_;
    std::unique_ptr<BoardAccessibility> accessibility_;
    QLabel* help_ = nullptr;
    QSize helpOneLine_;  // the help line's size on one line, once measured
    QBrush dots_;
    board::LineLayer lineLayer_;
    // Kept from frame to frame, so that a frame asks for no memory.
    std::vector<const BoardLink*> shownLinks_;
    std::vector<QLineF> pieces_;
    struct PieceLook {
        QRgb colour;
        double width;
    };
    std::vector<PieceLook> pieceLooks_;
    qreal dotsRatio_ = 0;
    QPointer<QAbstractAnimation> smoothScroll_;
    bool edgesPending_ = false;
    bool pressOnEmptyBoard_ = false;
    // Set while a zoom moves the view in several steps: the items learn the view once, after.
    bool holdShownArea_ = false;
    bool hideOutOfView_ = true;
    QTimer* motionRest_;
    bool inMotion_ = false;
    bool zooming_ = false;
    // Whether the gesture under way has zoomed at any step.
    bool zoomed_ = false;
    bool quickInMotion_ = true;
    bool quickLinesIntoImage_ = true;
    board::RestLayer restLayer_;
    // The items going into the picture, bottom first.
    std::vector<QGraphicsItem*> restItems_;
    QTimer* restSlice_;
    RestPainting restPainting_ = RestPainting::Auto;
    qint64 restSliceNanos_;
    // Set at rest until the exact frame is painted, when the pictures ahead are begun.
    bool picturesPending_ = false;
    // The cards whose pictures are still to be drawn, as the board and view were then, the next
    // one last.
    std::vector<BoardCard*> picturesAhead_;
    board::RestLayer::Key picturesKey_;
    QTimer* pictureSlice_;
    // The pixel format of the frames painted, which the picture takes.
    QImage::Format frameFormat_ = QImage::Format_ARGB32_Premultiplied;
};

}  // namespace kvarelo
