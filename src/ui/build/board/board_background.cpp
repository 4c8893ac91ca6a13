#include "ui/build/board/board_background.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "ui/build/board/board_look.h"
#include "ui/looks/painter_rows.h"

namespace kvarelo::board {
namespace {

constexpr int kSpacing = 22;
// Each dot is centred 1 px from its tile's corner: full colour out to 1 px from its centre,
// fading out by 1.2 px. The tile cuts off what would reach into the tiles before it.
constexpr double kCentre = 1;
constexpr double kSolid = 1;
constexpr double kFaded = 1.2;

double dotCoverage(double x, double y) {
    const double r = std::hypot(x - kCentre, y - kCentre);
    if (r <= kSolid) return 1;
    if (r >= kFaded) return 0;
    return (kFaded - r) / (kFaded - kSolid);
}

QImage tile(qreal ratio) {
    const int size = int(std::ceil(kSpacing * ratio));
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kBackground);
    // Only the corner holds any dot; each of its pixels is sampled 8 × 8 times.
    const int reach = int(std::ceil((kCentre + kFaded) * ratio));
    constexpr int kSamples = 8;
    for (int py = 0; py < std::min(reach, size); ++py)
        for (int px = 0; px < std::min(reach, size); ++px) {
            double sum = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    sum += dotCoverage((px + (sx + 0.5) / kSamples) / ratio,
                                       (py + (sy + 0.5) / kSamples) / ratio);
            const double c = sum / (kSamples * kSamples);
            const auto mix = [c](int dot, int back) {
                return int(std::lround(dot * c + back * (1 - c)));
            };
            image.setPixel(
                px, py,
                qRgb(mix(kDot.red(), kBackground.red()), mix(kDot.green(), kBackground.green()),
                     mix(kDot.blue(), kBackground.blue())));
        }
    return image;
}

}  // namespace

QBrush dotBrush(qreal devicePixelRatio) {
    QPixmap pixmap = QPixmap::fromImage(tile(devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return QBrush(pixmap);
}

void fillGround(QPainter& p, const QRect& area, const QBrush& dots) {
    // The bands meet on whole device rows, so that every pixel is filled once, as by one fill:
    // they are cut at the multiples of a height that the painter's scale down makes a whole
    // number. Where no height short enough does that, the area is filled at once.
    const QTransform toDevice = p.deviceTransform();
    const double scale = toDevice.m22();
    int rows = 0;
    if (toDevice.type() <= QTransform::TxScale && scale >= 1 &&
        toDevice.dy() == std::floor(toDevice.dy())) {
        for (int r = int(looks::kRowsOnPaintingThread / scale); r >= 16 && rows == 0; --r) {
            const double device = r * scale;
            if (device == std::floor(device)) rows = r;
        }
    }
    if (rows == 0 || area.height() <= rows) {
        p.fillRect(area, dots);
        return;
    }
    const int end = area.bottom() + 1;
    for (int top = area.top(); top < end;) {
        int cut = (top / rows + 1) * rows;
        if (top < 0 && top % rows != 0) cut -= rows;
        const int bottom = std::min(cut, end);
        p.fillRect(QRect(area.left(), top, area.width(), bottom - top), dots);
        top = bottom;
    }
}

}  // namespace kvarelo::board
