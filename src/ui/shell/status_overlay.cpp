/*
 * Shows one message at a time, centred near the bottom of the parent widget, and fades it in and
 * out. A new message is placed, faded in and given a fresh hide timer; the timeout starts the fade
 * to zero, and the end of that fade hides the widget. The uncut text is kept apart from the
 * displayed one, so a resize of the parent can shorten it anew or restore it.
 */
#include "ui/shell/status_overlay.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace kvarelo {
namespace {

constexpr int kBottomGap = 14;
constexpr int kSideGap = 14;

}  // namespace

StatusOverlay::StatusOverlay(QWidget* parent) : looks::TextLabel(parent) {
    setObjectName(QStringLiteral("statusMessage"));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(0);
    setGraphicsEffect(opacity_);
    fade_ = new QPropertyAnimation(opacity_, "opacity", this);
    fade_->setDuration(kFadeMillis);
    connect(fade_, &QPropertyAnimation::finished, this, [this] {
        // The fade in finishes here too, so the opacity tells which one ended.
        if (opacity_->opacity() <= 0) hide();
    });

    // One pending hide at a time: restarting the timer cancels the one before.
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, [this] { fadeTo(0); });

    parent->installEventFilter(this);
    hide();
}

void StatusOverlay::showMessage(const QString& text) {
    message_ = text;
    setAccessibleName(text);
    setText(text);
    place();
    show();
    raise();
    fadeTo(1);
    hideTimer_->start(kShownMillis);
}

// False already during the fade out, when the timer has run out.
bool StatusOverlay::isShowing() const { return isVisible() && hideTimer_->isActive(); }

int StatusOverlay::millisecondsUntilHide() const {
    return hideTimer_->isActive() ? hideTimer_->remainingTime() : -1;
}

bool StatusOverlay::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parent() && e->type() == QEvent::Resize) place();
    return false;
}

void StatusOverlay::fadeTo(double opacity) {
    fade_->stop();
    // Starting from the present opacity avoids a jump when a message interrupts a fade.
    fade_->setStartValue(opacity_->opacity());
    fade_->setEndValue(opacity);
    fade_->start();
}

void StatusOverlay::place() {
    if (message_.isEmpty()) return;
    ensurePolished();
    auto* area = parentWidget();
    // One line: a message wider than the workspace is shortened with an ellipsis.
    const int room = std::max(0, area->width() - 2 * kSideGap);
    if (text() != message_) setText(message_);
    // Measured with the full text set: a hint of 524 for a text of 500 gives 24, so a room of 400
    // leaves 376 for the text.
    const int chrome = sizeHint().width() - fontMetrics().horizontalAdvance(message_);
    if (sizeHint().width() > room)
        setText(fontMetrics().elidedText(message_, Qt::ElideRight, std::max(0, room - chrome)));
    const QSize size(std::min(sizeHint().width(), room), sizeHint().height());
    setGeometry((area->width() - size.width()) / 2, area->height() - kBottomGap - size.height(),
                size.width(), size.height());
}

}  // namespace kvarelo
