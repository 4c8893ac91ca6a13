// The board from the keyboard. While the board has the keyboard focus a cursor stands on one
// card: the arrow keys move it to the nearest card in that direction (Home and End to the first
// and last block of the list), each move selecting the block as a click on its card does and
// bringing the card into view; Enter opens a screen's card in DESIGN as a double-click does;
// Ctrl+Down and Ctrl+Up walk the links that leave and enter the card, selecting each as a click
// on it does, so that Delete, Backspace and Escape then act on it through the window-wide keys.
// The card under the cursor carries a focus mark, and the board a focus glow, only while the
// board has the focus and the keyboard is in use: a click leaves no mark.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/board_geometry.h"
#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

class BoardCard;
class BoardInteraction;
class BoardItems;
class BoardView;
class CursorMark;
class InsetFocusGlow;

enum class BoardDirection { Left, Right, Up, Down };

// The card an arrow key goes to from the card at `from`: among the cards whose centre lies that
// way from the centre of `from`, no farther across than along (cards with the same centre count
// as lying in list order), the one nearest along the direction, a step across counting twice
// its length; ties go to the earlier card. Cards given as nothing are not drawn. Nothing when no
// card lies that way.
std::optional<size_t> cardInDirection(
    size_t count, size_t from, BoardDirection direction,
    const std::function<std::optional<BoardRect>(size_t)>& cardOf);

// The links a card's link walk goes through: those that leave the card, then those that enter
// it, each in list order and each once, only those drawn (both their blocks have a card).
std::vector<size_t> cardLinkWalk(const EditorState& s, const std::string& nodeId,
                                 const std::function<bool(const std::string&)>& drawn);

class BoardKeyboard : public QObject {
    Q_OBJECT

public:
    BoardKeyboard(EditorState& state, EditorHooks& ui, BoardItems& items,
                  BoardInteraction& interaction, BoardView& view);
    ~BoardKeyboard() override;

    // The block under the cursor, or "" before the board has had the focus.
    const std::string& cursorId() const { return cursorId_; }
    // Whether the focus mark and the glow show: the board has the focus from the keyboard.
    bool markShown() const { return markShown_; }
    // Puts the cursor on a block (selecting it) as an arrow key would, for assistive tools.
    void moveCursorTo(const std::string& nodeId);

    // Back on the board from a screen opened in DESIGN: the board takes the keyboard focus with
    // the cursor on the selected block, its marks showing when Enter opened the screen.
    void takeFocusBack();

    // The cards were drawn anew: the mark follows its card.
    void cardsRedrawn();
    // Gives every card the selection mark of the selected block, and takes it from the others.
    void markSelection();

signals:
    // The card under the cursor changed, or the board gained or lost the focus.
    void cursorChanged();
    // The board took the keyboard focus.
    void focusEntered();
    // A link of the walk was selected.
    void linkChosen(const QString& ruleId);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void ensureCursor();
    void moveCursor(BoardDirection direction);
    void goTo(size_t index);
    std::optional<BoardRect> drawnCard(size_t index) const;
    std::optional<size_t> cursorIndex() const;
    void walkLinks(int step);
    void openDesign();
    void bringIntoView(const BoardCard& card);
    void updateMark();
    void placeMark();

    EditorState& state_;
    EditorHooks& ui_;
    BoardItems& items_;
    BoardInteraction& interaction_;
    BoardView& view_;
    std::string cursorId_;
    // The selected block when the cursor last moved: a selection made since (by a click, by a
    // new block) becomes the cursor's start.
    std::string selectedAtMove_;
    // The block whose cards carry the selection mark, as the cards were last drawn or marked.
    std::string markedId_;
    // The keyboard is in use on the board: the mark shows while the board has the focus.
    bool keyboardMode_ = false;
    bool markShown_ = false;
    // Enter opened a screen in DESIGN and the board has not had the focus since.
    bool leftForDesign_ = false;
    CursorMark* mark_;
    QPointer<InsetFocusGlow> glow_;
};

}  // namespace kvarelo
