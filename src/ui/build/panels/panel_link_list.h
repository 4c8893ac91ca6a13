// The list of flow links in the "Veze toka" tab: one card for each link, drawn by the list
// itself, so that thousands of links cost no widgets and a keystroke that renames a block only
// repaints the cards that show it. The list is as tall as its cards; the rules panel around it
// scrolls. Cards are measured exactly (their texts laid out) only once they come into sight or
// are made current; until then a card counts with an estimate of its height, so that reading a
// document of many links lays out only the cards that are seen. Each card in sight has its "Obriši
// vezu" as a real button laid over the card, so that it can be reached with Tab and found by a
// screen reader; the buttons are few and move to the cards that come into sight, as thousands of
// widgets would make the list slow. The card itself only shows the link: no key on it deletes
// anything.
#pragma once

#include <QAbstractButton>
#include <QListView>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "ui/build/panels/panel_text.h"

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

// "Obriši vezu" of one card: red 12 px text without a frame, underlined under the pointer.
class LinkDeleteButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkDeleteButton(QWidget* parent);
    QSize sizeHint() const override;
    // The text's own rectangle inside the button.
    QRect textRect() const;
    // The card whose link it deletes, -1 while it serves none.
    int row() const { return row_; }
    void setRow(int row) { row_ = row; }

signals:
    void focused();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    int row_ = -1;
};

class FlowLinkList : public QListView {
public:
    // Roles of the list's model, for screen readers and tests.
    enum Role { RuleIdRole = Qt::UserRole, TitleRole, FromRole, ConditionRole, ToRole, AutoRole };

    explicit FlowLinkList(QWidget* parent = nullptr);

    // Shows these cards. Cards of the same links in the same order are updated in place.
    void setCards(std::vector<LinkCard> cards);
    int cardCount() const;
    const LinkCard& card(int row) const;

    // Called with the link's id when a card's "Obriši vezu" is clicked or pressed from the
    // keyboard or by a screen reader. Nothing on the card body deletes.
    void onDelete(std::function<void(const std::string&)> f) { onDelete_ = std::move(f); }
    // A card's "Obriši vezu" (null while the card is out of sight; it lies over the card but
    // belongs to the list's parent), and where its text is in the coordinates of the list's
    // viewport.
    LinkDeleteButton* deleteButton(int row) const;
    QRect deleteButtonRect(int row) const;

    // The height a card takes in the list, with the space below it, at the list's present width:
    // exact once the card has been in sight or current, estimated before.
    int cardHeight(int row) const;
    // Whether the card's height has been measured at the present width.
    bool cardMeasured(int row) const;
    // The card's exact height, laying its texts out.
    int measureCard(int row) const;
    // A card's title, and a paragraph of a card ("AKO:" and its text, say), each shaped once
    // while the cards in sight are measured and painted, then broken into lines for each width.
    RunsText shapedTitle(int row) const;
    RunsText shapedParagraph(const QString& word, const QString& text) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void heightsChanged();
    // Sets the cards' tops and the list's height from the heights, and lays the list out again.
    void setTops();
    // Measures these cards exactly; the panel scrolls by what the cards above `anchor` grew,
    // so that what is in sight stays where it is. Gives whether any height changed.
    bool measureRows(int first, int last, int anchor);
    // Measures the cards in sight; gives whether any height changed.
    bool measureInSight();
    int estimateCard(int row) const;
    // Drops every height when the width or the font changes.
    void checkWidth() const;
    void forgetHeights();
    // Gives the cards in sight their buttons, in card order, each placed on its card and
    // describing its link; buttons of cards gone out of sight are hidden for reuse.
    void placeButtons();
    void describeButton(int row);
    // The row of the card at this height of the list.
    int rowAtY(int y) const;
    // Places the buttons again whenever the panel around the list scrolls.
    void watchScrolling();

    LinkCardModel* model_;
    std::function<void(const std::string&)> onDelete_;
    // The buttons belong to positions, not to links: deleting a link leaves the keyboard focus
    // on the button that now deletes the next one.
    std::vector<LinkDeleteButton*> buttons_;
    std::vector<int> tops_;  // each card's top in the viewport
    QPointer<QAbstractScrollArea> scroller_;
    bool placing_ = false;
    // Card heights at measuredWidth_, -1 while not yet known, and which of them are exact.
    mutable std::vector<int> heights_;
    mutable std::vector<bool> exact_;
    mutable int measuredWidth_ = -1;
    // What an estimate needs, set with the width.
    struct EstimateMetrics {
        int textLine = 0;
        int titleLine = 0;
        qreal textChar = 1;
        qreal titleChar = 1;
        int badgeHeight = 0;
        int fixed = 0;  // padding, gaps and the line of "Obriši vezu"
    };
    mutable EstimateMetrics estimate_;
    // A scroll of the panel that waits for its range to grow.
    int pendingScroll_ = -1;
    mutable QHash<QString, int> paragraphHeights_;
    // The texts shaped for the cards lately measured or painted, in the font they were shaped in.
    RunsText shaped(const QString& key, const std::function<RunsText()>& make) const;
    mutable QHash<QString, RunsText> shaped_;
    mutable qsizetype shapedLetters_ = 0;
    mutable QFont shapedFont_;
    int contentHeight_ = 0;
};

}  // namespace kvarelo::panels
