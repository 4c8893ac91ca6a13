/*
 * Draws a translucent accent glow for keyboard focus in two ways. FocusGlow filters the events of
 * the whole application: a focus-in within its window picks a control and a corner radius, and a
 * ring widget is laid beneath that control as its sibling. Until the focus leaves, the ring
 * follows the control's moves and resizes. InsetFocusGlow is instead a child covering its control,
 * and filters only that control's events to keep its size. Both filters return false, so the
 * events go on to their receivers.
 */
#include "ui/looks/focus_glow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace kvarelo {
namespace {

constexpr int kGlow = 3;
// 0.12 of 255 is 30.6, hence the alpha of 31.
const QColor kGlowColour(66, 99, 235, 31);  // rgba(66,99,235,0.12)
const QColor kAccentLine(0x42, 0x63, 0xeb);

// The corner radius of a control, by its look; zero for controls that get no glow.
int radiusFor(const QWidget* w, Qt::FocusReason reason) {
    const QString look = w->property("look").toString();
    if (look == QLatin1String("textField") || look == QLatin1String("dropDown") ||
        look == QLatin1String("textArea") || look == QLatin1String("numberField"))
        return 9;
    // Buttons glow only when reached by the keyboard, so that a click leaves no mark.
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    // A clicked button yields 0, which makes the caller clear the glow; the text looks above have
    // already returned, whatever the reason.
    if (!byKeyboard || !qobject_cast<const QAbstractButton*>(w)) return 0;
    if (look == QLatin1String("panelButton")) return 10;
    if (look == QLatin1String("segment")) return 8;
    return 9;
}

}  // namespace

// Drawn just under the control, 3 px larger on every side.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("focusGlow"));
        // The ring reaches past the control, so without this it would take clicks in that margin.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    int radius = 9;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kGlowColour);
        // Adding the margin to the radius keeps both curves concentric: a control of radius 9 gets
        // a ring of radius 12.
        p.drawRoundedRect(QRectF(rect()), radius + kGlow, radius + kGlow);
    }
};

FocusGlow::FocusGlow(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

FocusGlow::~FocusGlow() {
    qApp->removeEventFilter(this);
    // The ring is a child of the control's parent, not of this object; the guarded pointer is null
    // if that parent has already deleted it.
    if (ring_) delete ring_.data();
}

bool FocusGlow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::FocusIn: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || w->window() != window_) break;
            // A compound control (an editable drop-down) glows as a whole.
            QWidget* control = w;
            // True for a part that has no proxy itself and whose parent hands its focus on to it;
            // the ring then goes around the parent.
            if (w->focusProxy() == nullptr && w->parentWidget() &&
                w->parentWidget()->focusProxy() == w)
                control = w->parentWidget();
            const int radius = radiusFor(control, static_cast<QFocusEvent*>(e)->reason());
            if (radius > 0)
                glowAround(control, radius);
            else
                clear();
            break;
        }
        case QEvent::FocusOut: {
            // A drop-down's own list takes the focus for a moment; the glow stays meanwhile.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::PopupFocusReason && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == window_)
                clear();
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == target_) place();
            break;
        case QEvent::Hide:
        case QEvent::ParentChange:
            // The ring is a separate sibling, so it would stay visible, or stay in the old parent,
            // when its control goes.
            if (watched == target_) clear();
            break;
        default:
            break;
    }
    return false;
}

void FocusGlow::glowAround(QWidget* control, int radius) {
    QWidget* parent = control->parentWidget();
    if (!parent) return clear();
    // Stacking and geometry both work among siblings, so a control under another parent needs a
    // new ring.
    if (!ring_ || ring_->parentWidget() != parent) {
        if (ring_) delete ring_.data();
        ring_ = new FocusRing(parent);
    }
    // Set before place(), which does nothing without a target.
    target_ = control;
    ring_->radius = radius;
    place();
    ring_->show();
    ring_->stackUnder(control);
}

void FocusGlow::clear() {
    target_ = nullptr;
    // Only hidden, so that the next control with the same parent can reuse it.
    if (ring_) ring_->hide();
}

void FocusGlow::place() {
    if (!ring_ || !target_) return;
    // A control at (10, 20) sized 100 x 30 gets a ring at (7, 17) sized 106 x 36.
    ring_->setGeometry(target_->geometry().adjusted(-kGlow, -kGlow, kGlow, kGlow));
}

InsetFocusGlow::InsetFocusGlow(QWidget* control) : QWidget(control) {
    setObjectName(QStringLiteral("focusGlow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps the overlay from appearing together with its control.
    hide();
    setGeometry(control->rect());
    control->installEventFilter(this);
}

bool InsetFocusGlow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return false;
}

void InsetFocusGlow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(kGlowColour);
    QPainterPath band;
    band.addRect(r.adjusted(1, 1, -1, -1));
    QPainterPath inner;
    inner.addRect(r.adjusted(1 + kGlow, 1 + kGlow, -1 - kGlow, -1 - kGlow));
    // Subtracting leaves a frame 3 px thick: at 100 x 50, the area between a 98 x 48 and a 92 x 42
    // rectangle.
    p.drawPath(band.subtracted(inner));
    p.setPen(QPen(kAccentLine, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel in, the 1 px pen covers exactly the outermost pixels, which the band leaves
    // free.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kvarelo
