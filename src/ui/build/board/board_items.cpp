#include "ui/build/board/board_items.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "model/board_cards.h"
#include "model/dispose_later.h"
#include "model/screen_texts.h"
#include "model/shown_text.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_link.h"

namespace kvarelo {
namespace {

// Deleting this many items at once means a large document was replaced or cleared.
constexpr size_t kManyDeleted = 2000;
// How long one turn of the event loop spends deleting items taken away.
constexpr qint64 kPurgeSliceNanos = 4'000'000;

// Stacking: the links in list order, the link being drawn over them, the cards over all.
constexpr double kLinksZ = 0;
constexpr double kTempLinkZ = 1e9;
constexpr double kCardsZ = 2e9;

ConnectionMark markOf(const EditorState& s, const std::string& id) {
    if (!s.connectionDrag) return ConnectionMark::None;
    if (s.connectionDrag->sourceId == id) return ConnectionMark::Source;
    if (s.connectionDrag->targetId == id) return ConnectionMark::Target;
    return ConnectionMark::None;
}

// A link runs from the middle of its source card's right edge to the middle of its target
// card's left edge.
void placeEnds(BoardLink& link, const BoardCard& from, const BoardCard& to) {
    const BoardRect target = to.boardRect();
    link.setEnds(from.centreRight(), {target.x, target.y + target.height / 2});
}

}  // namespace

BoardItems::BoardItems(QGraphicsScene& scene)
    : scene_(scene), purgeTimer_(std::make_unique<QTimer>()) {
    purgeTimer_->setSingleShot(true);
    purgeTimer_->setInterval(0);
    QObject::connect(purgeTimer_.get(), &QTimer::timeout, [this] { purgeSlice(); });
    temp_ = new TempLink();
    temp_->setZValue(kTempLinkZ);
    scene_.addItem(temp_);
}

BoardItems::~BoardItems() {
    for (size_t i = purged_; i < discarded_.size(); ++i) {
        letChildrenGo(discarded_[i]);
        delete discarded_[i];
    }
    // The scene deletes the items it holds; the ones out of view are on no scene.
    for (const auto* placed : {&placedCards_, &placedLinks_})
        for (const board::Placed& p : *placed)
            if (!p.shown) {
                letChildrenGo(p.item);
                delete p.item;
            }
}

void BoardItems::letChildrenGo(QGraphicsItem* item) {
    // A mark another part of the board set on a card stays that part's own.
    for (QGraphicsItem* child : item->childItems()) {
        child->setParentItem(nullptr);
        if (child->scene()) child->scene()->removeItem(child);
    }
}

template <class Item, class Make>
Item* BoardItems::reuse(ItemsById<Item>& items, const std::string& id, uint64_t stamp, Make make) {
    // One lookup for an id met first in this redraw, whether it is drawn already or new.
    auto [it, added] = items.try_emplace(id, Entry<Item>{nullptr, 0});
    if (!added && it->second.stamp == stamp) {
        // An id already drawn in this redraw: a read file may repeat ids.
        for (int repeat = 1;; ++repeat) {
            std::tie(it, added) =
                items.try_emplace(id + '\x1f' + std::to_string(repeat), Entry<Item>{nullptr, 0});
            if (added || it->second.stamp != stamp) break;
        }
    }
    if (added) it->second.item = make();
    it->second.stamp = stamp;
    return it->second.item;
}

template <class Item>
void BoardItems::dropUnstamped(ItemsById<Item>& items, uint64_t stamp) {
    std::vector<QGraphicsItem*> gone;
    for (auto it = items.begin(); it != items.end();) {
        if (it->second.stamp == stamp) {
            ++it;
            continue;
        }
        gone.push_back(it->second.item);
        it = items.erase(it);
    }
    // The scene keeps its items sorted by address and closes the gap behind each one taken
    // away; taken from the highest address down, the gaps lie near the end.
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (QGraphicsItem* item : gone) discard(item);
}

void BoardItems::discard(QGraphicsItem* item) {
    letChildrenGo(item);
    if (item->scene()) scene_.removeItem(item);
    discarded_.push_back(item);
    schedulePurge();
}

void BoardItems::schedulePurge() {
    if (!purgeTimer_->isActive()) purgeTimer_->start();
}

void BoardItems::purgeSlice() {
    QElapsedTimer spent;
    spent.start();
    // Tens of thousands of items of a replaced document take far longer than a frame: they go
    // a slice at a time, the window answering between slices.
    size_t done = 0;
    const auto sliceOver = [&] {
        if (++done % 8 != 0 || spent.nsecsElapsed() <= kPurgeSliceNanos) return false;
        schedulePurge();
        return true;
    };
    while (purged_ < discarded_.size()) {
        QGraphicsItem* item = discarded_[purged_];
        discarded_[purged_++] = nullptr;
        letChildrenGo(item);
        delete item;
        if (purged_ < discarded_.size() && sliceOver()) return;
    }
    for (Retired& r : retired_) {
        while (!r.cards.empty()) {
            r.cards.erase(r.cards.begin());
            if (sliceOver()) return;
        }
        while (!r.links.empty()) {
            r.links.erase(r.links.begin());
            if (sliceOver()) return;
        }
    }
    const bool many = discarded_.size() >= kManyDeleted || documentReplaced_;
    // What is left are a few large blocks: the lists themselves.
    std::vector<QGraphicsItem*> lists = std::move(discarded_);
    std::vector<Retired> shells = std::move(retired_);
    discarded_ = {};
    retired_ = {};
    purged_ = 0;
    documentReplaced_ = false;
    // Freeing the first large block after so many small ones makes the allocator gather the
    // small ones first, which takes longer than a frame: the lists go beside the window's
    // thread, once everything else let go of is freed, and the memory back to the system.
    if (many) {
        using Blocks = std::pair<std::vector<QGraphicsItem*>, std::vector<Retired>>;
        auto blocks = std::make_shared<Blocks>(std::move(lists), std::move(shells));
        dispose::releaseWhenDone([blocks] { *blocks = {}; });
    }
}

bool BoardItems::purging() const { return purged_ < discarded_.size() || !retired_.empty(); }

bool BoardItems::mostlyReplaced(const EditorState& s) const {
    if (cards_.size() < kManyDeleted) return false;
    size_t kept = 0;
    for (const Node& n : s.nodes) kept += cards_.count(n.id);
    return kept * 2 < cards_.size();
}

void BoardItems::dropAll() {
    // The scene takes an item out of its lists one at a time, searching each list and closing
    // the gap behind it: thousands of items taken away singly cost time that grows with the
    // square of their number. Clearing the scene takes them all in one pass. The link being
    // drawn is the one item kept.
    // Each item taken away also tells the views the area it was last painted in, which they
    // gather into one region, rect by rect; the whole viewport is painted again instead.
    const QList<QGraphicsView*> views = scene_.views();
    std::vector<QGraphicsView::ViewportUpdateMode> modes;
    for (QGraphicsView* view : views) {
        modes.push_back(view->viewportUpdateMode());
        view->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    }
    // The many out of view are deleted over the next turns of the event loop, after the new
    // document is on screen; their children leave them then.
    discarded_.reserve(discarded_.size() + placedCards_.size() + placedLinks_.size());
    for (const board::Placed& placed : placedCards_) {
        if (placed.shown)
            letChildrenGo(placed.item);
        else
            discarded_.push_back(placed.item);
    }
    for (const board::Placed& placed : placedLinks_)
        if (!placed.shown) discarded_.push_back(placed.item);
    scene_.removeItem(temp_);
    scene_.clear();
    scene_.addItem(temp_);
    // So do their lists by id.
    retired_.push_back({std::move(cards_), std::move(links_)});
    cards_ = {};
    links_ = {};
    documentReplaced_ = true;
    schedulePurge();
    for (qsizetype i = 0; i < views.size(); ++i) {
        views[i]->setViewportUpdateMode(modes[size_t(i)]);
        views[i]->viewport()->update();
    }
    cardsInOrder_.clear();
    placedCards_.clear();
    placedLinks_.clear();
}

void BoardItems::renderNodes(const EditorState& s) {
    // A document replaced by another (read, the example loaded, everything cleared) leaves few
    // items to keep; they are made again. Not while an item holds the pointer, as it may be
    // handling the event that led here.
    if (!scene_.mouseGrabberItem() && mostlyReplaced(s)) dropAll();
    const uint64_t stamp = ++stamp_;
    const CardTextSource texts(s);
    cards_.reserve(s.nodes.size());
    cardsInOrder_.assign(s.nodes.size(), nullptr);
    cardRects_.assign(s.nodes.size(), BoardRect{});
    // Every card keeps its slot and its cells where it stays where it was.
    placedCards_.reserve(s.nodes.size());
    QRectF extent;
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        const Node& n = s.nodes[i];
        BoardCard* card = reuse(cards_, n.id, stamp, [&] {
            auto* made = new BoardCard(*input_, n.id);
            // Once the view has said what it shows, the card goes on the scene when it is
            // placed there.
            if (!area_) scene_.addItem(made);
            return made;
        });
        card->setTexts(texts.textsOf(n));
        card->setPos(n.x, n.y);
        card->setZValue(kCardsZ + double(i));
        card->setMarks(!s.selectedNodeId.empty() && n.id == s.selectedNodeId, markOf(s, n.id));
        cardsInOrder_[i] = card;
        cardRects_[i] = card->boardRect();
        extent = extent.united(QRectF(n.x, n.y, kCardWidth, card->height()));
        card->setSlot(i);
        place(placedCards_, i, card, card->sceneBoundingRect());
    }
    placedCards_.truncate(s.nodes.size());
    dropUnstamped(cards_, stamp);
    extent_ = extent;
}

void BoardItems::renderEdges(const EditorState& s) {
    const uint64_t stamp = ++stamp_;
    size_t drawn = 0;
    links_.reserve(s.rules.size());
    for (size_t i = 0; i < s.rules.size(); ++i) {
        const FlowRule& r = s.rules[i];
        const BoardCard* from = card(r.from);
        const BoardCard* to = card(r.to);
        if (!from || !to) continue;
        BoardLink* link = reuse(links_, r.id, stamp, [&] {
            auto* made = new BoardLink(*input_, r.id);
            if (!area_) scene_.addItem(made);
            return made;
        });
        placeEnds(*link, *from, *to);
        link->setLook(r.autoLink, !s.selectedRuleId.empty() && r.id == s.selectedRuleId);
        link->setLabel(QString::fromStdString(shownLine(r.label.empty() ? r.condition : r.label)));
        link->setZValue(kLinksZ + double(i));
        link->setSlot(drawn);
        place(placedLinks_, drawn, link, link->boundingRect());
        ++drawn;
    }
    placedLinks_.truncate(drawn);
    dropUnstamped(links_, stamp);
}

void BoardItems::redrawLinkEnds(const FlowRule& r) {
    BoardLink* drawn = link(r.id);
    const BoardCard* from = card(r.from);
    const BoardCard* to = card(r.to);
    if (!drawn || !from || !to) return;
    placeEnds(*drawn, *from, *to);
    if (drawn->slot() < placedLinks_.size() && placedLinks_[drawn->slot()].item == drawn) {
        placedLinks_.move(drawn->slot(), drawn->boundingRect());
        showIfInArea(placedLinks_, drawn->slot());
    }
}

BoardCard* BoardItems::card(std::string_view nodeId) const {
    if (nodeId.empty()) return nullptr;
    const auto it = cards_.find(nodeId);
    return it == cards_.end() ? nullptr : it->second.item;
}

BoardCard* BoardItems::cardAt(size_t index) const {
    return index < cardsInOrder_.size() ? cardsInOrder_[index] : nullptr;
}

std::vector<BoardCard*> BoardItems::cardsOf(std::string_view nodeId) const {
    std::vector<BoardCard*> found;
    BoardCard* first = card(nodeId);
    if (!first) return found;
    found.push_back(first);
    // The second and later blocks of an id are kept under the id with their repeat count.
    std::string key;
    for (int repeat = 1;; ++repeat) {
        key.assign(nodeId);
        key += '\x1f';
        key += std::to_string(repeat);
        const auto it = cards_.find(key);
        if (it == cards_.end()) break;
        found.push_back(it->second.item);
    }
    return found;
}

std::optional<BoardRect> BoardItems::cardRectAt(size_t index) const {
    if (index >= cardsInOrder_.size() || !cardsInOrder_[index]) return std::nullopt;
    return cardRects_[index];
}

BoardLink* BoardItems::link(std::string_view ruleId) const {
    const auto it = links_.find(ruleId);
    return it == links_.end() ? nullptr : it->second.item;
}

void BoardItems::moveCard(BoardCard& card, BoardPoint corner) {
    card.setPos(corner.x, corner.y);
    // A card's slot is its place in the node list: every block has a card.
    if (card.slot() < cardsInOrder_.size() && cardsInOrder_[card.slot()] == &card)
        cardRects_[card.slot()] = card.boardRect();
    extent_ = extent_.united(QRectF(corner.x, corner.y, kCardWidth, card.height()));
    if (card.slot() < placedCards_.size() && placedCards_[card.slot()].item == &card) {
        placedCards_.move(card.slot(), card.sceneBoundingRect());
        showIfInArea(placedCards_, card.slot());
    }
}

void BoardItems::place(board::PlacedItems& placed, size_t slot, QGraphicsItem* item,
                       QRectF rect) {
    placed.put(slot, item, rect, item->scene() != nullptr);
    showIfInArea(placed, slot);
}

void BoardItems::showIfInArea(board::PlacedItems& placed, size_t slot) {
    if (!area_) return;
    const board::Placed& p = placed[slot];
    const bool inArea = p.meets(areaLeft_, areaTop_, areaRight_, areaBottom_);
    if (inArea == p.shown) return;
    // The card being dragged, or the one whose handle draws a link, keeps the pointer even
    // when it leaves the view.
    if (!inArea) {
        const QGraphicsItem* grabber = scene_.mouseGrabberItem();
        if (grabber && grabber->topLevelItem() == p.item) return;
    }
    placed.setShown(slot, inArea);
    if (inArea)
        scene_.addItem(p.item);
    else
        scene_.removeItem(p.item);
}

void BoardItems::showOnly(const QRectF& area) {
    area_ = area;
    areaLeft_ = area.left(), areaTop_ = area.top();
    areaRight_ = area.right(), areaBottom_ = area.bottom();
    for (board::PlacedItems* placed : {&placedCards_, &placedLinks_}) {
        // What is on the scene and no longer in the area goes off; what the area's cells hold
        // comes on where it is in the area.
        slots_.assign(placed->shownSlots().begin(), placed->shownSlots().end());
        for (const uint32_t slot : slots_) showIfInArea(*placed, slot);
        placed->forEachNear(area, [&](size_t slot) { showIfInArea(*placed, slot); });
    }
}

void BoardItems::showAll() {
    area_.reset();
    for (board::PlacedItems* placed : {&placedCards_, &placedLinks_})
        for (size_t slot = 0; slot < placed->size(); ++slot)
            if (!(*placed)[slot].shown) {
                placed->setShown(slot, true);
                scene_.addItem((*placed)[slot].item);
            }
}

size_t BoardItems::shownCount() const {
    return placedCards_.shownSlots().size() + placedLinks_.shownSlots().size();
}

size_t BoardItems::shownCards() const { return placedCards_.shownSlots().size(); }

template <class Item>
void BoardItems::inSlotOrder(const std::vector<uint32_t>& shown,
                             const board::PlacedItems& placed, std::vector<Item*>& items,
                             bool visibleOnly) const {
    slots_.assign(shown.begin(), shown.end());
    std::sort(slots_.begin(), slots_.end());
    items.clear();
    for (const uint32_t slot : slots_) {
        QGraphicsItem* item = placed[slot].item;
        if (!visibleOnly || item->isVisible()) items.push_back(static_cast<Item*>(item));
    }
}

void BoardItems::shownCards(std::vector<BoardCard*>& cards) const {
    inSlotOrder(placedCards_.shownSlots(), placedCards_, cards, false);
}

void BoardItems::cardsWithin(const QRectF& area, std::vector<BoardCard*>& cards) const {
    cards.clear();
    for (const board::Placed& placed : placedCards_)
        if (placed.item && placed.meets(area.left(), area.top(), area.right(), area.bottom()))
            cards.push_back(static_cast<BoardCard*>(placed.item));
}

void BoardItems::shownLinks(std::vector<const BoardLink*>& links) const {
    inSlotOrder(placedLinks_.shownSlots(), placedLinks_, links, true);
}

}  // namespace kvarelo
