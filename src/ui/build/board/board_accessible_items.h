// The objects assistive tools see on the board: the board itself as a list, a card as an item
// of it, a link as an item under its card. They hold only the key of their block or link and ask
// the board's accessibility for everything else, so that a redraw leaves them valid.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <optional>
#include <string>

#include "ui/build/board/board_accessible.h"
#include "ui/build/board/board_view.h"

namespace kvarelo {

// A board item: made for the board's assistive view, it has no object of its own.
class BoardItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The board is not owned. It must call detach before it goes away, as the item may outlive a
    // single query.
    BoardItemAccessible(BoardAccessibility& board, std::string key)
        : board_(&board), key_(std::move(key)) {}
    const std::string& key() const { return key_; }
    // After this the item resolves to nothing: it reports itself invalid and has no parent,
    // children or rectangle, but still tells its last name.
    void detach() { board_ = nullptr; }

    // With no QObject behind it, the item is not removed along with one; the board's accessibility
    // has to delete it through its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the action part lies at another address than the
        // object itself, and the caller turns the void pointer straight back into an action
        // interface.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // The name last given, still told once the block or link is gone (as its removal is
    // announced).
    QString remembered(QString name) const {
        lastName_ = name;
        return name;
    }

    BoardAccessibility* board_;
    std::string key_;
    // Mutable because text() is const and records the name as it gives it. It stays empty if the
    // name was never asked for.
    mutable QString lastName_;
};

class CardAccessible : public BoardItemAccessible {
public:
    using BoardItemAccessible::BoardItemAccessible;

    bool isValid() const override { return at().has_value(); }
    QAccessibleInterface* parent() const override {
        return board_ ? board_->boardInterface() : nullptr;
    }
    // The card's place is looked up anew on each call, so the children follow the card when the
    // list is reordered. A child number out of range gives null.
    QAccessibleInterface* child(int i) const override {
        const auto index = at();
        return index ? board_->link(*index, i) : nullptr;
    }
    int childCount() const override {
        const auto index = at();
        return index ? int(board_->linksFrom(*index).size()) : 0;
    }
    // Defined after LinkAccessible, since it has to cast to that type.
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override {
        const auto index = at();
        // Once the block is gone only the name is still answered, for the announcement of the
        // removal.
        if (!index) return t == QAccessible::Name ? lastName_ : QString();
        if (t == QAccessible::Name) return remembered(board_->cardName(*index));
        if (t == QAccessible::Description) return board_->cardDescription(*index);
        return {};
    }
    QRect rect() const override {
        const auto index = at();
        return index ? board_->cardRect(*index) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        const auto index = at();
        if (index) return board_->cardState(*index);
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        const auto index = at();
        if (!index) return;
        if (name == pressAction()) board_->pressCard(*index);
        if (name == setFocusAction()) board_->focusCard(*index);
    }

private:
    // The gate for this class: empty when the item is detached or its key is no longer in the
    // list. Methods use board_ for the block's data only after this gave a value, so new ones must
    // do the same.
    std::optional<size_t> at() const { return board_ ? board_->nodeIndex(key_) : std::nullopt; }
};

class LinkAccessible : public BoardItemAccessible {
public:
    using BoardItemAccessible::BoardItemAccessible;

    bool isValid() const override { return at().has_value(); }
    // Goes from the link to the key of its source block, then to that card's present place, making
    // the card's item if it does not exist yet.
    QAccessibleInterface* parent() const override {
        const auto rule = at();
        if (!rule) return nullptr;
        const auto from = board_->nodeIndex(board_->sourceKey(*rule));
        return from ? board_->card(int(*from)) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        const auto rule = at();
        // The name is worked out only while both blocks exist, as linkName requires; after that
        // the last one given is repeated.
        return rule ? remembered(board_->linkName(*rule)) : lastName_;
    }
    QRect rect() const override {
        const auto rule = at();
        return rule ? board_->linkRect(*rule) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        const auto rule = at();
        if (rule) return board_->linkState(*rule);
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    // Unlike a card, a link offers no action to set the focus, only to press.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        const auto rule = at();
        if (rule && name == pressAction()) board_->pressLink(*rule);
    }

private:
    // Also empty when the link is still in the list but one of its blocks is not.
    std::optional<size_t> at() const { return board_ ? board_->ruleIndex(key_) : std::nullopt; }
};

inline int CardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto index = at();
    // The cast gives null for a null child or another kind of item, and the answer is then -1.
    const auto* link = dynamic_cast<const LinkAccessible*>(child);
    return index && link ? board_->indexOfLink(*index, *link) : -1;
}

// The board itself: the cards first, then the view's own parts (the links' surface, the help
// line, the scroll bars).
class BoardViewAccessible : public QAccessibleWidget {
public:
    explicit BoardViewAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::List) {}

    // With 3 cards and 2 parts of the view's own there are 5 children: 0 to 2 are cards, and child
    // 3 is the view's own part 0.
    int childCount() const override { return cards() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int i) const override {
        const int n = cards();
        if (i < 0) return nullptr;
        // Without an accessibility object n is 0, so this branch is not taken and board() is not
        // null here.
        if (i < n) return board()->card(i);
        return QAccessibleWidget::child(i - n);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* card = dynamic_cast<const CardAccessible*>(child))
            return board() ? board()->indexOfCard(*card) : -1;
        const int i = QAccessibleWidget::indexOfChild(child);
        // A failed search must stay -1; adding the card count would turn it into the number of a
        // real child.
        return i < 0 ? -1 : i + cards();
    }
    // The focused item may be a link, which is a grandchild of the board rather than one of its
    // direct children.
    QAccessibleInterface* focusChild() const override {
        if (BoardAccessibility* b = board())
            if (QAccessibleInterface* item = b->focusedItem()) return item;
        return QAccessibleWidget::focusChild();
    }

private:
    BoardAccessibility* board() const {
        // The cast holds because the constructor takes only a BoardView. The widget is null once
        // the view has been destroyed.
        auto* view = static_cast<BoardView*>(widget());
        return view ? view->accessibility() : nullptr;
    }
    int cards() const { return board() ? board()->cardCount() : 0; }
};

}  // namespace kvarelo
