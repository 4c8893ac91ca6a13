#include "ui/looks/program_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ui/looks/painter_rows.h"

namespace kvarelo::looks {
namespace {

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

    if (bar->orientation == Qt::Vertical && rect.height() * ratio > kRowsOnPaintingThread &&
        bandsAllowed(*painter, *engine, ratio)) {
        // The rows that can show: bands wholly outside them would be clipped away.
        QRectF shown = QRectF(rect);
        if (!systemClip.isEmpty())
            shown &= toDevice.inverted().mapRect(QRectF(systemClip.boundingRect()));
        if (painter->hasClipping()) shown &= painter->clipBoundingRect();
        if (drawInBands(*bar, painter, widget, ratio, shown)) return true;
    }
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    QProxyStyle::drawComplexControl(CC_ScrollBar, option, painter, widget);
    painter->restore();
    return true;
}

// Bands are drawn where they are known to give the pixels of drawing at once:
// - by the style they were tried with (Fusion, the toolkit's own), which paints every pixel of
//   the bar opaque, painting over;
// - into a picture of 8 bits a channel on the raster engine, as the bands are (a deeper one
//   would blend more finely than they do);
// - at a device pixel ratio of 1, 2 or 4, at which the bands' and the bar's coordinates come to
//   the same numbers to the last bit;
// - for the ratio the style draws for (not a widget put into a picture of another ratio), at
//   full opacity, painted over.
bool ProgramStyle::bandsAllowed(const QPainter& painter, const QPaintEngine& engine,
                                double ratio) const {
    const QStyle* base = baseStyle();
    if (!base || base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    if (engine.type() != QPaintEngine::Raster) return false;
    const QPaintDevice* device = engine.paintDevice();
    if (device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
            format != QImage::Format_ARGB32_Premultiplied)
            return false;
    } else if (device->devType() != QInternal::Pixmap || device->depth() != 32) {
        return false;
    }
    if (ratio != 1 && ratio != 2 && ratio != 4) return false;
    return painter.device() && painter.device()->devicePixelRatio() == ratio &&
           painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// A band is a picture of some rows of the bar, drawn on transparent and then put where the bar
// goes. That gives the pixels of drawing at once where every pixel comes out opaque, so that
// what lay beneath makes no difference. The bar is vertical: its shades run across it, the same
// in every row. (Down a horizontal bar a shade's steps could fall one level apart from band to
// band.) Only the bands within `shown` are drawn.
bool ProgramStyle::drawInBands(const QStyleOptionSlider& bar, QPainter* painter,
                               const QWidget* widget, double ratio, const QRectF& shown) const {
    const QRect rect = bar.rect;
    // The fills count in runs of pixels, one a row where the bar's edges are sharp; at a higher
    // device pixel ratio its smoothed edges give each row more.
    const int bandHeight = std::max(1, int(kRowsOnPaintingThread / (ratio * ratio)));
    std::vector<std::pair<int, QImage>> bands;
    for (int top = rect.top(); top <= rect.bottom(); top += bandHeight) {
        const int height = std::min(bandHeight, rect.bottom() + 1 - top);
        const QRect rows(rect.left(), top, rect.width(), height);
        if (!shown.intersects(QRectF(rows))) continue;
        QImage band(rows.size() * ratio, QImage::Format_ARGB32_Premultiplied);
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
        p.setClipRect(rows);
        QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, &p, widget);
        p.end();
        if (!opaque(band)) return false;
        bands.emplace_back(top, std::move(band));
    }
    for (const auto& [top, band] : bands) painter->drawImage(QPoint(rect.left(), top), band);
    return true;
}

QString platformStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* program = dynamic_cast<const ProgramStyle*>(style))
        style = program->baseStyle();
    return style ? style->name() : QString();
}

void useProgramStyle() { QApplication::setStyle(new ProgramStyle(platformStyleName())); }

}  // namespace kvarelo::looks
