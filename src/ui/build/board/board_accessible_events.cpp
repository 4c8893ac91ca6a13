// What the board announces to assistive tools as it is redrawn: the focus, the selection, names
// and descriptions that changed, and items whose block or link is gone.
#include <QTimer>

#include "ui/build/board/board_accessible.h"
#include "ui/build/board/board_accessible_items.h"

namespace kvarelo {
namespace {

// Shared by all boards. While it is set, announcing() is true even if no assistive tool is active.
QAccessible::UpdateHandler testListener = nullptr;

// Announcements make the items they speak of; with no tool listening they are left out.
bool announcing() { return QAccessible::isActive() || testListener; }

// The event lives on the caller's stack, so a listener must not keep the pointer after it returns.
void announce(QAccessibleEvent& e) {
    if (testListener) testListener(&e);
    QAccessible::updateAccessibility(&e);
}

}  // namespace

void BoardAccessibility::listenForTests(QAccessible::UpdateHandler listener) {
    testListener = listener;
}

// Announcements.

void BoardAccessibility::cardsRedrawn() {
    // This comes before refreshBuilt, which looks up each key through the index and would
    // otherwise compare the items with the lists as they were.
    index_.valid = false;
    refreshBuilt();
    announceSelection();
}

void BoardAccessibility::linksRedrawn() {
    index_.valid = false;
    refreshBuilt();
    announceSelection();
}

// The index stays valid here, since a change of selection moves nothing in the node or link list.
void BoardAccessibility::selectionRedrawn() { announceSelection(); }

void BoardAccessibility::destroyItem(QAccessible::Id id) {
    if (QAccessibleInterface* item = QAccessible::accessibleInterface(id)) {
        // The removal is announced while the item is still registered and attached. Its block or
        // link no longer resolves by then, so the name it tells is the remembered one.
        if (announcing()) {
            QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
            announce(gone);
        }
        static_cast<BoardItemAccessible*>(item)->detach();
    }
    QAccessible::deleteAccessibleInterface(id);
}

void BoardAccessibility::refreshBuilt() {
    if (cards_.empty() && links_.empty()) return;
    // Items whose block or link is gone go; the names and descriptions of the others are
    // announced where they changed.
    for (auto it = links_.begin(); it != links_.end();) {
        // A link also fails this test when one of its blocks is gone, so the links of a removed
        // card go together with it.
        if (ruleIndex(it->first)) {
            ++it;
            continue;
        }
        // The texts go before the id is released, so that said_ speaks only of registered items.
        said_.erase(it->second);
        destroyItem(it->second);
        it = links_.erase(it);
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (nodeIndex(it->first)) {
            ++it;
            continue;
        }
        said_.erase(it->second);
        destroyItem(it->second);
        it = cards_.erase(it);
    }
    // Removal above is done in any case; reading and comparing texts is worth the work only when
    // something listens.
    if (!announcing()) return;
    for (const auto* items : {&cards_, &links_})
        for (const auto& [key, id] : *items) {
            QAccessibleInterface* item = QAccessible::accessibleInterface(id);
            if (!item) continue;
            const std::pair<QString, QString> now{item->text(QAccessible::Name),
                                                  item->text(QAccessible::Description)};
            // The first time an item is seen its texts are only recorded, as there is nothing to
            // compare them with. If "PITANJE: A" was recorded and the name is now "PITANJE: B",
            // NameChanged is announced once and the new text replaces the old.
            auto [at, fresh] = said_.try_emplace(id, now);
            if (fresh) continue;
            if (at->second.first != now.first) {
                QAccessibleEvent e(item, QAccessible::NameChanged);
                announce(e);
            }
            if (at->second.second != now.second) {
                QAccessibleEvent e(item, QAccessible::DescriptionChanged);
                announce(e);
            }
            at->second = now;
        }
}

void BoardAccessibility::announceSelection() {
    // The announced ids are brought up to date even when nothing listens, so a tool that starts
    // later is not told of old changes.
    const bool active = announcing();
    if (state_.selectedNodeId != announcedNode_) {
        const std::string before = announcedNode_;
        announcedNode_ = state_.selectedNodeId;
        if (active) {
            ensureIndex();
            QAccessible::State changed;
            changed.selected = true;
            if (const auto first = index_.nodes.first(before))
                if (cards_.count(index_.nodes.keys()[*first])) {
                    QAccessibleStateChangeEvent e(cardFor(*first), changed);
                    announce(e);
                }
            if (const auto first = index_.nodes.first(announcedNode_)) {
                CardAccessible* now = cardFor(*first);
                QAccessibleStateChangeEvent e(now, changed);
                announce(e);
                QAccessibleEvent selection(now, QAccessible::Selection);
                announce(selection);
            }
        }
    }
    if (state_.selectedRuleId != announcedRule_) {
        const std::string before = announcedRule_;
        announcedRule_ = state_.selectedRuleId;
        if (active) {
            ensureIndex();
            QAccessible::State changed;
            changed.selected = true;
            // One pass serves both the old and the new selection, so events follow list order and
            // the new link may be announced before the old one.
            for (size_t r = 0; r < state_.rules.size(); ++r) {
                const std::string& id = state_.rules[r].id;
                // Empty ids are skipped, or links without an id would match an empty selection.
                if (id.empty() || (id != before && id != announcedRule_)) continue;
                if (!ruleIndex(index_.rules.keys()[r])) continue;
                if (id == before && !links_.count(index_.rules.keys()[r])) continue;
                LinkAccessible* item = linkFor(r);
                QAccessibleStateChangeEvent e(item, changed);
                announce(e);
                if (id == announcedRule_) {
                    QAccessibleEvent selection(item, QAccessible::Selection);
                    announce(selection);
                }
            }
        }
    }
}

void BoardAccessibility::announceFocus() {
    // The focus may have left the board before a delayed call arrives, and then nothing is
    // announced. Testing for a listener first avoids making an item for nobody.
    if (!announcing() || !view_.hasFocus()) return;
    if (QAccessibleInterface* item = focusedItem()) {
        QAccessibleEvent e(item, QAccessible::Focus);
        announce(e);
    }
}

}  // namespace kvarelo
