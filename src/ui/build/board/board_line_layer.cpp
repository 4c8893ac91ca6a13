#include "ui/build/board/board_line_layer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvarelo::board {
namespace {

// Cuts the line to what lies within the box; false when nothing does.
bool clipLine(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
              double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - top) ||
        !edge(dy, bottom - y0))
        return false;
    x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
    x0 = x0 + t0 * dx, y0 = y0 + t0 * dy;
    return true;
}

// The steps along a line to draw, and the pixels across it that lie on the layer.
struct Steps {
    int first, last;
    int across0, acrossEnd;
};

// One band `across` pixels high at each step along a line, `flat` when the steps go along the
// rows; `firstAcross(i)` gives the first pixel across at step i.
template <bool flat, class FirstAcross>
void drawBand(uchar* bits, qsizetype stride, QPoint origin, Steps steps, int across, QRgb pixel,
              FirstAcross firstAcross) {
    // Where pixel (i, 0) along and across lies in memory, and how far a step along and a pixel
    // across go.
    const qsizetype along = flat ? 4 : stride, over = flat ? stride : 4;
    qsizetype step =
        qsizetype(steps.first) * along + qsizetype(origin.y()) * stride + qsizetype(origin.x()) * 4;
    for (int i = steps.first; i <= steps.last; ++i, step += along) {
        const int j0 = firstAcross(i);
        const int lo = std::max(j0, steps.across0), hi = std::min(j0 + across, steps.acrossEnd);
        uchar* at = bits + step + qsizetype(lo) * over;
        for (int j = lo; j < hi; ++j, at += over) *reinterpret_cast<QRgb*>(at) = pixel;
    }
}

// A band wholly on the layer, `count` steps from `at`, the first pixel across at step n being
// (top + n * perStep) >> 32 in whole pixels: no pixel to leave out, and for the narrow bands a
// link mostly is, a fixed number of stores a step.
template <bool flat, int fixedAcross>
void drawInside(uchar* at, qsizetype stride, int count, qint64 top, qint64 perStep, int across,
                QRgb pixel) {
    const qsizetype along = flat ? 4 : stride, over = flat ? stride : 4;
    for (; count > 0; --count, at += along, top += perStep) {
        uchar* first = at + qsizetype(top >> 32) * over;
        if constexpr (fixedAcross > 0) {
            for (int j = 0; j < fixedAcross; ++j)
                *reinterpret_cast<QRgb*>(first + j * over) = pixel;
        } else {
            for (int j = 0; j < across; ++j, first += over) *reinterpret_cast<QRgb*>(first) = pixel;
        }
    }
}

template <bool flat>
void drawBand(uchar* bits, qsizetype stride, QPoint origin, Steps steps, double a0, double b0,
              double slope, int across, QRgb pixel) {
    // The band covers the pixels across whose middles lie in [top, top + across), top being
    // b0 + (i + 0.5 - a0) * slope - across / 2 at step i: its first pixel is ceil(top - 0.5).
    const double offset = 0.5 - a0, lift = -across / 2.0 - 0.5;
    // Near the device, in whole numbers of 2^-32 pixels counted from the line's first end:
    // the same for every step however much of the line is drawn, one addition a step.
    constexpr double kNear = double(1 << 29);
    if (std::abs(a0) < kNear && std::abs(b0) < kNear) {
        constexpr double kUnit = 4294967296.0;
        const qint64 base = qint64(std::floor(a0));
        const qint64 perStep = std::llround(slope * kUnit);
        // Rounded up to whole pixels by the shift: ceil(t / 2^32) is (t + 2^32 - 1) >> 32.
        qint64 top = std::llround((b0 + (double(base) + offset) * slope + lift) * kUnit) +
                     (qint64(steps.first) - base) * perStep + ((qint64(1) << 32) - 1);
        // The pixels across go one way along the band, so its ends tell whether all of it lies
        // on the layer.
        const int count = steps.last - steps.first + 1;
        const int j0 = int(top >> 32), j1 = int((top + (count - 1) * perStep) >> 32);
        if (std::min(j0, j1) >= steps.across0 && std::max(j0, j1) + across <= steps.acrossEnd) {
            const qsizetype along = flat ? 4 : stride;
            uchar* at = bits + qsizetype(steps.first) * along + qsizetype(origin.y()) * stride +
                        qsizetype(origin.x()) * 4;
            switch (across) {
                case 1:
                    return drawInside<flat, 1>(at, stride, count, top, perStep, across, pixel);
                case 2:
                    return drawInside<flat, 2>(at, stride, count, top, perStep, across, pixel);
                case 3:
                    return drawInside<flat, 3>(at, stride, count, top, perStep, across, pixel);
                default:
                    return drawInside<flat, 0>(at, stride, count, top, perStep, across, pixel);
            }
        }
        drawBand<flat>(bits, stride, origin, steps, across, pixel, [&](int) {
            const int j0 = int(top >> 32);
            top += perStep;
            return j0;
        });
        return;
    }
    // Far from it, in doubles; ceil(v), for v well within ±kBias (the steps drawn lie near the
    // layer), by truncating a positive number.
    constexpr int kBias = 1 << 22;
    drawBand<flat>(bits, stride, origin, steps, across, pixel,
                   [&](int i) { return kBias - int(kBias - (b0 + (i + offset) * slope + lift)); });
}

}  // namespace

void LineLayer::begin(const QRect& area) {
    area_ = area;
    onTarget_ = false;
    origin_ = -area.topLeft();
    if (area.isEmpty()) return;
    if (image_.width() < area.width() || image_.height() < area.height()) {
        image_ =
            QImage(std::max(image_.width(), area.width()), std::max(image_.height(), area.height()),
                   QImage::Format_ARGB32_Premultiplied);
        image_.fill(0);
        drawn_ = QRect();
    }
    bits_ = image_.bits();
    stride_ = image_.bytesPerLine();
    // Only what the last use drew needs clearing.
    for (int y = drawn_.top(); y <= drawn_.bottom(); ++y)
        std::memset(pixels(y) + drawn_.left(), 0, size_t(drawn_.width()) * sizeof(QRgb));
    drawn_ = QRect();
}

bool LineLayer::canDrawOn(const QImage& target) {
    const QImage::Format format = target.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void LineLayer::beginOn(QImage& target, QPoint shift, const QRect& area) {
    area_ = canDrawOn(target) ? area.intersected(target.rect().translated(-shift)) : QRect();
    onTarget_ = true;
    origin_ = shift;
    if (area_.isEmpty()) return;
    bits_ = target.bits();
    stride_ = target.bytesPerLine();
}

inline QRgb* LineLayer::pixels(int y) const {
    return reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_);
}

void LineLayer::draw(const QLineF& line, QRgb colour, double width) {
    if (area_.isEmpty() || !(width > 0)) return;
    const double dx = line.dx(), dy = line.dy();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length) || length == 0) return;
    // A line under a pixel wide covers so much of the pixels it crosses.
    const int alpha = int(std::min(width, 1.0) * 255 + 0.5);
    if (alpha == 0) return;
    // Such a line is drawn whole, in its colour mixed with the ground as much: no pixel is read.
    const auto mix = [alpha](int line, int ground) {
        return (line * alpha + ground * (255 - alpha) + 127) / 255;
    };
    const QRgb pixel = qRgb(mix(qRed(colour), qRed(ground_)), mix(qGreen(colour), qGreen(ground_)),
                            mix(qBlue(colour), qBlue(ground_)));
    // Wider than any link the board draws, at any zoom on any screen.
    width = std::clamp(width, 1.0, 256.0);

    // Counted along the line's longer direction (a) and across it (b), with one pixel drawn at
    // each step along: a band `across` pixels high around the line.
    const bool flat = std::abs(dx) >= std::abs(dy);
    double a0 = flat ? line.x1() : line.y1(), b0 = flat ? line.y1() : line.x1();
    double a1 = flat ? line.x2() : line.y2(), b1 = flat ? line.y2() : line.x2();
    if (a0 > a1) std::swap(a0, a1), std::swap(b0, b1);
    const double slope = (b1 - b0) / (a1 - a0);
    const int across = std::max(1, int(std::lround(width * length / (a1 - a0))));
    // The square ends reach half the width beyond the points.
    const double cap = width / 2 * (a1 - a0) / length;
    const QRect& area = area_;
    const int along0 = flat ? area.left() : area.top();
    const int alongEnd = flat ? area.right() + 1 : area.bottom() + 1;
    const int across0 = flat ? area.top() : area.left();
    const int acrossEnd = flat ? area.bottom() + 1 : area.right() + 1;
    // The steps where the band meets the layer. Where each pixel goes is worked out from the
    // line's own ends, whatever part of it is drawn: a layer over part of the device draws there
    // what a layer over all of it does.
    double from = a0 - cap, to = a1 + cap, b = b0 - slope * cap, bTo = b1 + slope * cap;
    if (!clipLine(from, b, to, bTo, along0 - 1, across0 - across - 2, alongEnd + 1,
                  acrossEnd + across + 2))
        return;
    // Pixel i along is drawn when from <= i + 0.5 < to.
    const double firstStep = std::max(std::ceil(std::min(from, to) - 0.5), double(along0));
    const double lastStep = std::min(std::ceil(std::max(from, to) - 0.5) - 1, alongEnd - 1.0);
    if (!(firstStep <= lastStep)) return;
    const int first = int(firstStep), last = int(lastStep);
    if (flat)
        drawBand<true>(bits_, stride_, origin_, {first, last, across0, acrossEnd}, a0, b0, slope,
                       across, pixel);
    else
        drawBand<false>(bits_, stride_, origin_, {first, last, across0, acrossEnd}, a0, b0, slope,
                        across, pixel);
    if (onTarget_) return;
    // What the band may have touched: across, the clipped line's ends and half the band and a
    // pixel beyond; the few pixels it holds that were not drawn are clear.
    const double reach = across / 2.0 + 1;
    const int low = std::max(across0, int(std::floor(std::min(b, bTo) - reach)));
    const int high = std::min(acrossEnd - 1, int(std::ceil(std::max(b, bTo) + reach)));
    if (low > high) return;
    const QRect touched = flat ? QRect(QPoint(first, low), QPoint(last, high))
                               : QRect(QPoint(low, first), QPoint(high, last));
    drawn_ |= touched.translated(origin_);
}

void LineLayer::paintOnto(QPainter& p, QPoint shift) const {
    if (onTarget_ || drawn_.isEmpty()) return;
    p.save();
    p.resetTransform();
    // The painter's own device pixels, whatever its ratio of device to logical pixels.
    const QTransform toDevice = p.deviceTransform();
    const QRectF target =
        toDevice.inverted().mapRect(QRectF(drawn_.translated(area_.topLeft() + shift)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(target, image_, QRectF(drawn_));
    p.restore();
}

}  // namespace kvarelo::board
