// The common drop-down of the program (looks::dropDown). Its chevron is painted here, from the
// program's own picture, rather than named in the style sheet: an image named there is read by a
// reader that loads every image format plugin to find the one for it, and the first drop-down is
// on the first screen.
#pragma once

#include <QComboBox>

namespace kvarelo::looks {

class DropDown : public QComboBox {
public:
    // The chevron's size; the style sheet gives its box the same size.
    static constexpr int kChevronWidth = 10;
    static constexpr int kChevronHeight = 6;

    explicit DropDown(QWidget* parent = nullptr) : QComboBox(parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace kvarelo::looks
