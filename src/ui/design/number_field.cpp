#include "ui/design/number_field.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "model/screen_texts.h"

namespace kvarelo {
namespace {

// A small chevron pointing up or down, centred in r.
void paintChevron(QPainter& p, const QRectF& r, bool up, const QColor& colour) {
    const QPointF c = r.center();
    const double dy = up ? -1.5 : 1.5;
    const QPointF points[] = {c + QPointF(-3.5, -dy), c + QPointF(0, dy), c + QPointF(3.5, -dy)};
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(points, 3);
}

}  // namespace

NumberField::NumberField(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    setProperty("look", QStringLiteral("numberField"));
    setFocusPolicy(Qt::StrongFocus);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberField::edited);
}

void NumberField::setText(const QString& text) {
    if (lineEdit()->text() != text) lineEdit()->setText(text);
    update();  // the arrows follow the number
}

std::optional<double> NumberField::number() const {
    const std::string value = numberFieldValue(text().toStdString());
    if (value.empty()) return std::nullopt;
    const double n = std::strtod(value.c_str(), nullptr);
    return std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

QValidator::State NumberField::validate(QString& input, int&) const {
    // What can still become a number is accepted as it stands: the field never corrects it.
    return numberFieldAccepts(input.toStdString()) ? QValidator::Acceptable : QValidator::Invalid;
}

void NumberField::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled NumberField::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const std::optional<double> n = number();
    if (!n) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*n < maximum_) enabled |= StepUpEnabled;
    if (*n > minimum_) enabled |= StepDownEnabled;
    return enabled;
}

void NumberField::stepBy(int steps) {
    // From a whole number one step on; from a fraction to the next whole number that way; from
    // no number at all to the range's near end; never outside the range.
    const std::optional<double> n = number();
    double next;
    if (!n)
        next = steps > 0 ? minimum_ : maximum_;
    else if (*n != std::floor(*n))
        next = steps > 0 ? std::floor(*n) + steps : std::ceil(*n) + steps;
    else
        next = *n + steps;
    next = std::clamp(next, double(minimum_), double(maximum_));
    const QString text = QString::number(next, 'g', 12);
    if (text == lineEdit()->text()) return;
    lineEdit()->setText(text);
    lineEdit()->selectAll();
    update();
    emit edited(text);
}

void NumberField::wheelEvent(QWheelEvent* e) {
    // The wheel over a field the user is not working in scrolls the panel instead.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(e);
}

void NumberField::paintEvent(QPaintEvent* e) {
    QAbstractSpinBox::paintEvent(e);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const StepEnabled enabled = isEnabled() ? stepEnabled() : StepNone;
    const QColor on(0x68, 0x73, 0x86);
    const QColor off(0xc4, 0xca, 0xd4);
    const QRect up =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const QRect down =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    paintChevron(p, QRectF(up), true, enabled & StepUpEnabled ? on : off);
    paintChevron(p, QRectF(down), false, enabled & StepDownEnabled ? on : off);
}

}  // namespace kvarelo
