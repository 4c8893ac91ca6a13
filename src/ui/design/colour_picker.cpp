#include "ui/design/colour_picker.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

#include "ui/looks/looks.h"

namespace kvarelo {

ColourPicker::ColourPicker(QWidget* parent) : QPushButton(parent) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    // Like a text field, the picker keeps Delete, Backspace and Escape from acting on the board.
    looks::markKeepsKeys(this);
    connect(this, &QPushButton::clicked, this, &ColourPicker::openDialog);
}

void ColourPicker::setColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    setAccessibleDescription(colourText());
    setToolTip(colourText());
    update();
}

void ColourPicker::pick(const QColor& colour) {
    if (!colour.isValid() || colour == colour_) return;
    setColour(colour);
    if (picked_) picked_(colourText());
}

void ColourPicker::openDialog() {
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    // The program's own dialog on every platform: a native one may report the colour only when
    // it closes, and the preview is meant to follow the pick.
    auto* dialog = new QColorDialog(colour_, window());
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(accessibleName());
    const QColor before = colour_;
    connect(dialog, &QColorDialog::currentColorChanged, this, &ColourPicker::pick);
    connect(dialog, &QColorDialog::colorSelected, this, &ColourPicker::pick);
    // Cancelling takes back what the pick changed.
    connect(dialog, &QDialog::rejected, this, [this, before] { pick(before); });
    dialog_ = dialog;
    dialog->open();
}

QSize ColourPicker::sizeHint() const { return {80, kHeight}; }

void ColourPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(outer, 9, 9);
    p.fillPath(frame, Qt::white);
    const bool focused = hasFocus();
    p.strokePath(frame, QPen(QColor(focused ? looks::kAccent : looks::kBorder), 1));

    const QRectF swatch = outer.adjusted(kInnerSpacing, kInnerSpacing, -kInnerSpacing,
                                         -kInnerSpacing);
    QPainterPath inner;
    inner.addRoundedRect(swatch, 6, 6);
    p.fillPath(inner, colour_);
    // A faint edge keeps a white or very light swatch visible against the white frame.
    p.strokePath(inner, QPen(QColor(23, 32, 51, 30), 1));
}

}  // namespace kvarelo
