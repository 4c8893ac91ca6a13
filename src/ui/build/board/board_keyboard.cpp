#include "ui/build/board/board_keyboard.h"

#include <QFocusEvent>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "model/editing.h"
#include "model/queries.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_changes.h"
#include "ui/build/board/board_interaction.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_view.h"
#include "ui/looks/focus_glow.h"

namespace kvarelo {
namespace {

// The focus mark: a dashed accent ring standing off the card, well clear of the selection's
// soft outline that lies against the border.
constexpr double kMarkGap = 6;
constexpr double kMarkWidth = 2;
// How far from the viewport's edges a card brought into view comes to rest, in screen pixels.
constexpr double kViewMargin = 24;

}  // namespace

// Drawn over its card, whose child it is, so that it moves with the card while dragged. It
// takes no pointer actions.
class CursorMark : public QGraphicsItem {
public:
    CursorMark() {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        hide();
    }
    ~CursorMark() override { board::countChange(); }
    void setCardHeight(double height) {
        if (height == height_) return;
        prepareGeometryChange();
        board::countChange();
        height_ = height;
    }
    QRectF boundingRect() const override {
        const double reach = kMarkGap + kMarkWidth;
        return QRectF(-reach, -reach, kCardWidth + 2 * reach, height_ + 2 * reach);
    }
    QPainterPath shape() const override { return QPainterPath(); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setRenderHint(QPainter::Antialiasing);
        QPen pen(board::kAccent, kMarkWidth);
        pen.setDashPattern({3, 2});
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        const double out = kMarkGap + kMarkWidth / 2;
        p->drawRoundedRect(QRectF(-out, -out, kCardWidth + 2 * out, height_ + 2 * out),
                           board::kCardRadius + out, board::kCardRadius + out);
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
        board::countChange(change);
        return QGraphicsItem::itemChange(change, value);
    }

private:
    double height_ = 0;
};

std::optional<size_t> cardInDirection(
    size_t count, size_t from, BoardDirection direction,
    const std::function<std::optional<BoardRect>(size_t)>& cardOf) {
    const std::optional<BoardRect> origin = cardOf(from);
    if (!origin) return std::nullopt;
    const double x0 = origin->x + origin->width / 2;
    const double y0 = origin->y + origin->height / 2;
    const bool horizontal = direction == BoardDirection::Left || direction == BoardDirection::Right;
    const bool forward = direction == BoardDirection::Right || direction == BoardDirection::Down;
    std::optional<size_t> best;
    double bestScore = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i == from) continue;
        const std::optional<BoardRect> r = cardOf(i);
        if (!r) continue;
        const double dx = r->x + r->width / 2 - x0;
        const double dy = r->y + r->height / 2 - y0;
        double along = horizontal ? dx : dy;
        const double across = std::abs(horizontal ? dy : dx);
        if (!forward) along = -along;
        // Within the quarter of the plane that lies that way: a card level with this one and
        // a little higher is to its right, not above it.
        if (along < 0 || across > along) continue;
        // Beside the card, neither before nor beyond it; a card on the very same spot lies
        // beyond it when it comes later in the list (and before it when earlier), so that
        // stacked cards can all be reached.
        if (along == 0 && (across != 0 || (forward ? i < from : i > from))) continue;
        const double score = along + 2 * across;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::vector<size_t> cardLinkWalk(const EditorState& s, const std::string& nodeId,
                                 const std::function<bool(const std::string&)>& drawn) {
    std::vector<size_t> walk;
    if (nodeId.empty()) return walk;
    const auto shown = [&](const FlowRule& r) { return drawn(r.from) && drawn(r.to); };
    for (size_t i = 0; i < s.rules.size(); ++i)
        if (s.rules[i].from == nodeId && shown(s.rules[i])) walk.push_back(i);
    for (size_t i = 0; i < s.rules.size(); ++i)
        if (s.rules[i].to == nodeId && s.rules[i].from != nodeId && shown(s.rules[i]))
            walk.push_back(i);
    return walk;
}

BoardKeyboard::BoardKeyboard(EditorState& state, EditorHooks& ui, BoardItems& items,
                             BoardInteraction& interaction, BoardView& view)
    : state_(state),
      ui_(ui),
      items_(items),
      interaction_(interaction),
      view_(view),
      mark_(new CursorMark) {
    view_.installEventFilter(this);
    view_.viewport()->installEventFilter(this);
    glow_ = new InsetFocusGlow(&view_);
}

BoardKeyboard::~BoardKeyboard() {
    view_.removeEventFilter(this);
    view_.viewport()->removeEventFilter(this);
    // The mark may be a card's child: it leaves the card before it goes.
    if (mark_->parentItem()) mark_->setParentItem(nullptr);
    if (mark_->scene()) mark_->scene()->removeItem(mark_);
    delete mark_;
    delete glow_.data();
}

bool BoardKeyboard::eventFilter(QObject* watched, QEvent* e) {
    if (watched == view_.viewport()) {
        // The pointer at work on the board: the keyboard's marks step aside.
        if (e->type() == QEvent::MouseButtonPress && keyboardMode_) {
            keyboardMode_ = false;
            updateMark();
        }
        return false;
    }
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(e);
            return keyPressed(key->key(), key->modifiers());
        }
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason)
                keyboardMode_ = true;
            else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                     reason != Qt::OtherFocusReason)
                keyboardMode_ = false;
            leftForDesign_ = false;
            ensureCursor();
            updateMark();
            emit focusEntered();
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                keyboardMode_ = false;
            updateMark();
            break;
        }
        default:
            break;
    }
    return false;
}

bool BoardKeyboard::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    // A drag holds the pointer; the keys wait until it has ended.
    if (interaction_.cardDragUnderway() || state_.connectionDrag) return false;
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (key) {
            case Qt::Key_Left:
                moveCursor(BoardDirection::Left);
                return true;
            case Qt::Key_Right:
                moveCursor(BoardDirection::Right);
                return true;
            case Qt::Key_Up:
                moveCursor(BoardDirection::Up);
                return true;
            case Qt::Key_Down:
                moveCursor(BoardDirection::Down);
                return true;
            case Qt::Key_Home:
            case Qt::Key_End: {
                ensureCursor();
                std::optional<size_t> to;
                for (size_t n = 0; n < state_.nodes.size(); ++n) {
                    const size_t i = key == Qt::Key_Home ? n : state_.nodes.size() - 1 - n;
                    if (drawnCard(i)) {
                        to = i;
                        break;
                    }
                }
                if (to) goTo(*to);
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
                openDesign();
                return true;
            default:
                return false;
        }
    }
    if (mods == Qt::ControlModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        walkLinks(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return false;
}

std::optional<BoardRect> BoardKeyboard::drawnCard(size_t index) const {
    // The cards as last drawn stand for the node list they were drawn from; their places are
    // read from one list then, without visiting each card.
    if (items_.orderedCount() == state_.nodes.size()) return items_.cardRectAt(index);
    const BoardCard* card = items_.cardAt(index);
    if (!card || index >= state_.nodes.size() || card->nodeId() != state_.nodes[index].id)
        return std::nullopt;
    return card->boardRect();
}

std::optional<size_t> BoardKeyboard::cursorIndex() const {
    if (cursorId_.empty()) return std::nullopt;
    // The first card of the id stands at its block's place in the node list.
    if (const BoardCard* card = items_.card(cursorId_)) {
        const size_t i = card->slot();
        if (i < state_.nodes.size() && items_.cardAt(i) == card &&
            state_.nodes[i].id == cursorId_)
            return i;
    }
    for (size_t i = 0; i < state_.nodes.size(); ++i)
        if (state_.nodes[i].id == cursorId_ && drawnCard(i)) return i;
    return std::nullopt;
}

void BoardKeyboard::ensureCursor() {
    const std::string& selected = state_.selectedNodeId;
    // A selection made by other means since the cursor last moved is where it stands now.
    if (!selected.empty() && selected != selectedAtMove_ && items_.card(selected)) {
        cursorId_ = selected;
        selectedAtMove_ = selected;
    }
    if (cursorIndex()) return;
    cursorId_.clear();
    if (!selected.empty() && items_.card(selected)) {
        cursorId_ = selected;
        return;
    }
    for (size_t i = 0; i < state_.nodes.size(); ++i)
        if (drawnCard(i)) {
            cursorId_ = state_.nodes[i].id;
            return;
        }
}

void BoardKeyboard::moveCursor(BoardDirection direction) {
    ensureCursor();
    const std::optional<size_t> from = cursorIndex();
    if (!from) return;
    const std::optional<size_t> to = cardInDirection(state_.nodes.size(), *from, direction,
                                                     [this](size_t i) { return drawnCard(i); });
    if (to)
        goTo(*to);
    else
        updateMark();  // the keyboard is in use: the mark shows even where the cursor stays
}

void BoardKeyboard::moveCursorTo(const std::string& nodeId) {
    for (size_t i = 0; i < state_.nodes.size(); ++i)
        if (state_.nodes[i].id == nodeId && drawnCard(i)) {
            keyboardMode_ = true;
            if (!view_.hasFocus()) view_.setFocus(Qt::OtherFocusReason);
            goTo(i);
            return;
        }
}

void BoardKeyboard::goTo(size_t index) {
    keyboardMode_ = true;
    const std::string id = state_.nodes[index].id;
    cursorId_ = id;
    // Selected as a click on the card selects it.
    selectNode(state_, ui_, id);
    selectedAtMove_ = state_.selectedNodeId;
    updateMark();
    if (const BoardCard* card = items_.card(id)) bringIntoView(*card);
    emit cursorChanged();
}

void BoardKeyboard::walkLinks(int step) {
    keyboardMode_ = true;
    ensureCursor();
    updateMark();
    const std::vector<size_t> walk = cardLinkWalk(
        state_, cursorId_, [this](const std::string& id) { return items_.card(id) != nullptr; });
    if (walk.empty()) return;
    std::optional<size_t> at;
    for (size_t k = 0; k < walk.size(); ++k)
        if (!state_.selectedRuleId.empty() && state_.rules[walk[k]].id == state_.selectedRuleId) {
            at = k;
            break;
        }
    size_t next = 0;
    if (!at)
        next = step > 0 ? 0 : walk.size() - 1;
    else if (step > 0 && *at + 1 < walk.size())
        next = *at + 1;
    else if (step < 0 && *at > 0)
        next = *at - 1;
    else
        return;  // the walk ends at either end
    const std::string ruleId = state_.rules[walk[next]].id;
    // Selected as a click on its curve selects it.
    interaction_.linkClicked(ruleId);
    emit linkChosen(QString::fromStdString(ruleId));
}

void BoardKeyboard::openDesign() {
    keyboardMode_ = true;
    ensureCursor();
    updateMark();
    const Node* node = findNode(state_, cursorId_);
    // An offered answer has no screen: Enter does nothing there.
    if (!node || !isScreen(*node)) return;
    const std::string id = node->id;
    // A double-click's two clicks select the card before it opens.
    if (state_.selectedNodeId != id) {
        selectNode(state_, ui_, id);
        selectedAtMove_ = state_.selectedNodeId;
    }
    interaction_.cardDoubleClicked(id);
    leftForDesign_ = state_.mode == Mode::Design;
}

void BoardKeyboard::takeFocusBack() {
    if (leftForDesign_) keyboardMode_ = true;
    // Given for no reason of its own, the focus leaves the keyboard's use as it was.
    view_.setFocus(Qt::OtherFocusReason);
    ensureCursor();
    updateMark();
}

void BoardKeyboard::bringIntoView(const BoardCard& card) {
    const BoardRect r = card.boardRect();
    const QRectF onScreen = view_.mapFromScene(QRectF(r.x, r.y, r.width, r.height)).boundingRect();
    const QRectF room = QRectF(view_.viewport()->rect());
    const auto shift = [](double low, double high, double roomLow, double roomHigh) {
        // The card's start edge wins where the card is larger than the room.
        if (low < roomLow + kViewMargin) return low - roomLow - kViewMargin;
        if (high > roomHigh - kViewMargin)
            return std::min(high - roomHigh + kViewMargin, low - roomLow - kViewMargin);
        return 0.0;
    };
    const double dx = shift(onScreen.left(), onScreen.right(), room.left(), room.right());
    const double dy = shift(onScreen.top(), onScreen.bottom(), room.top(), room.bottom());
    if (dx == 0 && dy == 0) return;
    view_.scrollSmoothlyTo(view_.horizontalScrollBar()->value() + dx,
                           view_.verticalScrollBar()->value() + dy);
}

void BoardKeyboard::cardsRedrawn() {
    // A redraw of the cards marks the selected block's cards and no others.
    markedId_ = state_.selectedNodeId;
    updateMark();
}

void BoardKeyboard::markSelection() {
    const std::string& selected = state_.selectedNodeId;
    if (selected == markedId_) return;
    // Only the cards of the block marked before and of the one selected now change.
    for (BoardCard* card : items_.cardsOf(markedId_))
        if (card->selected()) card->setMarks(false, card->mark());
    if (!selected.empty())
        for (BoardCard* card : items_.cardsOf(selected))
            if (!card->selected()) card->setMarks(true, card->mark());
    markedId_ = selected;
}

void BoardKeyboard::updateMark() {
    markShown_ = keyboardMode_ && view_.hasFocus();
    if (glow_) glow_->setVisible(markShown_);
    // The mark stays with the cursor's card, hidden or not, and leaves a card that is gone
    // before the card is deleted.
    BoardCard* card = items_.card(cursorId_);
    if (!card) {
        mark_->hide();
        if (mark_->parentItem()) mark_->setParentItem(nullptr);
        if (mark_->scene()) mark_->scene()->removeItem(mark_);
        return;
    }
    if (mark_->parentItem() != card) mark_->setParentItem(card);
    static_cast<CursorMark*>(mark_)->setCardHeight(card->height());
    mark_->setVisible(markShown_);
}

}  // namespace kvarelo
