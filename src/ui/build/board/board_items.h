// The cards and links on the board's scene, kept by id from one redraw to the next: a redraw
// shows exactly what a rebuild from the state would, but changes only the items whose content
// differs, adds the new ones and takes away the gone ones.
//
// Once the view says what it shows (showOnly), the items that paint nothing there are taken off
// the scene and kept here: the scene looks through every item it holds for each frame (what to
// repaint, what to paint, what lies under the pointer), so it holds only what is in view, and a
// frame costs what is in view, not what the document holds.
#pragma once

#include <QRectF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/board_geometry.h"
#include "model/records.h"
#include "ui/build/board/board_placed_items.h"

class QGraphicsItem;
class QGraphicsScene;
class QTimer;

namespace kvarelo {

class BoardCard;
class BoardInput;
class BoardLink;
class TempLink;

class BoardItems {
public:
    explicit BoardItems(QGraphicsScene& scene);
    ~BoardItems();
    // Where the cards and links made from now on deliver the pointer's actions.
    void setInput(BoardInput& input) { input_ = &input; }

    // One card for each block, in node-list order, each later one over the earlier ones.
    void renderNodes(const EditorState& s);
    // One link for each flow link whose two cards are drawn, in list order, below the cards.
    void renderEdges(const EditorState& s);

    // The first card drawn for a block with this id, or null.
    BoardCard* card(std::string_view nodeId) const;
    // The card drawn for the block at this place of the node list, as of the latest redraw of
    // the cards; null when that block has none.
    BoardCard* cardAt(size_t index) const;
    // Every card drawn for blocks with this id (a read file may repeat ids).
    std::vector<BoardCard*> cardsOf(std::string_view nodeId) const;
    // Where the card of the block at this place of the node list stands, as of the latest redraw
    // or move; nothing when that block has none. Read from one list, for searches over every
    // card.
    std::optional<BoardRect> cardRectAt(size_t index) const;
    BoardLink* link(std::string_view ruleId) const;
    size_t cardCount() const { return cards_.size(); }
    // How many blocks the latest redraw of the cards drew, drawn or not.
    size_t orderedCount() const { return cardsInOrder_.size(); }
    size_t linkCount() const { return links_.size(); }
    TempLink& tempLink() const { return *temp_; }

    // Moves the ends of one link to the cards of its blocks where they are now, as renderEdges
    // would; a link or card not drawn is left alone.
    void redrawLinkEnds(const FlowRule& r);
    // Moves a card, as a drag does between redraws.
    void moveCard(BoardCard& card, BoardPoint corner);
    // The smallest rectangle holding every card, as drawn.
    QRectF cardsExtent() const { return extent_; }

    // Puts the items that paint within this part of the board (in board pixels) on the scene
    // and takes the rest off; from now on items made or moved go on or off by the same rule. The
    // item holding the pointer stays on.
    void showOnly(const QRectF& area);
    // Puts every item on the scene, whatever is in view, until showOnly is called again.
    void showAll();
    // How many cards and links are on the scene.
    size_t shownCount() const;
    // How many cards are on the scene.
    size_t shownCards() const;
    // The cards on the scene.
    void shownCards(std::vector<BoardCard*>& cards) const;
    // The cards that paint within this part of the board (in board pixels), on the scene or not.
    void cardsWithin(const QRectF& area, std::vector<BoardCard*>& cards) const;
    // The links on the scene, in list order, each lower one first.
    void shownLinks(std::vector<const BoardLink*>& links) const;
    // Whether items taken away are still waiting to be deleted.
    bool purging() const;

private:
    template <class Item>
    struct Entry {
        Item* item;
        uint64_t stamp;
    };
    // Finds ids given as views without copying them.
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    template <class Item>
    using ItemsById = std::unordered_map<std::string, Entry<Item>, IdHash, std::equal_to<>>;
    // The entry for an id in this redraw: the item kept under the id, or, for the second and
    // later blocks or links that share an id, under the id with its repeat count.
    template <class Item, class Make>
    Item* reuse(ItemsById<Item>& items, const std::string& id, uint64_t stamp, Make make);
    template <class Item>
    void dropUnstamped(ItemsById<Item>& items, uint64_t stamp);
    void discard(QGraphicsItem* item);
    // Takes an item's children off it before the item goes.
    static void letChildrenGo(QGraphicsItem* item);
    // Whether most cards drawn stand for blocks the state no longer holds.
    bool mostlyReplaced(const EditorState& s) const;
    // Takes every card and link off the scene and deletes them at once.
    void dropAll();
    void place(board::PlacedItems& placed, size_t slot, QGraphicsItem* item, QRectF rect);
    // Puts the item in this slot on the scene or takes it off, as the shown area has it.
    void showIfInArea(board::PlacedItems& placed, size_t slot);
    // The items in these slots, in slot order.
    template <class Item>
    void inSlotOrder(const std::vector<uint32_t>& shown, const board::PlacedItems& placed,
                     std::vector<Item*>& items, bool visibleOnly) const;

    QGraphicsScene& scene_;
    BoardInput* input_ = nullptr;
    ItemsById<BoardCard> cards_;
    ItemsById<BoardLink> links_;
    std::vector<BoardCard*> cardsInOrder_;
    std::vector<BoardRect> cardRects_;  // in node-list order, as cardsInOrder_
    TempLink* temp_;
    uint64_t stamp_ = 0;
    QRectF extent_;
    // Every card (in node-list order) and every drawn link (in list order) with where it paints.
    board::PlacedItems placedCards_;
    board::PlacedItems placedLinks_;
    // Room for the slots looked at in one pass.
    mutable std::vector<uint32_t> slots_;
    std::optional<QRectF> area_;
    double areaLeft_ = 0, areaTop_ = 0, areaRight_ = 0, areaBottom_ = 0;
    // Items taken off the scene, deleted once the event that took them away has ended (one of
    // them may be handling it), a slice at a time; the first purged_ are gone.
    std::vector<QGraphicsItem*> discarded_;
    size_t purged_ = 0;
    // One slice a turn: a timer of no delay fires once each time the event loop comes round,
    // where a call posted from the slice would run again within the same turn.
    std::unique_ptr<QTimer> purgeTimer_;
    bool documentReplaced_ = false;
    // The lists by id of replaced documents, emptied after their items.
    struct Retired {
        ItemsById<BoardCard> cards;
        ItemsById<BoardLink> links;
    };
    std::vector<Retired> retired_;
    void schedulePurge();
    void purgeSlice();
};

}  // namespace kvarelo
