// The program's widget style: the platform's own style, which draws every control, with its
// scroll bars drawn the quick way to the same pixels.
//
// Why: the toolkit's painter hands every fill of 96 rows or more to its thread pool and waits
// for it (painter_rows.h). For the narrow fills of a vertical scroll bar (12 px wide, as tall as
// a side panel) the handing over costs far more than the fill: a bar of 900 rows took about
// 0.8 ms to draw where its pixels take 0.05 ms. Drawn into pictures of at most 95 rows each,
// every fill stays on the window's thread. A horizontal bar, drawn with the painter
// clipped to it, takes its fills' quick way too: 740 px of the board's bar went from 0.35 to
// 0.01 ms.
#pragma once

#include <QProxyStyle>

class QPaintEngine;
class QPainter;
class QRectF;
class QStyleOptionComplex;
class QStyleOptionSlider;

namespace kvarelo::looks {

class ProgramStyle : public QProxyStyle {
public:
    // Draws with a new instance of the style named (e.g. "Fusion").
    explicit ProgramStyle(const QString& baseStyleName);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    // Each draws the scroll bar onto the painter, or gives false with nothing drawn where it
    // could not give the same pixels as drawing at once.
    bool drawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                       const QWidget* widget) const;
    bool drawInBands(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget,
                     double ratio, const QRectF& shown) const;
    bool bandsAllowed(const QPainter& painter, const QPaintEngine& engine, double ratio) const;
};

// The name of the style the platform chose for the application, around which the program's
// style draws (e.g. "fusion").
QString platformStyleName();
// Makes the program's style the application's, around the style the platform chose. After the
// application is made and before any window.
void useProgramStyle();

}  // namespace kvarelo::looks
