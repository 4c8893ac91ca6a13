// The accent glow around the control that has the keyboard focus: always around text fields,
// drop-downs and text areas, and around buttons when the focus came from the keyboard.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kvarelo {

class FocusRing;

class FocusGlow : public QObject {
public:
    // Follows the focus among the widgets of this window.
    explicit FocusGlow(QWidget* window);
    ~FocusGlow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void glowAround(QWidget* control, int radius);
    void clear();
    void place();

    QWidget* window_;
    QPointer<QWidget> target_;
    QPointer<FocusRing> ring_;
};

}  // namespace kvarelo
