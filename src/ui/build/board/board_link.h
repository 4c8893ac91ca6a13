// A flow link on the board: the curve from the middle of its source card's right edge to the
// middle of its target card's left edge, its arrowhead and its label, with an invisible band
// along the curve that takes clicks. Also the dashed link drawn while dragging from a handle.
#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <optional>
#include <string>
#include <vector>

#include "model/board_geometry.h"

namespace kvarelo {

class BoardInput;

class BoardLink : public QGraphicsItem {
public:
    BoardLink(BoardInput& input, std::string ruleId);

    const std::string& ruleId() const { return ruleId_; }
    // Each setter changes the link only where what it is given differs.
    void setEnds(BoardPoint start, BoardPoint end);
    void setLook(bool autoLink, bool selected);
    void setLabel(const QString& label);

    const QString& label() const { return label_; }
    BoardPoint start() const { return start_; }
    BoardPoint end() const { return end_; }
    bool isSelected() const { return selected_; }
    double lineWidth() const;
    QColor lineColour() const;
    // Where the label's text lies, on the board; empty without a label.
    QRectF labelRect() const { return labelRect_; }

    // Its place in the board's list of what is shown where.
    size_t slot() const { return slot_; }
    void setSlot(size_t slot) { slot_ = slot; }

    // The line's quick form while the board moves, drawn by the view for all links at once: the
    // straight pieces that cross this part of the board, added to `pieces`. At this many screen
    // pixels to a board pixel; the smaller the scale, the fewer the pieces.
    void quickPieces(double scale, const QRectF& area, std::vector<QLineF>& pieces) const;
    // The curve's length in board pixels, near enough: the length of its straight pieces.
    double curveLength() const;

    QRectF boundingRect() const override { return bounds_; }
    // The hit band, the line with its arrowhead and the label: what takes clicks.
    QPainterPath shape() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    ~BoardLink() override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    void rebuild();
    // Whether anything the link paints may fall within this part of the board; its line left
    // out when `line` is false.
    bool mayPaintIn(const QRectF& area, bool line = true) const;

    BoardInput& input_;
    std::string ruleId_;
    BoardPoint start_;
    BoardPoint end_;
    bool auto_ = false;
    bool selected_ = false;
    bool built_ = false;
    QString label_;
    // The curve as a path and as a few straight pieces, made when first needed, and how far the
    // curve strays from the pieces.
    void trace() const;
    mutable bool traced_ = false;
    mutable QPainterPath line_;
    mutable std::vector<QPointF> pieces_;
    mutable double length_ = 0;
    double piecesSlack_ = 0;
    QRectF labelRect_;
    QRectF bounds_;
    // Measured when the pointer first asks, as most links are never hit.
    mutable std::optional<QPainterPath> shape_;
    bool pressed_ = false;
    size_t slot_ = size_t(-1);
};

// The dashed link from a handle to the pointer while a connection drag is under way.
class TempLink : public QGraphicsItem {
public:
    TempLink();
    ~TempLink() override;
    void setEnds(BoardPoint start, BoardPoint end);
    QRectF boundingRect() const override { return bounds_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPainterPath line_;
    BoardPoint end_;
    QRectF bounds_;
};

}  // namespace kvarelo
