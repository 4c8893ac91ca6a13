// A row of widgets that wraps onto further lines when it runs out of width. Every line is
// aligned to the right edge and its widgets are centred vertically on the line; the lines
// together stand centred in the height the layout is given.
#pragma once

#include <QLayout>
#include <QList>

namespace kvarelo {

class RightFlowLayout : public QLayout {
public:
    RightFlowLayout(QWidget* parent, int hGap, int vGap);
    ~RightFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect (or only measures), returning the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int hGap_;
    int vGap_;
};

}  // namespace kvarelo
