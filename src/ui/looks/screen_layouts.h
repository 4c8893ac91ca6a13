// The two layouts of a questionnaire screen: the page's centred column, and the card's column,
// whose controls keep space above and below themselves the way paragraphs of a page do.
#pragma once

#include <QLayout>
#include <vector>

namespace kvarelo {

// One item centred across the page, at most maxWidth wide, with the page's inner spacing on
// every side; it stands at the top, and the page is as tall as it needs.
class CentredColumn : public QLayout {
public:
    CentredColumn(QWidget* parent, int maxWidth, int padding);
    ~CentredColumn() override;

    void setItem(QLayoutItem* item);

    void addItem(QLayoutItem* item) override { setItem(item); }
    int count() const override { return item_ ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? item_ : nullptr; }
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    int columnWidth(int width) const;
    int itemHeight(int width) const;

    QLayoutItem* item_ = nullptr;
    int maxWidth_;
    int padding_;
};

// Controls one under the other, each spanning the column's width. Each keeps a space above and
// below itself; where the space below one meets the space above the next, the larger applies,
// and a negative space (a control drawn closer to the one before it) is subtracted from that.
// Hidden controls take no room and keep no space.
class MarginColumn : public QLayout {
public:
    explicit MarginColumn(QWidget* parent = nullptr);
    ~MarginColumn() override;

    void addWidget(QWidget* widget, int above, int below);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    struct Item {
        QLayoutItem* item;
        int above;
        int below;
    };
    // Lays the items out in rect (when apply is set) and gives the height they take.
    int arrange(const QRect& rect, bool apply) const;

    std::vector<Item> items_;
    mutable int cachedWidth_ = -1;
    mutable int cachedHeight_ = 0;
};

}  // namespace kvarelo
