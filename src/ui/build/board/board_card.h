// A block's card on the board: the header with its kind and the "×", the text, the meta line,
// the DESIGN hint of screens and the connector handle on the right edge. Painted by hand, with
// its geometry measured once per change of what it shows; one item, which finds for itself
// which of its parts the pointer is on.
#pragma once

#include <QGraphicsItem>
#include <QTextLayout>
#include <memory>
#include <string>

#include "model/board_cards.h"
#include "model/board_geometry.h"
#include "ui/build/board/board_card_parts.h"
#include "ui/build/board/board_card_picture.h"

namespace kvarelo {

class BoardInput;

// The marks of a connection drag.
enum class ConnectionMark { None, Source, Target };

class BoardCard : public QGraphicsItem {
public:
    BoardCard(BoardInput& input, std::string nodeId);
    ~BoardCard() override;

    const std::string& nodeId() const { return nodeId_; }
    // Measures the card anew when the texts differ from those shown.
    void setTexts(const CardTexts& texts);
    void setMarks(bool selected, ConnectionMark mark);
    ConnectionMark mark() const { return mark_; }
    bool selected() const { return selected_; }
    const CardTexts& texts() const { return texts_; }

    double height() const { return height_; }
    // The card's rectangle on the board, border included.
    BoardRect boardRect() const;
    // The middle of the card's right edge, on the board.
    BoardPoint centreRight() const;
    // The header's height, border included: presses above it drag the card.
    static double headerHeight();
    // Where the "×" lies and where the handle is centred, in card pixels.
    static QRectF deleteRect();
    QPointF handleCentre() const { return {kCardWidth, height_ / 2}; }
    // The part the pointer hovers; None while it is elsewhere.
    CardPart hoveredPart() const { return hovered_; }

    // Its place in the board's list of what is shown where.
    size_t slot() const { return slot_; }
    void setSlot(size_t slot) { slot_ = slot; }

    // Makes the picture the board's next movement copies the card from, at this scale (device
    // pixels to a board pixel): none for a card with marks around it or drawn small there.
    // False when the pictures' memory is spent.
    bool preparePicture(double scale);
    // For tests: the picture the board copies the card from while it moves.
    const board::CardPicture& picture() const { return picture_; }

    QRectF boundingRect() const override { return bounds_; }
    QPainterPath shape() const override { return outline_; }
    // The header's grip reaches into the rounded corners above the outline: the pointer finds
    // the card there as well (its grab hand), though a press there goes to what lies beneath.
    bool contains(const QPointF& point) const override;
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* e) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    // Notices the pointer being taken away (QEvent::UngrabMouse).
    bool sceneEvent(QEvent* e) override;

private:
    void relayout();
    // Everything but the shadow; drawn small, without the texts.
    void paintCard(QPainter* p, bool small);
    // The card as its picture holds it, texts and all or drawn small.
    void paintPicture(QPainter* q, bool small);
    // The "×" and the handle, over everything else of the card.
    void paintParts(QPainter* p) const;
    // The part that the screen pixel under the pointer meets (as the view finds items, by that
    // pixel), given on the board; None outside the card and its grip.
    CardPart partMeeting(const BoardRect& pixel) const;
    bool outlineMeets(const BoardRect& pixel) const;
    void setHovered(CardPart part);
    void press(QGraphicsSceneMouseEvent* e, CardPart part);

    BoardInput& input_;
    std::string nodeId_;
    CardTexts texts_;
    bool laidOut_ = false;
    QString label_;
    // The text and the meta line laid out for painting: made when the card is first painted,
    // or when measuring needed them already.
    std::unique_ptr<QTextLayout> text_;
    std::unique_ptr<QTextLayout> meta_;
    double metaTop_ = 0;
    double hintTop_ = 0;
    double height_ = 0;
    QRectF bounds_;
    QPainterPath outline_;
    bool selected_ = false;
    ConnectionMark mark_ = ConnectionMark::None;
    // The card as drawn while the board moves.
    // Kept while the card is off the board, for a zoom that brings it back.
    board::CardPicture picture_{*this};

    CardPart hovered_ = CardPart::None;
    // The press under way: on the body, the header (a drag), the "×" or the handle (a
    // connection drag); whether it came as a double-click; and the part of the latest press.
    CardPart pressed_ = CardPart::None;
    bool doubleClick_ = false;
    CardPart lastPressed_ = CardPart::None;
    size_t slot_ = size_t(-1);
};

}  // namespace kvarelo
