// A block's card on the board: the header with its kind and the "×", the text, the meta line,
// the DESIGN hint of screens and the connector handle on the right edge. Painted by hand, with
// its geometry measured once per change of what it shows.
#pragma once

#include <QGraphicsItem>
#include <QTextLayout>
#include <memory>
#include <string>

#include "model/board_cards.h"
#include "model/board_geometry.h"

namespace kvarelo {

class BoardInput;
class CardDeleteButton;
class CardGrip;
class CardHandle;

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
    const CardDeleteButton& deleteButton() const { return *delete_; }
    const CardHandle& handle() const { return *handle_; }

    // Its place in the board's list of what is shown where.
    size_t slot() const { return slot_; }
    void setSlot(size_t slot) { slot_ = slot; }

    QRectF boundingRect() const override { return bounds_; }
    QPainterPath shape() const override { return outline_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    // Notices the pointer being taken away (QEvent::UngrabMouse).
    bool sceneEvent(QEvent* e) override;

private:
    void relayout();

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

    // The press under way: a drag of the header, and whether it came as a double-click.
    bool dragging_ = false;
    bool pressed_ = false;
    size_t slot_ = size_t(-1);
    bool doubleClick_ = false;

    CardGrip* grip_;
    CardDeleteButton* delete_;
    CardHandle* handle_;
};

}  // namespace kvarelo
