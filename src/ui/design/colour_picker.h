// A colour picker of the DESIGN sidebar: a swatch button that opens the colour dialog and hands on
// every colour while one is being picked, so the preview follows the pick as it happens.
#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace kvarelo {

class ColourPicker : public QPushButton {
public:
    static constexpr int kHeight = 39;
    static constexpr int kInnerSpacing = 3;

    explicit ColourPicker(QWidget* parent = nullptr);

    // The colour shown, without handing it on.
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    // The colour as a picker gives it: "#rrggbb" in lower case.
    QString colourText() const { return colour_.name(QColor::HexRgb); }

    // Called with "#rrggbb" for every colour the user moves to in the dialog, and with the
    // colour the dialog was opened on when the pick is cancelled after a change.
    void onPicked(std::function<void(const QString&)> picked) { picked_ = std::move(picked); }

    // The dialog while it is open, else null.
    QColorDialog* dialog() const { return dialog_; }
    // Opens the dialog on the present colour (what a click does).
    void openDialog();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void pick(const QColor& colour);

    QColor colour_ = Qt::white;
    std::function<void(const QString&)> picked_;
    QPointer<QColorDialog> dialog_;
};

}  // namespace kvarelo
