/*
 * Turns pointer events into edits of the editor state, followed by a small update of the drawn
 * items or a full render. A card drag lives in drag_ from press to release or cancel: each move
 * writes the block's position and shifts only its card and links, and the full render comes at the
 * end. A connection drag lives in the editor state instead, where a redraw of the cards finds it
 * too. Moves that come without their press do nothing.
 */
#include "ui/build/board/board_interaction.h"

#include <QObject>
#include <QTimer>
#include <string_view>
#include <unordered_set>

#include "model/editing.h"
#include "model/queries.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_link.h"

namespace kvarelo {

BoardInteraction::BoardInteraction(EditorState& state, EditorHooks& ui, BoardItems& items,
                                   QObject& context, Callbacks callbacks)
    : state_(state), ui_(ui), items_(items), context_(context), callbacks_(std::move(callbacks)) {}

// Card drag.

void BoardInteraction::headerPressed(BoardCard& card, QPointF pointer) {
    // The grip is the pointer's offset from the card's corner: a card at (100, 40) pressed at
    // (130, 50) gives (30, 10).
    const QPointF corner = card.pos();
    drag_ = CardDrag{card.nodeId(), {pointer.x() - corner.x(), pointer.y() - corner.y()}, {},
                     state_.rules.size(), false};
    // The views point into the rules' own strings, so the list must not change during this loop.
    std::unordered_set<std::string_view> ids;
    ids.reserve(state_.rules.size());
    for (size_t i = 0; i < state_.rules.size(); ++i) {
        const FlowRule& r = state_.rules[i];
        // A redraw of link ends finds its link by id, so with a repeated id it would reach the
        // first one only.
        if (!ids.insert(r.id).second) drag_->sharedLinkIds = true;
        if (r.from == drag_->nodeId || r.to == drag_->nodeId) drag_->links.emplace_back(i, r.id);
    }
    // Selected at once; the redraw waits for the release.
    state_.selectedNodeId = card.nodeId();
}

void BoardInteraction::headerDragged(QPointF pointer) {
    if (!drag_) return;
    // Looked up afresh at each move, since the block or its card may have gone since the press.
    Node* node = findNode(state_, drag_->nodeId);
    BoardCard* card = items_.card(drag_->nodeId);
    if (!node || !card) return;
    const BoardPoint corner = draggedCardCorner({pointer.x(), pointer.y()}, drag_->grip);
    node->x = corner.x;
    node->y = corner.y;
    items_.moveCard(*card, corner);
    if (drag_->sharedLinkIds || !linksUnchanged()) {
        callbacks_.renderEdges();
        return;
    }
    for (const auto& [index, ruleId] : drag_->links) items_.redrawLinkEnds(state_.rules[index]);
}

bool BoardInteraction::linksUnchanged() const {
    // Equal sizes keep the remembered indexes in range for the loop below. Needs a drag under way.
    if (state_.rules.size() != drag_->linkCount) return false;
    for (const auto& [index, ruleId] : drag_->links)
        if (state_.rules[index].id != ruleId) return false;
    return true;
}

void BoardInteraction::headerReleased(const std::string& nodeId) {
    // Ended before the render, so that cardDragUnderway() is already false while everything is
    // redrawn.
    drag_.reset();
    // The release is followed by the click on the card: it selects the block and redraws
    // everything, the block editor with it.
    cardClicked(nodeId);
}

void BoardInteraction::headerCancelled(const std::string& nodeId) {
    drag_.reset();
    // The pointer may be taken while the scene is changing (a card taken off it): the redraw
    // waits until that has ended.
    QTimer::singleShot(0, &context_, [this, nodeId] {
        // By now the block may be gone: the selection then stays as it is, and the board is still
        // redrawn.
        if (findNode(state_, nodeId)) state_.selectedNodeId = nodeId;
        ui_.render();
    });
}

// Clicks.

void BoardInteraction::cardClicked(const std::string& nodeId) {
    state_.selectedNodeId = nodeId;
    ui_.render();
}

void BoardInteraction::cardDoubleClicked(const std::string& nodeId) {
    const Node* node = findNode(state_, nodeId);
    if (node && isScreen(*node) && callbacks_.openDesign) callbacks_.openDesign(nodeId);
}

void BoardInteraction::deleteClicked(const std::string& nodeId) { removeNode(state_, ui_, nodeId); }

void BoardInteraction::linkClicked(const std::string& ruleId) { selectEdge(state_, ui_, ruleId); }

// Connection drag.

std::optional<size_t> BoardInteraction::dropTargetAt(BoardPoint p,
                                                     const std::string& sourceId) const {
    return findDropTarget(state_.nodes, p, sourceId, [&](size_t i) -> std::optional<BoardRect> {
        const BoardCard* card = items_.cardAt(i);
        // Cards are in the order of the last redraw; if the node list has shifted since, the card
        // at this index may belong to another block.
        if (!card || card->nodeId() != state_.nodes[i].id) return std::nullopt;
        return card->boardRect();
    });
}

void BoardInteraction::handlePressed(BoardCard& card) {
    const BoardPoint start = card.centreRight();
    // The empty target id means that no card is under the pointer yet.
    state_.connectionDrag = ConnectionDrag{card.nodeId(), start.x, start.y, std::string()};
    card.setMarks(card.selected(), ConnectionMark::Source);
}

void BoardInteraction::handleDragged(QPointF pointer) {
    if (!state_.connectionDrag) return;
    ConnectionDrag& drag = *state_.connectionDrag;
    const BoardPoint p{pointer.x(), pointer.y()};
    TempLink& temp = items_.tempLink();
    temp.setEnds({drag.startX, drag.startY}, p);
    temp.show();

    const std::optional<size_t> target = dropTargetAt(p, drag.sourceId);
    const std::string targetId = target ? state_.nodes[*target].id : std::string();
    // Marks change only when the pointer enters another card or leaves one, not at each move.
    if (targetId == drag.targetId) return;
    if (BoardCard* old = items_.card(drag.targetId); old && old->mark() == ConnectionMark::Target)
        old->setMarks(old->selected(), ConnectionMark::None);
    drag.targetId = targetId;
    if (target)
        if (BoardCard* card = items_.cardAt(*target))
            card->setMarks(card->selected(), ConnectionMark::Target);
}

void BoardInteraction::handleReleased(QPointF pointer) {
    // Copied first, because ending the drag clears the state that holds the source and the last
    // target.
    const std::optional<ConnectionDrag> taken = state_.connectionDrag;
    endConnectionDrag();
    if (!taken) return;
    std::string target;
    // The card under the release point wins; with none there, the target marked by the last move
    // is used.
    if (const auto at = dropTargetAt({pointer.x(), pointer.y()}, taken->sourceId))
        target = state_.nodes[*at].id;
    else
        target = taken->targetId;
    if (!target.empty()) createConnectionByDrag(state_, ui_, taken->sourceId, target);
}

void BoardInteraction::handleCancelled() { endConnectionDrag(); }

void BoardInteraction::endConnectionDrag() {
    state_.connectionDrag.reset();
    items_.tempLink().hide();
    clearConnectionHighlights();
}

void BoardInteraction::clearConnectionHighlights() {
    // Goes through the cards by position rather than by id, so blocks that share an id are cleared
    // too. Each card keeps its selection.
    for (size_t i = 0; i < state_.nodes.size(); ++i)
        if (BoardCard* card = items_.cardAt(i); card && card->mark() != ConnectionMark::None)
            card->setMarks(card->selected(), ConnectionMark::None);
}

}  // namespace kvarelo
