#include "ui/looks/program_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kvarelo::looks {
namespace {

// The most runs of pixels a fill may have and stay on the calling thread.
constexpr int kBandRows = 95;

bool whole(double v) { return v == std::floor(v); }

bool opaque(const QImage& band) {
    for (int y = 0; y < band.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        for (int x = 0; x < band.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

}  // namespace

ProgramStyle::ProgramStyle(const QString& baseStyleName)
    : QProxyStyle(QStyleFactory::create(baseStyleName)) {}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (control == CC_ScrollBar && option && painter && drawScrollBar(option, painter, widget))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// A scroll bar is drawn here only where that gives the pixels of drawing it at once, which is
// where the bar lies on whole device pixels (a whole device pixel ratio, a transform of whole
// pixels) and the painter is clipped to the bar already, as a widget's painter is to the
// widget: nothing the style draws beyond the bar would have shown. Then the painter is clipped
// to the bar once more, which spares the style's fills their slow way, and a tall bar goes in
// bands.
bool ProgramStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                                 const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QRect rect = option->rect;
    const QPaintEngine* engine = painter->isActive() ? painter->paintEngine() : nullptr;
    // The device the pixels go to: a widget's painter paints into the window's picture.
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!bar || !device || rect.isEmpty()) return false;
    const double ratio = device->devicePixelRatio();
    const QTransform toDevice = painter->deviceTransform();
    if (ratio < 1 || !whole(ratio) || toDevice.type() > QTransform::TxScale ||
        toDevice.m11() != ratio || toDevice.m22() != ratio || !whole(toDevice.dx()) ||
        !whole(toDevice.dy()))
        return false;
    const QRegion systemClip = engine->systemClip();
    bool confined = !systemClip.isEmpty() &&
                    toDevice.mapRect(QRectF(rect)).contains(QRectF(systemClip.boundingRect()));
    if (!confined && painter->hasClipping())
        confined = QRectF(rect).contains(painter->clipBoundingRect());
    if (!confined) return false;

    // Bands are pictures of the device's ratio, which the style draws for: only where that is
    // the ratio it would have drawn for (not a widget put into a picture of another ratio).
    const bool sameRatio = painter->device() && painter->device()->devicePixelRatio() == ratio;
    if (bar->orientation == Qt::Vertical && sameRatio && rect.height() * ratio > kBandRows &&
        drawInBands(*bar, painter, widget, ratio))
        return true;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    QProxyStyle::drawComplexControl(CC_ScrollBar, option, painter, widget);
    painter->restore();
    return true;
}

// A band is a picture of some rows of the bar, drawn on transparent and then put where the bar
// goes. That gives the pixels of drawing at once where the painter puts the bands as it would
// the bar's own strokes (full opacity, painted over) and every pixel comes out opaque, so that
// what lay beneath makes no difference. The bar is vertical: its shades run across it, the same
// in every row. (Down a horizontal bar a shade's steps could fall one level apart from band to
// band.)
bool ProgramStyle::drawInBands(const QStyleOptionSlider& bar, QPainter* painter,
                               const QWidget* widget, double ratio) const {
    if (painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRect rect = bar.rect;
    // The fills count in runs of pixels, one a row where the bar's edges are sharp; at a higher
    // device pixel ratio its smoothed edges give each row more.
    const int bandHeight = std::max(1, int(kBandRows / (ratio * ratio)));
    std::vector<QImage> bands;
    bands.reserve(size_t(rect.height() / bandHeight + 1));
    for (int top = rect.top(); top <= rect.bottom(); top += bandHeight) {
        const int height = std::min(bandHeight, rect.bottom() + 1 - top);
        QImage band(QSize(rect.width(), height) * ratio, QImage::Format_ARGB32_Premultiplied);
        if (band.isNull()) return false;
        band.setDevicePixelRatio(ratio);
        band.fill(Qt::transparent);
        QPainter p(&band);
        p.setRenderHints(painter->renderHints());
        p.setLayoutDirection(painter->layoutDirection());
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.translate(-rect.left(), -top);
        p.setBrushOrigin(painter->brushOrigin());
        p.setClipRect(QRect(rect.left(), top, rect.width(), height));
        QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, &p, widget);
        p.end();
        if (!opaque(band)) return false;
        bands.push_back(std::move(band));
    }
    int top = rect.top();
    for (const QImage& band : bands) {
        painter->drawImage(QPoint(rect.left(), top), band);
        top += bandHeight;
    }
    return true;
}

QString platformStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* program = dynamic_cast<const ProgramStyle*>(style)) style = program->baseStyle();
    return style ? style->name() : QString();
}

void useProgramStyle() { QApplication::setStyle(new ProgramStyle(platformStyleName())); }

}  // namespace kvarelo::looks
