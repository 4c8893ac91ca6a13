// A number field that keeps what was typed: it takes only what can become a decimal number, and
// its arrows and the Up and Down keys step whole numbers within its range, while a typed number
// outside the range stays as typed (the field's user decides what such a number means).
#pragma once

#include <QAbstractSpinBox>
#include <optional>

namespace kvarelo {

class NumberField : public QAbstractSpinBox {
    Q_OBJECT

public:
    NumberField(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // What the field shows; setting it is no edit.
    void setText(const QString& text);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

signals:
    // The user changed the text, by typing or by stepping.
    void edited(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The number shown, when the text is one.
    std::optional<double> number() const;

    int minimum_;
    int maximum_;
};

}  // namespace kvarelo
