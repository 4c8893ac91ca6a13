// What the pointer does on the board: selecting a block by clicking its card, moving a card by
// its header, removing a block with its "×", opening a screen in DESIGN by a double-click,
// drawing a link from a card's handle onto another card, and selecting a link by clicking it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/board_geometry.h"
#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/build/board/board_input.h"

class QObject;

namespace kvarelo {

class BoardItems;

class BoardInteraction : public BoardInput {
public:
    struct Callbacks {
        // Redraws the links of the board alone.
        std::function<void()> renderEdges;
        // A double-click on a screen's card: open that screen in DESIGN.
        std::function<void(const std::string&)> openDesign;
    };
    // `context` carries work left for after the current event.
    BoardInteraction(EditorState& state, EditorHooks& ui, BoardItems& items, QObject& context,
                     Callbacks callbacks);

    bool cardDragUnderway() const { return drag_.has_value(); }
    // The block under a pointer position for a link from sourceId, as a drop would find it.
    std::optional<size_t> dropTargetAt(BoardPoint p, const std::string& sourceId) const;

    void headerPressed(BoardCard& card, QPointF pointer) override;
    void headerDragged(QPointF pointer) override;
    void headerReleased(const std::string& nodeId) override;
    void headerCancelled(const std::string& nodeId) override;
    void cardClicked(const std::string& nodeId) override;
    void cardDoubleClicked(const std::string& nodeId) override;
    void deleteClicked(const std::string& nodeId) override;
    void handlePressed(BoardCard& card) override;
    void handleDragged(QPointF pointer) override;
    void handleReleased(QPointF pointer) override;
    void handleCancelled() override;
    void linkClicked(const std::string& ruleId) override;

private:
    void clearConnectionHighlights();
    void endConnectionDrag();

    EditorState& state_;
    EditorHooks& ui_;
    BoardItems& items_;
    QObject& context_;
    Callbacks callbacks_;

    // A card drag under way: the block and where on its card it was gripped, in board pixels.
    struct CardDrag {
        std::string nodeId;
        BoardPoint grip;
        // The flow links that start or end at the block, by place and id in the link list as
        // it was when the drag began: only their ends move with the card.
        std::vector<std::pair<size_t, std::string>> links;
        size_t linkCount = 0;
        // Two links share an id: the links are all redrawn at each move.
        bool sharedLinkIds = false;
    };
    // Whether the link list is still the one the drag began with.
    bool linksUnchanged() const;
    std::optional<CardDrag> drag_;
};

}  // namespace kvarelo
