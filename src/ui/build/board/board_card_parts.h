// The parts of a card that answer the pointer on their own: the header's grip (its grab hand),
// the delete button "×" and the connector handle on the right edge.
#pragma once

#include <QGraphicsItem>

namespace kvarelo {

class BoardCard;
class BoardInput;

// Shows the grab hand over the header; presses go through to the card, which drags.
class CardGrip : public QGraphicsItem {
public:
    explicit CardGrip(BoardCard* card);
    void setHeight(double height);
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QRectF rect_;
};

// "×" (tooltip "Obriši blok"): removes the block; a press on it starts no drag.
class CardDeleteButton : public QGraphicsItem {
public:
    CardDeleteButton(BoardInput& input, BoardCard* card);
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    // Places it at the right end of a header of this height.
    void place(double headerHeight);
    bool hovered() const { return hovered_; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* e) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    BoardInput& input_;
    BoardCard* card_;
    QRectF rect_;
    bool hovered_ = false;
    bool pressed_ = false;
};

// The round handle on the card's right edge, of which the card shows the inner half: dragging
// from it draws a link.
class CardHandle : public QGraphicsItem {
public:
    CardHandle(BoardInput& input, BoardCard* card);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    bool hovered() const { return hovered_; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* e) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    // Notices the pointer being taken away (QEvent::UngrabMouse).
    bool sceneEvent(QEvent* e) override;

private:
    double scale() const;

    BoardInput& input_;
    BoardCard* card_;
    bool hovered_ = false;
    bool dragging_ = false;
};

}  // namespace kvarelo
