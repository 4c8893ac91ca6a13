// What the cards and links of the board deliver when the pointer acts on them. Positions are in
// board pixels. The board's interaction decides what each means for the document.
#pragma once

#include <QPointF>
#include <string>

namespace kvarelo {

class BoardCard;

class BoardInput {
public:
    virtual ~BoardInput() = default;

    // A press on a card's header, away from its delete button: a card drag begins.
    virtual void headerPressed(BoardCard& card, QPointF pointer) = 0;
    virtual void headerDragged(QPointF pointer) = 0;
    // The release that ends the drag (it also stands for the click on the card that follows).
    virtual void headerReleased(const std::string& nodeId) = 0;
    // The pointer was taken away while dragging: the drag ends as on a release.
    virtual void headerCancelled(const std::string& nodeId) = 0;

    // A click on a card outside its header's drag, and a double-click anywhere on it.
    virtual void cardClicked(const std::string& nodeId) = 0;
    virtual void cardDoubleClicked(const std::string& nodeId) = 0;
    // A click on a card's "×".
    virtual void deleteClicked(const std::string& nodeId) = 0;

    // The connection drag from a card's handle.
    virtual void handlePressed(BoardCard& card) = 0;
    virtual void handleDragged(QPointF pointer) = 0;
    virtual void handleReleased(QPointF pointer) = 0;
    virtual void handleCancelled() = 0;

    // A click on a link's line, hit band or label.
    virtual void linkClicked(const std::string& ruleId) = 0;
};

}  // namespace kvarelo
