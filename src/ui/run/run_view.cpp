/*
 * Turns the consultation's requests into screens on one scrolling page, and clicks into calls of
 * the consultation functions, which are handed this view so that they can draw on it. Each render
 * method builds a content widget and passes it to showScreen, which swaps it into the card,
 * adjusts the scroll position and carries the keyboard focus over. Design is kept state:
 * applyScreenDesign has to run before a question or conclusion is rendered, because those screens
 * read the design it stored. Dead ends and messages take only the text colour left by the last
 * design.
 */
#include "ui/run/run_view.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "inference/consultation.h"
#include "model/queries.h"
#include "model/screen_texts.h"
#include "model/shown_text.h"
#include "model/visual_style.h"
#include "ui/looks/looks.h"
#include "ui/looks/screen_layouts.h"
#include "ui/looks/screen_look.h"

namespace kvarelo {

// The scrolling page behind the column: it takes the page colour of the last screen drawn and
// draws the card's shadow, which reaches beyond the column.
class RunPage : public QWidget {
public:
    explicit RunPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // The card must not be null. Watching its events lets the page repaint the shadow when the
    // card moves or changes size.
    void setCard(ScreenCard* card) {
        card_ = card;
        card->installEventFilter(this);
    }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    QColor colour() const { return colour_; }

protected:
    // The page paints the shadow because a child widget is clipped to its own rectangle. The card
    // sits inside the column, so its position is mapped to page coordinates first.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        if (card_ && card_->isVisible()) {
            const QRect r(card_->mapTo(this, QPoint(0, 0)), card_->size());
            paintCardShadow(p, r, card_->radius());
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == card_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
            update();
        // The event is only observed; returning true would keep the card from handling its own
        // resize or move.
        return false;
    }

private:
    // The same initial colours supply the view's text colour, so page and text match before any
    // design is applied.
    QColor colour_ = initialCardColours().page;
    ScreenCard* card_ = nullptr;
};

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QPushButton* topButton(const QString& text) {
    auto* b = new QPushButton(text);
    b->setProperty("screenControl", QStringLiteral("plain"));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ConsultationView::ConsultationView(EditorState& state, EditorHooks&, QWidget* parent)
    : QWidget(parent), state_(state), textColour_(initialCardColours().text) {
    setAccessibleName(QStringLiteral("RUN"));
    setStyleSheet(consultationStyleSheet());

    // Made without a parent; the scroll area takes ownership in setWidget below.
    page_ = new RunPage;
    auto* column = new QWidget(page_);
    auto* centred = new CentredColumn(page_, kColumnWidth, kPadding);
    centred->addWidget(column);

    // The top bar: the start question list, "Pokreni" and "Restart", aligned at their bottoms.
    auto* bar = new QWidget(column);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(8);
    auto* cell = new QWidget(bar);
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = looks::fieldLabel(QStringLiteral("Početno pitanje"), cell);
    cellLayout->setSpacing(looks::spaceBelow(label));  // no space above: it heads the bar
    starts_ = looks::dropDown(cell);
    looks::label(label, starts_);
    cellLayout->addWidget(label);
    cellLayout->addWidget(starts_);
    start_ = topButton(QStringLiteral("Pokreni"));
    restart_ = topButton(QStringLiteral("Restart"));
    barLayout->addWidget(cell, 1, Qt::AlignBottom);
    barLayout->addWidget(start_, 0, Qt::AlignBottom);
    barLayout->addWidget(restart_, 0, Qt::AlignBottom);

    card_ = new ScreenCard(column);
    page_->setCard(card_);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(bar);
    columnLayout->addSpacing(18);
    columnLayout->addWidget(card_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so that the column can be laid out within it.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    connect(start_, &QPushButton::clicked, this, [this] { startRun(state_, *this); });
    connect(restart_, &QPushButton::clicked, this, [this] { restartRun(state_, *this); });

    // Has to come last: showScreen uses the card, the page, the scroll area and both buttons.
    resetRunCard();
}

QColor ConsultationView::pageColour() const { return page_->colour(); }

void ConsultationView::renderStartQuestions() {
    // Read before the list is touched, since clear() would lose the selection.
    const QString chosen = starts_->currentData().toString();
    QList<std::pair<QString, QString>> entries;
    for (const Node* q : rootQuestions(state_))
        entries.push_back({qs(shownLine(q->text)), qs(q->id)});
    if (entries.isEmpty()) entries.push_back({QStringLiteral("— nema pitanja —"), QString()});

    // Refilling the list is not a choice by the user, so its signals are held back until the
    // function returns.
    const QSignalBlocker quiet(starts_);
    // Typing in the block editor refills the list at every key press; entries that stay are
    // only renamed.
    if (starts_->count() != entries.size()) {
        starts_->clear();
        for (const auto& [text, id] : entries) starts_->addItem(text, id);
    } else {
        for (int i = 0; i < entries.size(); ++i) {
            if (starts_->itemText(i) != entries[i].first) starts_->setItemText(i, entries[i].first);
            if (starts_->itemData(i).toString() != entries[i].second)
                starts_->setItemData(i, entries[i].second);
        }
    }
    // The selection is restored by id, not by row: with B chosen in A, B, C, removing A refills
    // the list and finds B at row 0. If the id is gone, or none was chosen, the first row is
    // taken.
    const int again = chosen.isEmpty() ? -1 : starts_->findData(chosen);
    starts_->setCurrentIndex(again >= 0 ? again : 0);
}

void ConsultationView::resetRunCard() {
    showScreen(emptyScreen(QStringLiteral("Izaberi početno pitanje i klikni „Pokreni“.")));
}

std::string ConsultationView::chosenStartQuestionId() {
    return starts_->currentData().toString().toStdString();
}

void ConsultationView::applyScreenDesign(const Node& block) {
    design_ = runScreenDesign(state_, block);
    const CardColours colours = cardColours(screenCardLook(design_));
    page_->setColour(colours.page);
    card_->setColours(colours.card, colours.border, colours.radius);
    textColour_ = colours.text;
}

void ConsultationView::renderRunQuestion(const Node& question) {
    // A copy, so that it outlives the block in the editor state.
    askedQuestion_ = question;
    showScreen(questionScreen(state_, question, design_, actions()));
}

void ConsultationView::renderRunConclusion(const Node& conclusion,
                                           const DecisionRule* matchedRule) {
    showScreen(conclusionScreen(state_, conclusion, matchedRule, design_, actions()));
}

void ConsultationView::renderRunDeadEnd(const Node&, const Node& answer) {
    showScreen(deadEndScreen(state_, answer, textColour_, actions()));
}

void ConsultationView::renderRunMessage(const std::string& title, const std::string& text) {
    showScreen(
        messageScreen(state_, qs(shownLine(title)), qs(shownLine(text)), textColour_, actions()));
}

void ConsultationView::renderRunStartMessage() {
    showScreen(emptyScreen(QStringLiteral("Nema definisanog početnog pitanja.")));
}

// The callbacks capture this view, so they must not be called after it is gone. A free answer goes
// to the block as it is now if it still exists, otherwise to the remembered question, provided the
// ids match. That one is passed as a fresh copy because the call can lead to renderRunQuestion,
// which overwrites askedQuestion_.
CardActions ConsultationView::actions() {
    return {
        [this](const std::string& q, const std::string& a) { chooseAnswer(state_, *this, q, a); },
        [this](const std::string& q, const std::string& v) {
            // The answer belongs to the question on screen, also when BUILD has removed it since.
            if (const Node* present = findNode(state_, q))
                submitFreeAnswer(state_, *this, *present, v);
            else if (askedQuestion_ && askedQuestion_->id == q)
                submitFreeAnswer(state_, *this, Node(*askedQuestion_), v);
        },
        [this] { runBack(state_, *this); },
        [this] { restartRun(state_, *this); },
    };
}

void ConsultationView::showScreen(QWidget* content) {
    // Looked up before the content is replaced, while the focused control is still part of the
    // card.
    const QWidget* focus = QApplication::focusWidget();
    const bool working =
        focus && (card_->isAncestorOf(focus) || focus == start_ || focus == restart_);
    card_->setContent(content);

    // A new screen starts at the card's top, not where the last one was scrolled to.
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Keeps the padding visible above the card. With the card 120 px down the page, cardTop is 90:
    // a scroll value of 400 goes back to 90, while 50 stays, as the card's top is not scrolled
    // past.
    const int cardTop = card_->mapTo(page_, QPoint(0, 0)).y() - kPadding;
    if (bar->value() > cardTop) bar->setValue(std::max(0, cardTop));

    // Focus moves only if it was in the card or on one of the two run buttons; a user typing
    // elsewhere keeps it, and so does everyone while this view is hidden.
    if (working && isVisible())
        if (QWidget* next = primaryControl(content)) next->setFocus(Qt::OtherFocusReason);
}

}  // namespace kvarelo
