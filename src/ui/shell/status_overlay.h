// The one-line status message at the bottom centre of the workspace. It lies above everything
// there and lets the pointer through. A new message replaces the shown one at once; the message
// fades out 1600 ms after the latest one.
#pragma once

#include "ui/looks/text_label.h"

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

namespace kvarelo {

class StatusOverlay : public looks::TextLabel {
public:
    static constexpr int kShownMillis = 1600;
    static constexpr int kFadeMillis = 200;

    // Keeps itself at the bottom centre of the parent.
    explicit StatusOverlay(QWidget* parent);

    void showMessage(const QString& text);

    // The message as given (the label may show it shortened to fit).
    const QString& message() const { return message_; }
    // True from a message until its fade-out begins.
    bool isShowing() const;
    // Milliseconds until the fade-out begins; negative when none is due.
    int millisecondsUntilHide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fadeTo(double opacity);
    void place();

    QString message_;
    QGraphicsOpacityEffect* opacity_;
    QPropertyAnimation* fade_;
    QTimer* hideTimer_;
};

}  // namespace kvarelo
