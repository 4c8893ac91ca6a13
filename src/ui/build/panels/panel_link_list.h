// The list of flow links in the "Veze toka" tab: one card for each link, drawn by the list
// itself, so that thousands of links cost no widgets and a keystroke that renames a block only
// repaints the cards that show it. The list is as tall as its cards; the rules panel around it
// scrolls. Each card's "Obriši vezu" acts like a button under the pointer.
#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <vector>

namespace kvarelo::panels {

// What one card shows, every text already on one line.
struct LinkCard {
    std::string ruleId;
    int number = 0;      // the link's position in the list, from 1
    QString label;       // the title after the number
    bool isAuto = false;  // automatic link: the badge "AUTO" and the soft accent fill
    QString from;        // after "AKO:"
    QString condition;   // after "USLOV:"
    QString to;          // after "ONDA:"

    QString title() const;
    bool operator==(const LinkCard&) const = default;
};

class LinkCardModel;

class FlowLinkList : public QListView {
public:
    // Roles of the list's model, for screen readers and tests.
    enum Role { RuleIdRole = Qt::UserRole, TitleRole, FromRole, ConditionRole, ToRole, AutoRole };

    explicit FlowLinkList(QWidget* parent = nullptr);

    // Shows these cards. Cards of the same links in the same order are updated in place.
    void setCards(std::vector<LinkCard> cards);
    int cardCount() const;
    const LinkCard& card(int row) const;

    // Called with the link's id when a card's "Obriši vezu" is clicked, or pressed from the
    // keyboard (Space on the card that has the focus).
    void onDelete(std::function<void(const std::string&)> f) { onDelete_ = std::move(f); }
    // Where a card's "Obriši vezu" is, in the coordinates of the list's viewport.
    QRect deleteButtonRect(int row) const;

    // The height of a card, with the space below it, at the list's present width.
    int cardHeight(int row) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class LinkCardDelegate;

    // The row whose "Obriši vezu" is under this viewport point, or -1.
    int deleteButtonAt(const QPoint& pos) const;
    void heightsChanged();
    void forgetHeights();

    LinkCardModel* model_;
    std::function<void(const std::string&)> onDelete_;
    std::string pressedRuleId_;
    int hoveredRow_ = -1;
    // Card heights at measuredWidth_, -1 while not yet measured.
    mutable std::vector<int> heights_;
    mutable int measuredWidth_ = -1;
    mutable QHash<QString, int> paragraphHeights_;
    int contentHeight_ = 0;
};

}  // namespace kvarelo::panels
