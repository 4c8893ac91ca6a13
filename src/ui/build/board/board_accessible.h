// The board as assistive tools see it: a list whose items are the cards in node-list order, each
// named by its kind and text ("PITANJE: Stepen obrazovanja"), described by its links ("2 veze ka:
// …; 1 veza od: …"), selected and focused as on the board; under each card the links that leave
// it ("Nastavi: Stepen obrazovanja → VSS"). The item objects are made only when a tool asks for
// them and kept by id from one redraw to the next, so that a redraw does not lose a tool its
// place; changes of the focus, the selection, the names and the list are announced.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"
#include "ui/build/board/board_item_keys.h"

namespace kvarelo {

class BoardInteraction;
class BoardItems;
class BoardKeyboard;
class BoardView;
class CardAccessible;
class LinkAccessible;

class BoardAccessibility : public QObject {
public:
    BoardAccessibility(EditorState& state, BoardItems& items, BoardInteraction& interaction,
                       BoardKeyboard& keyboard, BoardView& view);
    ~BoardAccessibility() override;

    // Makes assistive tools see every board this way; done once.
    static void install();
    // For tests, where no assistive tool can listen (no platform accessibility offscreen):
    // every announcement also goes to this handler; null to stop.
    static void listenForTests(QAccessible::UpdateHandler listener);

    // The redraws of the board: what changed is announced.
    void cardsRedrawn();
    void linksRedrawn();
    void selectionRedrawn();

    // The card items, in node-list order, made when first asked for.
    int cardCount() const;
    QAccessibleInterface* card(int index);
    int indexOfCard(const CardAccessible& card) const;
    // The item a tool should present as focused: the link just walked to, else the card under
    // the keyboard cursor; null while the board does not have the focus.
    QAccessibleInterface* focusedItem();
    // How many item objects exist now (cards and links).
    size_t builtItems() const { return cards_.size() + links_.size(); }

    // What the items say and do; an index is a place in the node list, a rule one in the link
    // list.
    QString cardName(size_t index) const;
    QString cardDescription(size_t index) const;
    QAccessible::State cardState(size_t index) const;
    QRect cardRect(size_t index) const;
    std::vector<size_t> linksFrom(size_t index) const;
    QAccessibleInterface* link(size_t cardIndex, int child);
    int indexOfLink(size_t cardIndex, const LinkAccessible& link) const;
    QString linkName(size_t rule) const;
    QAccessible::State linkState(size_t rule) const;
    QRect linkRect(size_t rule) const;
    void pressCard(size_t index);
    void focusCard(size_t index);
    void pressLink(size_t rule);

    // Where an item stands now; nothing when its block or link is gone.
    std::optional<size_t> nodeIndex(const std::string& key) const;
    std::optional<size_t> ruleIndex(const std::string& key) const;
    // The key of the card a link hangs under.
    std::string sourceKey(size_t rule) const;
    QWindow* window() const;
    QAccessibleInterface* boardInterface() const;

private:
    // Lookups rebuilt after each redraw, when first needed.
    void ensureIndex() const;
    bool linkHasFocus() const;
    CardAccessible* cardFor(size_t index);
    LinkAccessible* linkFor(size_t rule);
    void announceSelection();
    void announceFocus();
    void refreshBuilt();
    void destroyItem(QAccessible::Id id);

    EditorState& state_;
    BoardItems& items_;
    BoardInteraction& interaction_;
    BoardKeyboard& keyboard_;
    BoardView& view_;

    // The items made so far, by their key: the id, and for a repeated id its repeat count.
    std::unordered_map<std::string, QAccessible::Id> cards_;
    std::unordered_map<std::string, QAccessible::Id> links_;

    struct Index {
        bool valid = false;
        ItemKeys<Node> nodes;
        ItemKeys<FlowRule> rules;
        // The drawn links leaving and entering each block, packed: those of block b are
        // outRules[outStart[b] .. outStart[b + 1]), in list order.
        std::vector<size_t> outStart, outRules, inStart, inRules;

        std::span<const size_t> out(size_t block) const;
        std::span<const size_t> in(size_t block) const;
    };
    mutable Index index_;

    // What each item said when last asked, to announce its changes.
    std::unordered_map<QAccessible::Id, std::pair<QString, QString>> said_;

    std::string announcedNode_;
    std::string announcedRule_;
    std::string walkedRule_;
};

}  // namespace kvarelo
