/*
 * Answers what assistive tools ask about the board, from the editor state and the drawn items.
 * Lookups go through an index built on demand, which turns a key into a place in the node or link
 * list and groups the drawn links by the blocks they leave and enter. A redraw marks the index
 * invalid, so code that reads it calls ensureIndex first. Card and link objects are made when
 * first needed and registered with Qt, while the maps keep only their ids by key. Keyboard signals
 * decide whether the focus is on a card or on a walked link, and have it announced.
 */
#include "ui/build/board/board_accessible.h"

#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "model/board_cards.h"
#include "model/dispose_later.h"
#include "model/packed_lists.h"
#include "model/queries.h"
#include "model/screen_texts.h"
#include "model/shown_text.h"
#include "ui/build/board/board_accessible_items.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_interaction.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_keyboard.h"
#include "ui/build/board/board_link.h"
#include "ui/build/board/board_view.h"

namespace kvarelo {
namespace {

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// "1 veza", "2 veze", "5 veza", "21 veza", "22 veze".
QString linkCount(size_t n) {
    // The last two digits decide the exception: 22 ends in 2 and gives "22 veze", but 12 also ends
    // in 2 and falls in 12 to 14, so it gives "12 veza". Zero gives "0 veza".
    const size_t tens = n % 100;
    const bool few = n % 10 >= 2 && n % 10 <= 4 && (tens < 12 || tens > 14);
    return QStringLiteral("%1 %2").arg(n).arg(few ? QStringLiteral("veze")
                                                  : QStringLiteral("veza"));
}

}  // namespace

void BoardAccessibility::install() {
    // A static local is initialised once, so the factory is registered a single time however many
    // boards are made.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* o) -> QAccessibleInterface* {
            auto* view = qobject_cast<BoardView*>(o);
            // Null for any other object lets Qt go on to its other factories.
            return view ? new BoardViewAccessible(view) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

BoardAccessibility::BoardAccessibility(EditorState& state, BoardItems& items,
                                       BoardInteraction& interaction, BoardKeyboard& keyboard,
                                       BoardView& view)
    : state_(state), items_(items), interaction_(interaction), keyboard_(keyboard), view_(view) {
    install();
    // Moving the cursor forgets the walked link first; otherwise focusedItem could still answer
    // with that link instead of the card.
    connect(&keyboard_, &BoardKeyboard::cursorChanged, this, [this] {
        walkedRule_.clear();
        announceFocus();
    });
    // The window announces the board itself when it takes the focus; the card under the cursor
    // follows, so that it is what the tool presents.
    connect(&keyboard_, &BoardKeyboard::focusEntered, this,
            [this] { QTimer::singleShot(0, this, [this] { announceFocus(); }); });
    // The link is announced only if the selection already holds this id, because linkHasFocus
    // compares the two. Otherwise focusedItem falls back to the card under the cursor.
    connect(&keyboard_, &BoardKeyboard::linkChosen, this, [this](const QString& ruleId) {
        walkedRule_ = ruleId.toStdString();
        announceFocus();
    });
}

BoardAccessibility::~BoardAccessibility() {
    // The registered objects belong to Qt's accessibility cache, so they are deleted through it by
    // id. Each is detached first, so that it no longer points at this board.
    for (auto* items : {&links_, &cards_})
        for (const auto& [key, id] : *items) {
            if (auto* item =
                    static_cast<BoardItemAccessible*>(QAccessible::accessibleInterface(id)))
                item->detach();
            QAccessible::deleteAccessibleInterface(id);
        }
}

QWindow* BoardAccessibility::window() const {
    // The handle is null until the top-level widget has a native window.
    const QWidget* top = view_.window();
    return top ? top->windowHandle() : nullptr;
}

QAccessibleInterface* BoardAccessibility::boardInterface() const {
    return QAccessible::queryAccessibleInterface(&view_);
}

// The index.

void BoardAccessibility::ensureIndex() const {
    if (index_.valid) return;
    Index& x = index_;
    // The keys of a replaced large document go over the next turns.
    QObject* owner = &view_;
    disposeLater(owner, x.nodes.keys());
    disposeLater(owner, x.rules.keys());
    x.valid = true;
    x.nodes.build(state_.nodes);
    x.rules.build(state_.rules);

    // A link is drawn only between two blocks that are there, from the first block of its source
    // id to the first of its target id.
    std::vector<int> from(state_.rules.size(), -1), to(state_.rules.size(), -1);
    // A link with a missing end keeps -1 in both arrays, so it counts neither as leaving one block
    // nor as entering the other. ruleIndex applies the same test.
    for (size_t r = 0; r < state_.rules.size(); ++r) {
        const auto source = x.nodes.first(state_.rules[r].from);
        const auto target = x.nodes.first(state_.rules[r].to);
        if (!source || !target) continue;
        from[r] = int(*source);
        to[r] = int(*target);
    }
    const auto rule = [](int r) { return size_t(r); };
    packByOwner(state_.nodes.size(), from, rule, x.outStart, x.outRules);
    packByOwner(state_.nodes.size(), to, rule, x.inStart, x.inRules);
}

std::span<const size_t> BoardAccessibility::Index::out(size_t block) const {
    // Covers an index past the last block as well as lists that are still empty.
    if (block + 1 >= outStart.size()) return {};
    // With outStart {0, 2, 2, 3}, block 0 has the links at 0 and 1 of outRules, block 1 has none
    // and block 2 has the one at 2. The span points into the index, so it must not be kept across
    // a rebuild.
    return {outRules.data() + outStart[block], outStart[block + 1] - outStart[block]};
}

std::span<const size_t> BoardAccessibility::Index::in(size_t block) const {
    if (block + 1 >= inStart.size()) return {};
    return {inRules.data() + inStart[block], inStart[block + 1] - inStart[block]};
}

std::optional<size_t> BoardAccessibility::nodeIndex(const std::string& key) const {
    ensureIndex();
    return index_.nodes.byKey(key);
}

std::optional<size_t> BoardAccessibility::ruleIndex(const std::string& key) const {
    ensureIndex();
    const auto found = index_.rules.byKey(key);
    if (!found || *found >= state_.rules.size()) return std::nullopt;
    // A link whose blocks are gone is not drawn, and is no item.
    const FlowRule& rule = state_.rules[*found];
    if (!index_.nodes.first(rule.from) || !index_.nodes.first(rule.to)) return std::nullopt;
    return found;
}

// The rule must be a valid place in the link list. The result is empty when the source block is
// gone, and LinkAccessible::parent then looks that key up.
std::string BoardAccessibility::sourceKey(size_t rule) const {
    ensureIndex();
    // The link hangs under the first block of its source id, where the board draws it from.
    const auto first = index_.nodes.first(state_.rules[rule].from);
    return first ? index_.nodes.keys()[*first] : std::string();
}

// Cards.

int BoardAccessibility::cardCount() const { return int(state_.nodes.size()); }

CardAccessible* BoardAccessibility::cardFor(size_t index) {
    ensureIndex();
    if (index >= index_.nodes.keys().size()) return nullptr;
    const std::string& key = index_.nodes.keys()[index];
    // An item already made for this key is handed out again, so a tool keeps the same object even
    // when the card has moved in the list.
    if (const auto it = cards_.find(key); it != cards_.end())
        return static_cast<CardAccessible*>(QAccessible::accessibleInterface(it->second));
    // Registering passes ownership to Qt, which deletes the object in deleteAccessibleInterface.
    // Only the id is stored here.
    auto* made = new CardAccessible(*this, key);
    cards_.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* BoardAccessibility::card(int index) {
    // Negative places are refused before the cast to an unsigned type; cardFor refuses those past
    // the end.
    return index < 0 ? nullptr : cardFor(size_t(index));
}

int BoardAccessibility::indexOfCard(const CardAccessible& card) const {
    const auto index = nodeIndex(card.key());
    return index ? int(*index) : -1;
}

QString BoardAccessibility::cardName(size_t index) const {
    const Node& n = state_.nodes[index];
    // As the card shows them: its kind's header label and its text on one line.
    return QString::fromUtf8(cardHeaderLabel(cardKind(n))) + QStringLiteral(": ") +
           fromStd(shownLine(n.text));
}

QString BoardAccessibility::cardDescription(size_t index) const {
    ensureIndex();
    // With targets set, the texts come from the blocks the links lead to, otherwise from those
    // they come from. A link from a block to itself is therefore named in both parts.
    const auto otherEnds = [this](std::span<const size_t> rules, bool targets) {
        QStringList texts;
        for (size_t r : rules) {
            const FlowRule& rule = state_.rules[r];
            // The value is there, because ensureIndex packs only links whose two blocks were
            // found.
            const size_t other = index_.nodes.first(targets ? rule.to : rule.from).value();
            texts << fromStd(shownLine(state_.nodes[other].text));
        }
        return texts.join(QStringLiteral(", "));
    };
    // Links are packed under the first block of an id, so a later block with the same id has none
    // and is described as "bez veza".
    const std::span<const size_t> out = index_.out(index);
    const std::span<const size_t> in = index_.in(index);
    QStringList parts;
    if (!out.empty())
        parts << linkCount(out.size()) + QStringLiteral(" ka: ") + otherEnds(out, true);
    if (!in.empty()) parts << linkCount(in.size()) + QStringLiteral(" od: ") + otherEnds(in, false);
    return parts.isEmpty() ? QStringLiteral("bez veza") : parts.join(QStringLiteral("; "));
}

QAccessible::State BoardAccessibility::cardState(size_t index) const {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    const std::string& id = state_.nodes[index].id;
    // Without the test for an empty id, a block with no id would count as selected whenever
    // nothing is selected.
    s.selected = !id.empty() && id == state_.selectedNodeId;
    s.focused = view_.hasFocus() && id == keyboard_.cursorId() && !linkHasFocus();
    const QRect r = cardRect(index);
    s.invisible = r.isNull();
    // Both rectangles are in screen coordinates. A null rectangle intersects nothing, so an
    // invisible card is reported offscreen too.
    s.offscreen =
        !r.intersects(QRect(view_.viewport()->mapToGlobal(QPoint(0, 0)), view_.viewport()->size()));
    return s;
}

QRect BoardAccessibility::cardRect(size_t index) const {
    const BoardCard* card = items_.cardAt(index);
    // The drawn card at this place must stand for the same block as the state does. If it does
    // not, there is no rectangle, and cardState reports the card invisible.
    if (!card || card->nodeId() != state_.nodes[index].id) return {};
    const BoardRect r = card->boardRect();
    // The rectangle goes from scene to viewport coordinates, which takes in zoom and scrolling,
    // and then to the screen.
    const QRect inView = view_.mapFromScene(QRectF(r.x, r.y, r.width, r.height)).boundingRect();
    return QRect(view_.viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

void BoardAccessibility::pressCard(size_t index) {
    interaction_.cardClicked(state_.nodes[index].id);
}

void BoardAccessibility::focusCard(size_t index) { keyboard_.moveCursorTo(state_.nodes[index].id); }

// Links.

std::vector<size_t> BoardAccessibility::linksFrom(size_t index) const {
    ensureIndex();
    std::vector<size_t> from;
    // Under the first block of a repeated id only, where the board draws them from.
    const std::string& id = state_.nodes[index].id;
    // An id that is not found compares unequal to any index, so that case also gives an empty
    // list.
    if (index_.nodes.first(id) != index) return from;
    const std::span<const size_t> out = index_.out(index);
    return {out.begin(), out.end()};
}

// There is no range check: callers pass a place taken from linksFrom or already confirmed by
// ruleIndex.
LinkAccessible* BoardAccessibility::linkFor(size_t rule) {
    ensureIndex();
    const std::string& key = index_.rules.keys()[rule];
    if (const auto it = links_.find(key); it != links_.end())
        return static_cast<LinkAccessible*>(QAccessible::accessibleInterface(it->second));
    auto* made = new LinkAccessible(*this, key);
    links_.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* BoardAccessibility::link(size_t cardIndex, int child) {
    const std::vector<size_t> rules = linksFrom(cardIndex);
    if (child < 0 || size_t(child) >= rules.size()) return nullptr;
    return linkFor(rules[size_t(child)]);
}

// The reverse of link(): the position among the card's links, or -1 when the link is gone or
// leaves another card.
int BoardAccessibility::indexOfLink(size_t cardIndex, const LinkAccessible& link) const {
    const auto rule = ruleIndex(link.key());
    if (!rule) return -1;
    const std::vector<size_t> rules = linksFrom(cardIndex);
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i] == *rule) return int(i);
    return -1;
}

QString BoardAccessibility::linkName(size_t rule) const {
    ensureIndex();
    const FlowRule& r = state_.rules[rule];
    const QString label = r.label.empty() ? QStringLiteral("Pravilo") : fromStd(shownLine(r.label));
    // Both blocks must exist, or value() throws. LinkAccessible ensures this by asking ruleIndex
    // before it asks for the name.
    const Node& from = state_.nodes[index_.nodes.first(r.from).value()];
    const Node& to = state_.nodes[index_.nodes.first(r.to).value()];
    return label + QStringLiteral(": ") + fromStd(shownLine(from.text)) + QString::fromUtf8(" → ") +
           fromStd(shownLine(to.text));
}

QAccessible::State BoardAccessibility::linkState(size_t rule) const {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    const std::string& id = state_.rules[rule].id;
    s.selected = !id.empty() && id == state_.selectedRuleId;
    // linkHasFocus is false for an empty walked id, so a link without an id is never reported as
    // focused.
    s.focused = view_.hasFocus() && linkHasFocus() && id == walkedRule_;
    s.invisible = linkRect(rule).isNull();
    return s;
}

QRect BoardAccessibility::linkRect(size_t rule) const {
    const BoardLink* link = items_.link(state_.rules[rule].id);
    if (!link) return {};
    const QRect inView = view_.mapFromScene(link->boundingRect()).boundingRect();
    return QRect(view_.viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

void BoardAccessibility::pressLink(size_t rule) { interaction_.linkClicked(state_.rules[rule].id); }

bool BoardAccessibility::linkHasFocus() const {
    // The link walked to keeps the focus while it stays selected.
    return !walkedRule_.empty() && walkedRule_ == state_.selectedRuleId;
}

QAccessibleInterface* BoardAccessibility::focusedItem() {
    if (!view_.hasFocus()) return nullptr;
    if (linkHasFocus()) {
        ensureIndex();
        // Several links may share the walked id, and the first one that is drawn is taken. If none
        // is drawn, the search ends and the card under the cursor is used instead.
        for (size_t r = 0; r < state_.rules.size(); ++r)
            if (state_.rules[r].id == walkedRule_ && ruleIndex(index_.rules.keys()[r]))
                return linkFor(r);
    }
    const std::string& cursor = keyboard_.cursorId();
    if (cursor.empty()) return nullptr;
    ensureIndex();
    const auto first = index_.nodes.first(cursor);
    return first ? cardFor(*first) : nullptr;
}

}  // namespace kvarelo
