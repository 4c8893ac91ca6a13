// The accent glow around the control that has the keyboard focus: always around text fields,
// drop-downs and text areas, and around buttons when the focus came from the keyboard.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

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

// The same glow for a control that fills its place edge to edge (the board), where a glow
// around it would be hidden by its neighbours: an accent line along its inner edge with the
// glow inside it. Lies over the control, letting the pointer through; shown and hidden by the
// control.
class InsetFocusGlow : public QWidget {
public:
    explicit InsetFocusGlow(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace kvarelo
