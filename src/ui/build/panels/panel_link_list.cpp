#include "ui/build/panels/panel_link_list.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

#include "ui/build/panels/panel_link_card.h"
#include "ui/build/panels/panel_text.h"
#include "ui/looks/looks.h"

namespace kvarelo::panels {

using namespace linkcard;

// The label goes in last, so a label that itself contains %1 or %2 is shown as it is.
QString LinkCard::title() const { return QStringLiteral("%1. %2").arg(number).arg(label); }

// Draws the cards; their sizes come from the list, which measures each card once.
class LinkCardDelegate : public QStyledItemDelegate {
public:
    explicit LinkCardDelegate(FlowLinkList* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // The height is the cached or estimated one, so the view can ask for the size of every row
        // without laying out any text.
        return {std::max(1, list_->viewport()->width()), list_->cardHeight(index.row())};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const LinkCard& c = list_->card(index.row());
        const Fonts f(list_->font());
        const QRect box = option.rect.adjusted(0, 0, 0, -kGapBelow);
        const int inner = box.width() - 2 * kInset;

        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const bool focused = (option.state & QStyle::State_HasFocus) && list_->hasFocus();
        p->setPen(QPen(QColor(focused ? looks::kAccent : looks::kBorder), 1));
        p->setBrush(QColor(c.isAuto ? looks::kSoftAccent : looks::kManualLinkCard));
        p->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

        const QColor text(looks::kText);
        QPointF at(box.left() + kInset, box.top() + kInset);
        const RunsText titleLines = list_->shapedTitle(index.row());
        const TitleGeometry title = titleGeometry(c, titleLines, f, inner);
        titleLines.paint(*p, at, inner, text);
        if (c.isAuto) {
            const QRectF pill(at + title.badge, badgeSize(f));
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(looks::kSoftAccent));
            p->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            p->setPen(QColor(looks::kAccent));
            p->setFont(f.badge);
            p->drawText(pill, Qt::AlignCenter, autoText());
        }
        at.ry() += title.height + kTitleBelow;
        for (const auto& [word, value] :
             {std::pair{&ifWord(), &c.from}, std::pair{&conditionWord(), &c.condition},
              std::pair{&thenWord(), &c.to}})
            at.ry() += list_->shapedParagraph(*word, *value).paint(*p, at, inner, text);
        // A card in sight has a button of its own for "Obriši vezu" (LinkDeleteButton), which
        // draws the same text in the same place; until it is there, the card draws it.
        if (!list_->deleteButton(index.row())) {
            at.ry() += kDeleteAbove;
            p->setFont(f.text);
            p->setPen(QColor(looks::kDanger));
            const QFontMetrics m(f.text);
            p->drawText(QRectF(at, QSizeF(advanceOf(f.text, deleteText()), m.height())),
                        Qt::AlignLeft | Qt::AlignVCenter, deleteText());
        }
        p->restore();
    }

private:
    FlowLinkList* list_;
};

FlowLinkList::FlowLinkList(QWidget* parent) : QListView(parent), model_(new LinkCardModel(this)) {
    setObjectName(QStringLiteral("flowLinkList"));
    setAccessibleName(QStringLiteral("Aktivne veze"));
    setModel(model_);
    setItemDelegate(new LinkCardDelegate(this));
    // Without selection there is still a current card, which the arrow keys move and
    // currentChanged measures.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is always as tall as its content, so it has nothing to scroll itself.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int FlowLinkList::cardCount() const { return model_->rowCount(); }

const LinkCard& FlowLinkList::card(int row) const {
    return model_->cards()[static_cast<size_t>(row)];
}

void FlowLinkList::setCards(std::vector<LinkCard> cards) {
    const std::vector<LinkCard>& old = model_->cards();
    const bool sameLinks =
        cards.size() == old.size() &&
        std::equal(cards.begin(), cards.end(), old.begin(),
                   [](const LinkCard& a, const LinkCard& b) { return a.ruleId == b.ruleId; });
    if (!sameLinks) {
        model_->reset(std::move(cards));
        // Heights measured for the texts of other links would only keep the texts of a replaced
        // document alive.
        paragraphHeights_.clear();
        shaped_.clear();
        shapedLetters_ = 0;
        heights_.assign(model_->cards().size(), -1);
        exact_.assign(model_->cards().size(), false);
        heightsChanged();
        return;
    }
    checkWidth();
    bool resized = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] == old[i]) continue;
        const int row = static_cast<int>(i);
        const int before = heights_[i];
        model_->replace(row, std::move(cards[i]));
        // A card that was seen stays exact; the others keep counting with an estimate.
        heights_[i] = exact_[i] ? measureCard(row) : -1;
        if (cardHeight(row) != before) resized = true;
        describeButton(row);
    }
    if (resized) heightsChanged();
}

// Drops only the caches. The tops and the widget's height stay as they were until setTops runs
// again.
void FlowLinkList::checkWidth() const {
    const int width = viewport()->width();
    if (width == measuredWidth_) return;
    measuredWidth_ = width;
    heights_.assign(heights_.size(), -1);
    exact_.assign(exact_.size(), false);
    paragraphHeights_.clear();

    const Fonts f(font());
    const QFontMetrics text(f.text);
    const QFontMetrics bold(f.bold);
    estimate_.textLine = text.height();
    estimate_.titleLine = bold.height();
    estimate_.textChar = std::max(1, text.averageCharWidth());
    estimate_.titleChar = std::max(1, bold.averageCharWidth());
    estimate_.badgeHeight = badgeSize(f).height();
    // The parts of measureCard's sum that do not depend on the length of the card's texts.
    estimate_.fixed = 2 * kInset + kTitleBelow + kDeleteAbove + estimate_.textLine + kGapBelow;
}

// Fills an unknown height with an estimate but leaves exact_ false, so measureRows still measures
// the card later. The row must be a valid one; it is not checked here.
int FlowLinkList::cardHeight(int row) const {
    checkWidth();
    int& h = heights_[static_cast<size_t>(row)];
    if (h < 0) h = estimateCard(row);
    return h;
}

bool FlowLinkList::cardMeasured(int row) const {
    checkWidth();
    return exact_[static_cast<size_t>(row)];
}

int FlowLinkList::estimateCard(int row) const {
    // As many lines as the text's characters take at an average width: no text is laid out.
    const LinkCard& c = card(row);
    const qreal inner = std::max(1, measuredWidth_ - 2 * kInset);
    const auto lines = [&](qsizetype chars, qreal charWidth) {
        // With 250 px of room, 40 characters of 7 px take 280 px, which is 1.12 lines and so
        // counts as 2. An empty text still counts as one line.
        return std::max(1, static_cast<int>(std::ceil(qreal(chars) * charWidth / inner)));
    };
    const EstimateMetrics& m = estimate_;
    // The title is "N. label".
    const qsizetype titleChars =
        c.label.size() + 2 + qsizetype(std::log10(std::max(1, c.number))) + 1;
    // Number 12 with a label of 20 characters counts 24: the label, two for the dot and space, and
    // two digits, from log10(12) rounded down plus one.
    int title = lines(titleChars, m.titleChar) * m.titleLine;
    if (c.isAuto) title = std::max(title, m.badgeHeight);
    int body = 0;
    for (const auto& [word, value] :
         {std::pair{&ifWord(), &c.from}, std::pair{&conditionWord(), &c.condition},
          std::pair{&thenWord(), &c.to}})
        body += lines(word->size() + 1 + value->size(), m.textChar) * m.textLine;
    return m.fixed + title + body;
}

int FlowLinkList::measureCard(int row) const {
    checkWidth();
    const LinkCard& c = card(row);
    const Fonts f(font());
    const int inner = measuredWidth_ - 2 * kInset;
    // Many cards show the same block texts, so each paragraph is measured once per width.
    const auto measure = [&](const QString& word, const QString& text) {
        const QString key = word + QChar(0x1f) + text;
        const auto found = paragraphHeights_.constFind(key);
        if (found != paragraphHeights_.cend()) return *found;
        const int height = shapedParagraph(word, text).heightForWidth(inner);
        paragraphHeights_.insert(key, height);
        return height;
    };
    return 2 * kInset + titleGeometry(c, shapedTitle(row), f, inner).height + kTitleBelow +
           measure(ifWord(), c.from) + measure(conditionWord(), c.condition) +
           measure(thenWord(), c.to) + kDeleteAbove + QFontMetrics(f.text).height() + kGapBelow;
}

namespace {
// Texts of the cards in sight: a few screens of cards, and of their letters, at most; all are
// made again past that (a card's text may run to thousands of letters).
constexpr qsizetype kShapedKept = 256;
constexpr qsizetype kShapedLettersKept = 64 * 1024;
}  // namespace

RunsText FlowLinkList::shaped(const QString& key, const std::function<RunsText()>& make) const {
    if (shapedFont_ != font() || shaped_.size() >= kShapedKept ||
        shapedLetters_ > kShapedLettersKept) {
        shaped_.clear();
        shapedLetters_ = 0;
        shapedFont_ = font();
    }
    auto found = shaped_.find(key);
    if (found == shaped_.end()) {
        found = shaped_.insert(key, make());
        shapedLetters_ += key.size();
    }
    return *found;
}

RunsText FlowLinkList::shapedTitle(int row) const {
    const LinkCard& c = card(row);
    return shaped(QChar(0x1e) + c.title(), [&] { return titleText(c, Fonts(font())); });
}

RunsText FlowLinkList::shapedParagraph(const QString& word, const QString& text) const {
    return shaped(word + QChar(0x1f) + text, [&] { return paragraph(word, text, Fonts(font())); });
}

// Clamps the range, so callers may ask for one row past the end; in an empty list the loop does
// not run. Cards already exact are skipped, which makes repeated calls cheap.
bool FlowLinkList::measureRows(int first, int last, int anchor) {
    checkWidth();
    first = std::max(0, first);
    last = std::min(cardCount() - 1, last);
    int grewAbove = 0;
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        if (exact_[static_cast<size_t>(row)]) continue;
        const int before = cardHeight(row);
        const int h = measureCard(row);
        heights_[static_cast<size_t>(row)] = h;
        exact_[static_cast<size_t>(row)] = true;
        if (h == before) continue;
        changed = true;
        // Only growth above the anchor moves what is in sight. With anchor 5, row 4 going from 60
        // to 74 adds 14 to the scroll position; row 6 growing adds nothing.
        if (row < anchor) grewAbove += h - before;
    }
    if (!changed) return false;
    setTops();
    if (grewAbove != 0 && scroller_) {
        // The panel has not yet taken the list's new height: a scroll beyond its present range
        // waits for the range to grow.
        QScrollBar* bar = scroller_->verticalScrollBar();
        const int target = std::max(0, bar->value() + grewAbove);
        bar->setValue(target);
        // The bar clamps to its range: at 490 of at most 500, a growth of 30 asks for 520 but
        // stops at 500, so 520 is kept for the rangeChanged handler.
        pendingScroll_ = bar->value() == target ? -1 : target;
    }
    return true;
}

bool FlowLinkList::measureInSight() {
    const int count = cardCount();
    const QRect shown = isVisible() ? visibleRegion().boundingRect() : QRect();
    // rowAtY is only meaningful with one top per card, so nothing is measured until setTops has
    // run for the present cards.
    if (shown.isEmpty() || count == 0 || tops_.size() != size_t(count)) return false;
    bool changed = false;
    // Measuring may draw further cards into sight (cards that were estimated too tall), so it
    // goes on until the cards in sight are all measured.
    for (int round = 0; round < 8; ++round) {
        const QRect now = visibleRegion().boundingRect();
        if (now.isEmpty()) break;
        const int top = rowAtY(now.top());
        // Measuring starts at the anchor itself, so no card above it changes and this never
        // scrolls the panel. A round that changes no height leaves the same cards in sight and
        // ends the loop.
        if (!measureRows(top, rowAtY(now.bottom()) + 1, top)) break;
        changed = true;
    }
    return changed;
}

void FlowLinkList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The card made current is shown as it is, wherever it lies; the cards above the one at the
    // panel's top keep it in place.
    if (current.isValid() && !placing_) {
        const QRect shown = isVisible() ? visibleRegion().boundingRect() : QRect();
        // With none of the list in sight there is nothing to keep in place.
        const int anchor = shown.isEmpty() ? 0 : rowAtY(shown.top());
        // An anchor of 0 has no rows above it, so the panel does not scroll in that case.
        if (measureRows(current.row(), current.row(), anchor)) {
            placeButtons();
            viewport()->update();
        }
    }
    QListView::currentChanged(current, previous);
}

// Spare buttons carry row -1, so a negative row must never match. The delegate relies on null here
// to know that it has to draw the text itself.
LinkDeleteButton* FlowLinkList::deleteButton(int row) const {
    for (LinkDeleteButton* b : buttons_)
        if (b->row() == row && row >= 0) return b;
    return nullptr;
}

QRect FlowLinkList::deleteButtonRect(int row) const {
    if (row < 0 || row >= cardCount() || size_t(row) >= tops_.size()) return {};
    // The last line of the card, above its padding and the space below it.
    const QFontMetrics m(Fonts(font()).text);
    const int top =
        tops_[static_cast<size_t>(row)] + cardHeight(row) - kInset - kGapBelow - m.height();
    return {kInset, top, advanceOf(Fonts(font()).text, deleteText()), m.height()};
}

// With tops 0, 80 and 170, y 79 gives row 0, y 80 gives row 1 and y 500 gives row 2. A negative y
// or an empty list gives 0, so callers check the count themselves.
int FlowLinkList::rowAtY(int y) const {
    const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
    return std::max(0, static_cast<int>(after - tops_.begin()) - 1);
}

// Heights of 80, 90 and 70 give tops 0, 80 and 170 and a list 240 px tall. Cards not yet measured
// count with their estimates.
void FlowLinkList::setTops() {
    int total = 0;
    tops_.resize(static_cast<size_t>(cardCount()));
    for (int row = 0; row < cardCount(); ++row) {
        tops_[static_cast<size_t>(row)] = total;
        total += cardHeight(row);
    }
    contentHeight_ = total;
    setFixedHeight(total);
    scheduleDelayedItemsLayout();
}

// The tops come first, because placeButtons finds the cards in sight through them.
void FlowLinkList::heightsChanged() {
    setTops();
    placeButtons();
    viewport()->update();
}

void FlowLinkList::placeButtons() {
    // Measuring can resize the list and move the scroll bar, whose signals lead back here; the
    // flag makes such nested calls return at once.
    if (placing_ || !parentWidget()) return;
    placing_ = true;
    // Has to precede the choice of rows, since exact heights move the tops that rowAtY searches.
    measureInSight();
    const int count = cardCount();
    // The cards in sight (and one more at each end) and the neighbours of the card whose button
    // has the focus, so that Tab and Shift+Tab always find the next button to go to.
    int first = 0;
    // With first 0 and last -1 the range is empty, so a list out of sight gets no buttons except
    // around the focus.
    int last = -1;
    const QRect shown = isVisible() ? visibleRegion().boundingRect() : QRect();
    if (!shown.isEmpty() && count > 0 && tops_.size() == size_t(count)) {
        first = std::max(0, rowAtY(shown.top()) - 1);
        last = std::min(count - 1, rowAtY(shown.bottom()) + 1);
    }
    // With the focus on row 10 and rows 20 to 25 in sight, rows 9 to 11 and 19 to 26 are wanted.
    int focused = -1;
    for (LinkDeleteButton* b : buttons_)
        if (b->hasFocus() && b->row() < count) focused = b->row();
    const auto wanted = [&](int row) {
        return row >= 0 && row < count &&
               ((row >= first && row <= last) || (focused >= 0 && std::abs(row - focused) <= 1));
    };

    std::vector<LinkDeleteButton*> placed;
    std::vector<LinkDeleteButton*> free;
    // A button whose row is still wanted keeps it, so the focused button is not moved to another
    // card.
    for (LinkDeleteButton* b : buttons_) {
        if (wanted(b->row()))
            placed.push_back(b);
        else
            free.push_back(b);
    }
    const auto give = [&](int row) {
        // The two ranges below can overlap; this keeps it to one button per row.
        if (!wanted(row) || deleteButton(row)) return;
        LinkDeleteButton* b = nullptr;
        if (!free.empty()) {
            b = free.back();
            free.pop_back();
        } else {
            // Beside the list rather than inside it, so that screen readers, which read a list
            // as its entries, find the buttons too.
            b = new LinkDeleteButton(parentWidget());
            connect(b, &QAbstractButton::clicked, this, [this, b] {
                // The row is read at the click, not when connecting, because the button moves
                // between cards.
                const int at = b->row();
                if (at >= 0 && at < cardCount() && onDelete_) onDelete_(card(at).ruleId);
            });
            // Queued, so that buttons are moved and the Tab order changed after the focus change
            // has finished, not in the middle of it.
            connect(b, &LinkDeleteButton::focused, this, &FlowLinkList::placeButtons,
                    Qt::QueuedConnection);
            buttons_.push_back(b);
        }
        b->setRow(row);
        placed.push_back(b);
    };
    for (int row = first; row <= last; ++row) give(row);
    for (int row = focused - 1; focused >= 0 && row <= focused + 1; ++row) give(row);
    for (LinkDeleteButton* b : free) {
        // Hidden, not deleted: the button may be the one whose click deleted its link.
        b->setRow(-1);
        b->hide();
    }

    // Reused buttons stand in no particular order, and the Tab chain below follows this vector.
    std::sort(
        placed.begin(), placed.end(),
        [](const LinkDeleteButton* a, const LinkDeleteButton* b) { return a->row() < b->row(); });
    QWidget* before = this;
    for (LinkDeleteButton* b : placed) {
        const int row = b->row();
        const QPoint text = viewport()->mapTo(parentWidget(), deleteButtonRect(row).topLeft());
        // The button is larger than its text, so it is shifted by the text's offset inside it:
        // text wanted at (11, 200) with an offset of (4, 3) puts the button at (7, 197).
        b->setGeometry(QRect(text - b->textRect().topLeft(), b->sizeHint()));
        describeButton(row);
        b->show();
        b->raise();
        // Tab goes from the list to the cards' buttons in card order.
        QWidget::setTabOrder(before, b);
        before = b;
    }
    placing_ = false;
    // Cards that gained or lost a button must be redrawn, as the delegate draws the text only for
    // those without one.
    viewport()->update();
}

void FlowLinkList::watchScrolling() {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area || area == scroller_) continue;
        scroller_ = area;
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &FlowLinkList::placeButtons);
        connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
            if (pendingScroll_ >= 0 && scroller_) {
                QScrollBar* bar = scroller_->verticalScrollBar();
                const int target = pendingScroll_;
                // If the range is still too short, the bar goes as far as it can and the target
                // stays: for 520 with a maximum of 510 it stops at 510 and finishes once the
                // maximum reaches 520.
                if (target <= bar->maximum()) pendingScroll_ = -1;
                bar->setValue(std::min(bar->maximum(), target));
            }
            placeButtons();
        });
        return;
    }
}

void FlowLinkList::showEvent(QShowEvent* e) {
    QListView::showEvent(e);
    watchScrolling();
    placeButtons();
}

void FlowLinkList::describeButton(int row) {
    LinkDeleteButton* b = deleteButton(row);
    if (!b) return;
    const LinkCard& c = card(row);
    // All texts go in with one call of arg, so a "%2" inside a block's text is not taken for a
    // placeholder.
    b->setAccessibleDescription(
        QStringLiteral("Briše vezu %1: %2 → %3").arg(c.title(), c.from, c.to));
}

// No viewport is -1 wide, so the next checkWidth drops everything. A font change needs this, since
// checkWidth compares only the width.
void FlowLinkList::forgetHeights() {
    measuredWidth_ = -1;
    heightsChanged();
}

QSize FlowLinkList::sizeHint() const { return {QListView::sizeHint().width(), contentHeight_}; }
QSize FlowLinkList::minimumSizeHint() const { return {0, contentHeight_}; }

void FlowLinkList::resizeEvent(QResizeEvent* e) {
    QListView::resizeEvent(e);
    // setTops changes the height and so causes resize events of its own; acting only on a new
    // width keeps that from going round in circles.
    if (viewport()->width() != measuredWidth_) forgetHeights();
}

void FlowLinkList::moveEvent(QMoveEvent* e) {
    QListView::moveEvent(e);
    // The buttons are siblings of the list, so they do not move along with it.
    placeButtons();
}

void FlowLinkList::focusInEvent(QFocusEvent* e) {
    QListView::focusInEvent(e);
    placeButtons();
}

void FlowLinkList::changeEvent(QEvent* e) {
    QListView::changeEvent(e);
    if (e->type() == QEvent::FontChange) forgetHeights();
}

}  // namespace kvarelo::panels
