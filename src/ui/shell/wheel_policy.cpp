#include "ui/shell/wheel_policy.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace kvarelo {
namespace {

class WheelPolicy : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
            case QEvent::Polish:
                // Qt gives drop-downs and number fields the focus when the wheel turns over
                // them; here only a click or Tab does.
                if (stepsWithWheel(w) && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
                return false;
            case QEvent::Wheel:
                if (!stepsWithWheel(w) || w->hasFocus()) return false;
                // Ignored and filtered: the application offers the wheel to the control's
                // parents, up to the scrolling panel that holds it.
                e->ignore();
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

bool stepsWithWheel(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

void installWheelPolicy() {
    static QPointer<WheelPolicy> policy;
    if (policy || !qApp) return;
    policy = new WheelPolicy(qApp);
    qApp->installEventFilter(policy);
}

}  // namespace kvarelo
