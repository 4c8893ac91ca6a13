#include "ui/build/board/board_view.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "model/auto_layout.h"
#include "model/editing.h"
#include "ui/build/board/board_accessible.h"
#include "ui/build/board/board_background.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_changes.h"
#include "ui/build/board/board_interaction.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_keyboard.h"
#include "ui/build/board/board_link.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_shadow.h"
#include "ui/looks/text_label.h"

namespace kvarelo {
namespace {

constexpr int kSmoothScrollMillis = 320;
// How long a gesture's last step must lie behind before the board is painted exactly again:
// longer than the time between the steps of a wheel turn or a drag.
constexpr int kMotionRestMillis = 160;
// How long one slice of painting the board at rest may hold the window: half a frame at 120 Hz.
constexpr qint64 kRestSliceNanos = 4'000'000;
// What painting the board exactly costs, near enough: the painter strokes each curve whole, in
// view or not, at some nanoseconds a screen pixel of its length, and fills, strokes and writes
// each card. Beyond a few milliseconds in all the board is painted in slices at rest.
constexpr double kNanosPerLinkPixel = 15;
constexpr double kNanosPerCard = 150'000;
constexpr double kSlicedFromNanos = 4'000'000;
// Room left beyond the farthest card when cards lie outside the board, for its shadow.
constexpr double kExtentMargin = 40;
constexpr int kHelpInset = 14;

const char* const kHelpText =
    "Dvoklik na pitanje/zaključak → DESIGN · Prevuci plavi kružić za vezu · Klikni liniju za "
    "brisanje";

const char* const kHelpLook =
    "QLabel#boardHelp { background: rgba(255, 255, 255, 230); border: 1px solid #dfe4ec;"
    " border-radius: 10px; padding: 8px 10px; font-size: 11px; color: #687386; }";

int rounded(double v) {
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    return int(std::lround(std::clamp(v, -limit, limit)));
}

}  // namespace

BoardView::BoardView(EditorState& state, EditorHooks& ui, Shell& shell, QWidget* parent)
    : QGraphicsView(parent),
      state_(state),
      ui_(ui),
      shell_(shell),
      restSliceNanos_(kRestSliceNanos) {
    // Before anything asks assistive tools to look at the board.
    BoardAccessibility::install();
    // The cards' shadow is blurred while the rest of the window is made.
    board::makeShadowAhead();
    setObjectName(QStringLiteral("board"));
    setAccessibleName(QStringLiteral("Mreža pitanja i pravila"));
    // The surface the links are drawn on, beneath the cards.
    viewport()->setAccessibleName(QStringLiteral("Veze između blokova"));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::NoDrag);
    // Every item's bounds already leave room for its antialiased edges.
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing);

    scene_ = new QGraphicsScene(this);
    // No spatial index: items come, go and move by the thousand (a redraw after reading a file,
    // every link of a dragged card), and keeping a tree up to date costs far more than looking
    // through the items where the pointer or the painting needs them.
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_->setSceneRect(0, 0, kBoardWidth, kBoardHeight);
    setScene(scene_);
    setTransform(QTransform::fromScale(state_.zoom, state_.zoom));

    items_ = std::make_unique<BoardItems>(*scene_);
    BoardInteraction::Callbacks callbacks;
    callbacks.renderEdges = [this] {
        renderEdges();
        updateExtent();
    };
    callbacks.openDesign = [this](const std::string& id) {
        emit openDesignRequested(QString::fromStdString(id));
    };
    interaction_ =
        std::make_unique<BoardInteraction>(state_, ui_, *items_, *this, std::move(callbacks));
    items_->setInput(*interaction_);
    keyboard_ = std::make_unique<BoardKeyboard>(state_, ui_, *items_, *interaction_, *this);
    accessibility_ =
        std::make_unique<BoardAccessibility>(state_, *items_, *interaction_, *keyboard_, *this);

    // Above the viewport, letting every pointer action through to the board.
    help_ = new looks::TextLabel(QString::fromUtf8(kHelpText), this);
    help_->setObjectName(QStringLiteral("boardHelp"));
    help_->setTextFormat(Qt::PlainText);
    help_->setStyleSheet(QString::fromLatin1(kHelpLook));
    help_->setAttribute(Qt::WA_TransparentForMouseEvents);
    help_->raise();
    // Placed as the board is first shown, once its font and style are the window's.

    motionRest_ = new QTimer(this);
    motionRest_->setSingleShot(true);
    motionRest_->setInterval(kMotionRestMillis);
    connect(motionRest_, &QTimer::timeout, this, &BoardView::settle);
    restSlice_ = new QTimer(this);
    restSlice_->setSingleShot(true);
    restSlice_->setInterval(0);
    connect(restSlice_, &QTimer::timeout, this, &BoardView::paintRestSlice);
    pictureSlice_ = new QTimer(this);
    pictureSlice_->setSingleShot(true);
    pictureSlice_->setInterval(0);
    connect(pictureSlice_, &QTimer::timeout, this, &BoardView::preparePictures);
    // Dragging a scroll bar's handle moves the board as a wheel does.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::sliderMoved, this, [this] { beginMotion(); });
}

BoardView::~BoardView() {
    stopSmoothScroll();
    // The items go before the scene that holds them.
    accessibility_.reset();
    keyboard_.reset();
    interaction_.reset();
    items_.reset();
}

void BoardView::renderNodes() {
    items_->renderNodes(state_);
    updateExtent();
    showWhatIsInView();
    keyboard_->cardsRedrawn();
    accessibility_->cardsRedrawn();
}

void BoardView::renderEdges() {
    items_->renderEdges(state_);
    showWhatIsInView();
    accessibility_->linksRedrawn();
}

void BoardView::setHidingOutOfView(bool hide) {
    hideOutOfView_ = hide;
    if (hide)
        showWhatIsInView();
    else
        items_->showAll();
}

void BoardView::setQuickInMotion(bool quick) {
    quickInMotion_ = quick;
    if (quick) return;
    // Painted exactly at every frame from now on, never from a picture.
    restLayer_.drop();
    rest();
}

void BoardView::beginMotion(bool zoom) {
    if (!quickInMotion_) return;
    // A picture of the board begun or finished shows it as it was.
    restSlice_->stop();
    restLayer_.drop();
    inMotion_ = true;
    zooming_ = zoom;
    zoomed_ = zoomed_ || zoom;
    motionRest_->start();
}

void BoardView::settle() {
    if (!inMotion_) return;
    if (!restInSlices()) {
        rest();
        return;
    }
    // The quick form stays until the picture is finished.
    restLayer_.start(restKey(), frameFormat_, renderHints(),
                     [this](QPainter& p) { paintGround(p, viewport()->rect()); });
    const QList<QGraphicsItem*> found = scene_->items(
        viewArea(), Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, viewportTransform());
    restItems_.assign(found.begin(), found.end());
    restSlice_->start();
}

bool BoardView::restInSlices() {
    if (restPainting_ != RestPainting::Auto) return restPainting_ == RestPainting::InSlices;
    items_->shownLinks(shownLinks_);
    double length = 0;
    for (const BoardLink* link : shownLinks_) length += link->curveLength();
    const double ratio = viewport()->devicePixelRatioF();
    const double cost = length * state_.zoom * ratio * kNanosPerLinkPixel +
                        double(items_->shownCards()) * kNanosPerCard;
    return cost > kSlicedFromNanos;
}

board::RestLayer::Key BoardView::restKey() const {
    return {viewportTransform(), viewport()->size(), viewport()->devicePixelRatioF(),
            board::changeCount()};
}

void BoardView::paintRestSlice() {
    if (!inMotion_ || !restLayer_.started()) return;
    // Something on the board or the view changed since the picture was begun (and an item in
    // the list may be gone): it is begun again.
    if (!(restLayer_.key() == restKey())) {
        settle();
        return;
    }
    if (!restLayer_.paintSome(restItems_, viewArea(), restSliceNanos_)) {
        restSlice_->start();
        return;
    }
    restItems_.clear();
    rest();
}

void BoardView::rest() {
    motionRest_->stop();
    restSlice_->stop();
    // Half a picture is no use; the board is painted exactly at once instead.
    if (!restLayer_.done()) restLayer_.drop();
    if (!inMotion_) return;
    inMotion_ = false;
    zooming_ = false;
    // The pictures of the cards the gesture took far from the view go, and after a zoom every
    // picture of the zoom the gesture began at: the next gesture makes them at the zoom it finds.
    const bool zoomed = std::exchange(zoomed_, false);
    const QRectF around = aroundView();
    board::CardPicture::dropWhere([zoomed, around](const QGraphicsItem& card) {
        return zoomed || !card.sceneBoundingRect().intersects(around);
    });
    // What the quick drawing left is painted over exactly; then the pictures for the next
    // gesture are drawn.
    viewport()->update();
    picturesPending_ = quickInMotion_;
}

bool BoardView::preparingPictures() const { return picturesPending_ || pictureSlice_->isActive(); }

void BoardView::preparePictures() {
    if (inMotion_) {
        picturesAhead_.clear();
        return;
    }
    // Drawn small, cards take no pictures of their own.
    if (viewportTransform().m11() < board::kSmallOnScreen) {
        picturesAhead_.clear();
        return;
    }
    const double scale = viewportTransform().m11() * viewport()->devicePixelRatioF();
    // The board or the view changed since the list was taken (a card may be gone): it is taken
    // again, and the cards already pictured at this scale pass quickly.
    if (picturesAhead_.empty() || !(picturesKey_ == restKey())) {
        // The cards in view first, in their order on the board; then those around it, nearest
        // the view's middle first: the ones a zoom out or a scroll brings in soonest.
        items_->cardsWithin(aroundView(), picturesAhead_);
        const auto around = std::stable_partition(picturesAhead_.begin(), picturesAhead_.end(),
                                                  [](const BoardCard* c) { return c->scene(); });
        const QPointF middle = viewArea().center();
        const auto distance = [&](const BoardCard* c) {
            return QLineF(middle, c->sceneBoundingRect().center()).length();
        };
        std::sort(around, picturesAhead_.end(), [&](const BoardCard* a, const BoardCard* b) {
            return distance(a) < distance(b);
        });
        std::reverse(picturesAhead_.begin(), picturesAhead_.end());
        picturesKey_ = restKey();
    }
    QElapsedTimer spent;
    spent.start();
    while (!picturesAhead_.empty()) {
        BoardCard* card = picturesAhead_.back();
        // The cards around the view take half the pictures' memory at most, so that the next
        // gesture can still picture the cards it brings into view.
        if (!card->scene() &&
            board::CardPicture::heldBytes() > board::CardPicture::budgetBytes() / 2) {
            picturesAhead_.clear();
            return;
        }
        picturesAhead_.pop_back();
        if (!card->preparePicture(scale)) {
            // The pictures' memory is spent.
            picturesAhead_.clear();
            return;
        }
        if (spent.nsecsElapsed() > restSliceNanos_) break;
    }
    if (!picturesAhead_.empty()) pictureSlice_->start();
}

bool BoardView::quickPaintFor(const QWidget* widget) {
    if (!widget) return false;
    const auto* view = qobject_cast<const BoardView*>(widget->parentWidget());
    return view && view->inMotion_ && view->viewport() == widget;
}

bool BoardView::zoomingIn(const QWidget* widget) {
    if (!quickPaintFor(widget)) return false;
    return static_cast<const BoardView*>(widget->parentWidget())->zooming_;
}

void BoardView::showWhatIsInView() {
    if (holdShownArea_ || !hideOutOfView_ || !isVisible()) return;
    // A pixel more on every side for the antialiased edges.
    const double margin = 2 / std::max(state_.zoom, kMinZoom);
    const QRectF area = viewArea();
    items_->showOnly(area.adjusted(-margin, -margin, margin, margin));
}

QRectF BoardView::viewArea() const { return mapToScene(viewport()->rect()).boundingRect(); }

QRectF BoardView::aroundView() const {
    const QRectF view = viewArea();
    QRectF around(QPointF(), view.size() * 2);
    around.moveCenter(view.center());
    // Zoomed out by the board's edge, the view stays on the board and grows away from the edge.
    const QRectF board = scene_->sceneRect();
    if (around.width() <= board.width())
        around.moveLeft(std::clamp(around.left(), board.left(), board.right() - around.width()));
    if (around.height() <= board.height())
        around.moveTop(std::clamp(around.top(), board.top(), board.bottom() - around.height()));
    return around;
}

void BoardView::renderSelection() {
    keyboard_->markSelection();
    accessibility_->selectionRedrawn();
}

void BoardView::scheduleRenderEdges() {
    if (edgesPending_) return;
    edgesPending_ = true;
    // A zero timer runs after the layout requests already posted, so the cards have their
    // final sizes by then.
    QTimer::singleShot(0, this, [this] {
        edgesPending_ = false;
        renderEdges();
    });
}

void BoardView::updateExtent() {
    double left = 0, top = 0, right = kBoardWidth, bottom = kBoardHeight;
    const QRectF cards = items_->cardsExtent();
    if (!cards.isNull()) {
        if (cards.left() < 0) left = cards.left() - kExtentMargin;
        if (cards.top() < 0) top = cards.top() - kExtentMargin;
        if (cards.right() > kBoardWidth) right = cards.right() + kExtentMargin;
        if (cards.bottom() > kBoardHeight) bottom = cards.bottom() + kExtentMargin;
    }
    const QRectF extent(left, top, right - left, bottom - top);
    if (extent != scene_->sceneRect()) scene_->setSceneRect(extent);
}

ScrollOffsets BoardView::scrollOffsets() const {
    return {double(horizontalScrollBar()->value()), double(verticalScrollBar()->value())};
}

void BoardView::setZoom(double value, bool preserveCenter) {
    const double z = roundZoom(value);
    const double old = state_.zoom > 0 ? state_.zoom : 1;
    const ScrollOffsets before = scrollOffsets();
    const QSize view = viewport()->size();
    stopSmoothScroll();

    state_.zoom = z;
    holdShownArea_ = true;
    setTransform(QTransform::fromScale(z, z));
    if (preserveCenter) {
        const ScrollOffsets after = centredScroll(
            before, old, z, view.width(), view.height(),
            {double(horizontalScrollBar()->minimum()), double(verticalScrollBar()->minimum())});
        horizontalScrollBar()->setValue(rounded(after.left));
        verticalScrollBar()->setValue(rounded(after.top));
    }
    holdShownArea_ = false;
    showWhatIsInView();
    emit zoomChanged();
}

QString BoardView::zoomLabelText() const {
    return QStringLiteral("%1%").arg(std::lround(state_.zoom * 100));
}

void BoardView::fitAll() {
    stopSmoothScroll();
    if (state_.nodes.empty()) {
        setZoom(1, false);
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        return;
    }
    // The scroll bars keep the offsets within their range; it starts at 0 unless cards lie
    // left of or above the board.
    constexpr double unlimited = -std::numeric_limits<double>::infinity();
    const Fit fit = fitInViewport([&](QSize view) {
        return fitToBlocks(state_.nodes, view.width(), view.height(), {unlimited, unlimited});
    });
    setZoom(fit.zoom, false);
    holdShownArea_ = true;
    horizontalScrollBar()->setValue(rounded(fit.scroll.left));
    verticalScrollBar()->setValue(rounded(fit.scroll.top));
    holdShownArea_ = false;
    showWhatIsInView();
}

Fit BoardView::fitInViewport(const std::function<Fit(QSize)>& fitTo) const {
    // The fit is made for the viewport the fitted board will have: with a scroll bar only where
    // the board at the fitted zoom needs one, whatever bars the board shows now. Tried from the
    // roomiest viewport down, the first one whose bars match its fit is the one.
    const QSize room = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRectF board = sceneRect();
    const bool asNeededH = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    const bool asNeededV = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    Fit fit{};
    for (const auto& [barH, barV] : {std::pair{false, false}, std::pair{false, true},
                                     std::pair{true, false}, std::pair{true, true}}) {
        if ((barH && !asNeededH) || (barV && !asNeededV)) continue;
        const QSize view(room.width() - (barV ? bar : 0), room.height() - (barH ? bar : 0));
        fit = fitTo(view);
        // The bars the view shows at that zoom, as it decides them.
        const double z = roundZoom(fit.zoom);
        bool needH = asNeededH && board.width() * z > room.width();
        bool needV = asNeededV && board.height() * z > room.height();
        if (needH && asNeededV && board.height() * z > room.height() - bar) needV = true;
        if (needV && asNeededH && board.width() * z > room.width() - bar) needH = true;
        if (needH == barH && needV == barV) break;
    }
    return fit;
}

void BoardView::autoArrange() {
    if (!autoArrangeBlocks(state_)) {
        ui_.showStatus("Nema blokova za raspoređivanje.");
        return;
    }
    ui_.render();
    // After the links the redraw scheduled for the next frame: the cards stand in their new
    // places by then.
    QTimer::singleShot(0, this, [this] {
        ui_.fitAll();
        ui_.showStatus("Blokovi su automatski raspoređeni.");
    });
}

void BoardView::scrollSmoothlyTo(double left, double top) {
    stopSmoothScroll();
    auto* group = new QParallelAnimationGroup(this);
    const std::pair<QScrollBar*, double> targets[] = {{horizontalScrollBar(), left},
                                                      {verticalScrollBar(), top}};
    for (const auto& [bar, to] : targets) {
        auto* a = new QPropertyAnimation(bar, "value", group);
        a->setDuration(kSmoothScrollMillis);
        a->setEasingCurve(QEasingCurve::OutCubic);
        // The viewport stops at its far edges, as ordinary scrolling does.
        a->setEndValue(std::clamp(rounded(to), bar->minimum(), bar->maximum()));
        group->addAnimation(a);
    }
    smoothScroll_ = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void BoardView::stopSmoothScroll() {
    if (smoothScroll_) smoothScroll_->stop();
}

void BoardView::paintEvent(QPaintEvent* e) {
    if (inMotion_) board::CardPicture::newFrame();
    if (!inMotion_ && std::exchange(picturesPending_, false)) {
        picturesAhead_.clear();
        pictureSlice_->start();
    }
    if (!inMotion_ && restLayer_.done()) {
        if (restLayer_.readyFor(restKey())) {
            QPainter p(viewport());
            // Painted at another scale (a picture of the board made at two device pixels to a
            // pixel), the board paints as it is.
            if (p.paintEngine()->paintDevice()->devicePixelRatio() == restLayer_.key().ratio) {
                restLayer_.layDown(p);
                return;
            }
        } else {
            // Something changed since (a card under the pointer, a link selected): the board
            // paints as it is from now on, where it changed and everywhere else.
            restLayer_.drop();
        }
    }
    QGraphicsView::paintEvent(e);
}

void BoardView::drawBackground(QPainter* painter, const QRectF& rect) {
    // Rendered elsewhere (a picture of the board), the links draw their own lines.
    const bool ownFrame = painter->device() == viewport();
    const QPaintDevice* target = painter->paintEngine()->paintDevice();
    if (ownFrame && target->devType() == QInternal::Image)
        frameFormat_ = static_cast<const QImage*>(target)->format();
    paintGround(*painter, painter->worldTransform().mapRect(rect).toAlignedRect());
    if (inMotion_ && ownFrame) drawQuickLines(*painter, rect);
}

void BoardView::paintGround(QPainter& p, const QRect& exposed) {
    const qreal ratio = viewport()->devicePixelRatioF();
    if (ratio != dotsRatio_) {
        dots_ = board::dotBrush(ratio);
        dotsRatio_ = ratio;
    }
    // The dots belong to the view: drawn in its own pixels from its top-left corner.
    p.save();
    p.resetTransform();
    p.setBrushOrigin(0, 0);
    board::fillGround(p, exposed.intersected(viewport()->rect()), dots_);
    p.restore();
}

void BoardView::drawQuickLines(QPainter& p, const QRectF& rect) {
    // The lines are placed in the viewport's own device pixels, wherever on the device the
    // frame goes: a part of it painted again sets the very pixels the whole frame does.
    QPaintEngine* engine = p.paintEngine();
    const qreal ratio = engine->paintDevice()->devicePixelRatio();
    const QTransform toPixels = p.worldTransform() * QTransform::fromScale(ratio, ratio);
    const QPoint shift = (p.deviceTransform().map(QPointF()) - toPixels.map(QPointF())).toPoint();
    const QRect pixels = QRectF(QPointF(), QSizeF(viewport()->size()) * ratio).toAlignedRect();
    const QRect area = toPixels.mapRect(rect).toAlignedRect().intersected(pixels);
    const double scale = std::hypot(toPixels.m11(), toPixels.m12());
    items_->shownLinks(shownLinks_);
    pieces_.clear();
    pieceLooks_.clear();
    for (const BoardLink* link : shownLinks_) {
        const size_t before = pieces_.size();
        link->quickPieces(scale, rect, pieces_);
        pieceLooks_.insert(pieceLooks_.end(), pieces_.size() - before,
                           {link->lineColour().rgba(), link->lineWidth() * scale});
    }
    for (QLineF& piece : pieces_) piece = toPixels.map(piece);
    const auto drawPieces = [&] {
        for (size_t i = 0; i < pieces_.size(); ++i)
            lineLayer_.draw(pieces_[i], pieceLooks_[i].colour, pieceLooks_[i].width);
    };
    lineLayer_.setGround(board::kBackground.rgb());
    // Painted into an image (the window's own pixels, or a picture of the viewport), the lines
    // go straight into it, within each part of it being painted; elsewhere, and where those
    // parts are many, into a layer laid over them.
    QImage* target = quickLinesIntoImage_ && engine->type() == QPaintEngine::Raster &&
                             engine->paintDevice()->devType() == QInternal::Image &&
                             !p.hasClipping() && p.opacity() == 1
                         ? static_cast<QImage*>(engine->paintDevice())
                         : nullptr;
    if (target && !board::LineLayer::canDrawOn(*target)) target = nullptr;
    const QRegion clip = engine->systemClip();
    constexpr int kManyParts = 8;
    if (target && clip.rectCount() <= kManyParts) {
        const QRegion parts = clip.isEmpty() ? QRegion(target->rect()) : clip;
        for (const QRect& part : parts) {
            lineLayer_.beginOn(*target, shift, part.translated(-shift).intersected(area));
            drawPieces();
        }
        return;
    }
    lineLayer_.begin(area);
    drawPieces();
    lineLayer_.paintOnto(p, shift);
}

void BoardView::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    // Scrolling moves the drawn pixels; the dots must stay where they are.
    viewport()->update();
    showWhatIsInView();
}

void BoardView::wheelEvent(QWheelEvent* e) {
    stopSmoothScroll();
    const bool zoom = e->modifiers() & Qt::ControlModifier;
    beginMotion(zoom);
    if (!zoom) {
        QGraphicsView::wheelEvent(e);
        return;
    }
    // A turn upwards zooms in; downwards, or with no vertical amount, out. Nothing scrolls.
    setZoom(state_.zoom + (e->angleDelta().y() > 0 ? kZoomStep : -kZoomStep));
    e->accept();
}

void BoardView::mousePressEvent(QMouseEvent* e) {
    pressOnEmptyBoard_ =
        e->button() == Qt::LeftButton && itemAt(e->position().toPoint()) == nullptr;
    QGraphicsView::mousePressEvent(e);
    // The press on empty board is the board's own: its release makes the click.
    if (pressOnEmptyBoard_) e->accept();
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
    QGraphicsView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !pressOnEmptyBoard_) return;
    pressOnEmptyBoard_ = false;
    // A click on empty board clears the link selection; the block selection stays.
    clearSelectedEdge(state_, ui_);
}

void BoardView::mouseMoveEvent(QMouseEvent* e) {
    // A card or a link from a handle dragged: the item holding the pointer moves things.
    if ((e->buttons() & Qt::LeftButton) && scene_->mouseGrabberItem()) beginMotion();
    QGraphicsView::mouseMoveEvent(e);
}

void BoardView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    placeHelpLine();
    showWhatIsInView();
}

void BoardView::showEvent(QShowEvent* e) {
    QGraphicsView::showEvent(e);
    if (!helpOneLine_.isValid()) placeHelpLine();
    showWhatIsInView();
}

void BoardView::placeHelpLine() {
    // One line where the view is wide enough, else wrapped to the view's width. The one-line
    // size is measured once: the label measures itself afresh whenever its wrapping is switched,
    // and the view is resized at every change of the panels beside it.
    if (!helpOneLine_.isValid()) {
        help_->setWordWrap(false);
        helpOneLine_ = help_->sizeHint();
    }
    const int room = std::max(0, viewport()->width() - 2 * kHelpInset);
    const bool wrap = helpOneLine_.width() > room;
    if (help_->wordWrap() != wrap) help_->setWordWrap(wrap);
    help_->resize(wrap ? QSize(room, help_->heightForWidth(room)) : helpOneLine_);
    help_->move(kHelpInset, kHelpInset);
}

void BoardView::changeEvent(QEvent* e) {
    QGraphicsView::changeEvent(e);
    if (help_ && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)) {
        // Measured afresh; a hidden board waits until it is shown.
        helpOneLine_ = QSize();
        if (isVisible()) placeHelpLine();
    }
}

}  // namespace kvarelo
