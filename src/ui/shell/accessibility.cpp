#include "ui/shell/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

namespace kvarelo {
namespace {

// The kinds of switch that the segmented switches of the shell are, by their "variant".
enum class SwitchKind { None, Modes, Tabs };

SwitchKind switchKind(const QObject* o, const char* look) {
    if (o->property("look").toString() != QLatin1String(look)) return SwitchKind::None;
    const QString variant = o->property("variant").toString();
    if (variant == QLatin1String("modes")) return SwitchKind::Modes;
    if (variant == QLatin1String("tabs")) return SwitchKind::Tabs;
    return SwitchKind::None;
}

// Every button of the program: a push button, a check box, or a segment of a switch (a radio
// button of the mode switch, a page tab of the rules tabs). Qt asks for it while the button is
// being made, before it is checkable or marked as a segment, so what it is is read each time it
// is asked. Its one action is a click.
class Button : public QAccessibleWidget {
public:
    explicit Button(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

    QAccessible::Role role() const override {
        switch (switchKind(button(), "segment")) {
            case SwitchKind::Modes: return QAccessible::RadioButton;
            case SwitchKind::Tabs: return QAccessible::PageTab;
            case SwitchKind::None: break;
        }
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu())
            return QAccessible::ButtonMenu;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString name = button()->text();
            name.replace(QLatin1String("&&"), QLatin1String("\x01"));
            name.remove(QLatin1Char('&'));
            name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isDown()) s.pressed = true;
        if (auto* push = qobject_cast<QPushButton*>(button()); push && push->isDefault())
            s.defaultButton = true;
        if (role() == QAccessible::PageTab) {
            s.selectable = true;
            s.selected = button()->isChecked();
        } else if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
            if (auto* box = qobject_cast<QCheckBox*>(button());
                box && box->checkState() == Qt::PartiallyChecked)
                s.checkStateMixed = true;
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << (role() == QAccessible::CheckBox ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction() ||
            action == showMenuAction()) {
            // What a click does: presses the button, checks or unchecks it, and tells whoever
            // listens (Qt's own toggle only flips the mark, unheard).
            if (widget()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() || action == toggleAction()) return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (auto* b = qobject_cast<QAbstractButton*>(object)) return new Button(b);
    if (auto* f = qobject_cast<QFrame*>(object)) {
        switch (switchKind(f, "tray")) {
            case SwitchKind::Modes: return new QAccessibleWidget(f, QAccessible::Grouping);
            case SwitchKind::Tabs: return new QAccessibleWidget(f, QAccessible::PageTabList);
            case SwitchKind::None: break;
        }
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

}  // namespace kvarelo
