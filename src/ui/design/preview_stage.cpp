/*
 * Paints the page area behind the preview card, keeps the card centred in it and animates changes
 * of look. setLook() stores a target and starts the animation; each tick blends from_ and to_ and
 * passes the result to show(), which records it in shown_, recolours the card and repaints the
 * stage. paintEvent() draws from shown_ alone, so page, card and shadow stay in step during a
 * glide. The layout decides the card's size and, through height-for-width, how tall the stage asks
 * to be.
 */
#include "ui/design/preview_stage.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/looks/screen_look.h"

namespace kvarelo {
namespace {

// Blends each channel linearly, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3. The easing
// curve used here keeps t within 0 to 1, so the channels stay in range.
QColor mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

StageLook mix(const StageLook& a, const StageLook& b, double t) {
    return {mix(a.page, b.page, t), mix(a.card, b.card, t), mix(a.border, b.border, t),
            a.radius + (b.radius - a.radius) * t};
}

// Centres its one widget both ways: 720 px wide, or the stage's inner width when that is less,
// as tall as its content needs; the stage is at least 590 px tall and grows with the card.
class StageLayout : public QLayout {
public:
    explicit StageLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~StageLayout() override { delete item_; }

    // The layout owns a single item, so a second one replaces and deletes the first. Deleting a
    // widget's item leaves the widget itself alive.
    void addItem(QLayoutItem* item) override {
        delete item_;
        item_ = item;
    }
    int count() const override { return item_ ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? item_ : nullptr; }
    // Ownership passes to the caller, and item_ is cleared so that the destructor does not delete
    // the item again.
    QLayoutItem* takeAt(int index) override {
        if (index != 0) return nullptr;
        QLayoutItem* taken = item_;
        item_ = nullptr;
        return taken;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // With an inset of 39, a width of 600 gives a card 522 wide. A card 400 tall needs 478, so the
    // minimum of 590 holds; one 600 tall makes the stage 678.
    int heightForWidth(int width) const override {
        return std::max(PreviewStage::kMinHeight, cardHeight(cardWidth(width)) + 2 * kInset);
    }
    QSize sizeHint() const override {
        const int w = PreviewStage::kCardWidth + 2 * kInset;
        return {w, heightForWidth(w)};
    }
    QSize minimumSize() const override { return {2 * kInset, PreviewStage::kMinHeight}; }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (!item_) return;
        const int w = cardWidth(rect.width());
        const int h = cardHeight(w);
        // In a 900 by 590 stage a card 720 by 400 lands 90 from the left and 95 from the top. The
        // top gap never drops below the inset, even when the card is too tall to be centred.
        item_->setGeometry(QRect(rect.left() + (rect.width() - w) / 2,
                                 rect.top() + std::max(kInset, (rect.height() - h) / 2), w, h));
    }

private:
    // The stage's inner spacing inside its 1 px border.
    static constexpr int kInset = PreviewStage::kPadding + 1;

    static int cardWidth(int width) {
        // Below 78 px the insets alone fill the stage, and the card's width stops at 0 instead of
        // going negative.
        return std::max(0, std::min(PreviewStage::kCardWidth, width - 2 * kInset));
    }
    int cardHeight(int width) const {
        if (!item_) return 0;
        return item_->hasHeightForWidth() ? item_->heightForWidth(width)
                                          : item_->sizeHint().height();
    }

    QLayoutItem* item_ = nullptr;
};

}  // namespace

PreviewStage::PreviewStage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Pregled ekrana"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // Until the first preview: the common page colour and a white card with the common border.
    const CardColours initial = initialCardColours();
    shown_ = to_ = from_ = {initial.page, initial.card, initial.border, initial.radius};
    card_ = new ScreenCard(this);
    card_->setColours(shown_.card, shown_.border, shown_.radius);
    auto* layout = new StageLayout(this);
    layout->addWidget(card_);
    // The shadow reaches beyond the card: when the card shrinks or moves, the shadow it leaves
    // behind is painted over too.
    card_->installEventFilter(this);

    animation_.setDuration(kAnimationMs);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& t) { show(mix(from_, to_, t.toDouble())); });
}

void PreviewStage::setLook(const StageLook& look) {
    // Compared with the target, not with what is shown, so a redraw with the same look during a
    // glide does not restart it.
    if (look == to_) return;
    // Starting from the look on screen avoids a jump: a radius going from 16 to 20 and interrupted
    // at 18 continues from 18.
    from_ = shown_;
    to_ = look;
    animation_.stop();
    animation_.start();
}

void PreviewStage::show(const StageLook& look) {
    shown_ = look;
    card_->setColours(look.card, look.border, look.radius);
    update();
}

bool PreviewStage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == card_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) update();
    return QWidget::eventFilter(watched, e);
}

void PreviewStage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on whole pixels and keeps it inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, kRadius, kRadius);
    p.fillPath(path, shown_.page);
    p.strokePath(path, QPen(QColor(0xdf, 0xe4, 0xec), 1));
    // Set after the border is drawn, so that only the shadow is cut off at the stage's rounded
    // corners.
    p.setClipPath(path);
    paintCardShadow(p, QRectF(card_->geometry()), shown_.radius);
}

}  // namespace kvarelo
