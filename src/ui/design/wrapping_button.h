// A panel button whose label wraps onto further lines when the panel is narrower than its text,
// as a page's button does, instead of making the whole sidebar wider than its column.
#pragma once

#include <QPushButton>

#include "ui/looks/looks.h"

namespace kvarelo {

class WrappingButton : public QPushButton {
public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The rectangle the label is drawn in, for a button of the given size.
    QRect labelRect(const QSize& size) const;
};

// A panel button of the common look (looks::panelButton) that wraps its label.
QPushButton* wrappingPanelButton(const QString& text, looks::ButtonVariant variant,
                                 QWidget* parent = nullptr);

}  // namespace kvarelo
