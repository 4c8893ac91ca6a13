#include "ui/build/board/board_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include "model/board_geometry.h"
#include "ui/build/board/board_look.h"

namespace kvarelo::board {
namespace {

// The picture holds the shadow of a card this tall, with this much room around it; its middle
// rows, far enough from both ends to be alike, stretch to any taller card.
constexpr int kRoom = 36;
constexpr int kSampleHeight = 160;
constexpr int kEnds = 80;  // rows at the top and at the bottom kept as they are
constexpr int kPictureWidth = int(kCardWidth) + 2 * kRoom;
constexpr int kPictureHeight = kSampleHeight + 2 * kRoom;

// One pass of a box blur along each row of alpha values, with nothing beyond the row's ends.
// sum is room for a row's running totals.
void blurRows(std::vector<float>& alpha, int w, int h, int radius, std::vector<float>& sum) {
    sum.assign(size_t(w) + 1, 0);
    const float width = float(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        float* row = alpha.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) sum[x + 1] = sum[x] + row[x];
        for (int x = 0; x < w; ++x) {
            const int lo = std::max(0, x - radius);
            const int hi = std::min(w, x + radius + 1);
            row[x] = (sum[hi] - sum[lo]) / width;
        }
    }
}

// The same pass down each column. The running totals of all columns are kept together, a row
// of them at a time, so that every step walks along memory: each column adds up in the same
// order as it would alone.
void blurColumns(std::vector<float>& alpha, int w, int h, int radius, std::vector<float>& sums) {
    sums.assign(size_t(w) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        const float* above = sums.data() + size_t(y) * w;
        const float* row = alpha.data() + size_t(y) * w;
        float* total = sums.data() + size_t(y + 1) * w;
        for (int x = 0; x < w; ++x) total[x] = above[x] + row[x];
    }
    const float width = float(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        const float* lo = sums.data() + size_t(std::max(0, y - radius)) * w;
        const float* hi = sums.data() + size_t(std::min(h, y + radius + 1)) * w;
        float* row = alpha.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) row[x] = (hi[x] - lo[x]) / width;
    }
}

// A blur of 24 px as style sheets mean it: a Gaussian of standard deviation 12, here as three
// box blurs.
void gaussianBlur(std::vector<float>& alpha, int w, int h) {
    const int radii[] = {11, 11, 12};
    std::vector<float> sums;
    for (const int r : radii) {
        blurRows(alpha, w, h, r, sums);
        blurColumns(alpha, w, h, r, sums);
    }
}

// The card's shape, to be blurred. Painted, and so made on the GUI thread.
QImage cardShape() {
    QImage shape(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(kRoom, kRoom, kCardWidth, kSampleHeight), kCardRadius,
                            kCardRadius);
        p.fillPath(card, Qt::black);
    }
    return shape;
}

// The shape blurred and coloured: numbers and image memory alone, which any thread may work
// on, and some milliseconds of them.
QImage blurred(const QImage& shape) {
    std::vector<float> alpha(size_t(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) alpha[y * kPictureWidth + x] = qAlpha(row[x]);
    }
    gaussianBlur(alpha, kPictureWidth, kPictureHeight);

    QImage out(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    const int red = kShadow.red(), green = kShadow.green(), blue = kShadow.blue();
    const int opacity = kShadow.alpha();
    for (int y = 0; y < kPictureHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const float coverage = alpha[y * kPictureWidth + x] / 255.f;
            const int a = int(opacity * coverage + 0.5f);
            row[x] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
        }
    }
    return out;
}

std::future<QImage>& shadowAhead() {
    static std::future<QImage> image;
    return image;
}

const QPixmap& shadowPicture() {
    static const QPixmap picture = QPixmap::fromImage(
        shadowAhead().valid() ? shadowAhead().get() : blurred(cardShape()));
    return picture;
}

}  // namespace

void makeShadowAhead() {
    static bool begun = false;
    if (std::exchange(begun, true)) return;
    try {
        shadowAhead() = std::async(std::launch::async, blurred, cardShape());
    } catch (const std::system_error&) {
        // No thread to be had: the first card makes the picture itself.
    }
}

QRectF shadowBounds(double cardHeight) {
    return QRectF(-kRoom, kShadowOffsetY - kRoom, kPictureWidth, cardHeight + 2 * kRoom);
}

void paintShadow(QPainter* p, double cardHeight) {
    const QPixmap& picture = shadowPicture();
    const QRectF area = shadowBounds(cardHeight);
    const double middle = area.height() - 2 * kEnds;
    p->drawPixmap(QRectF(area.left(), area.top(), kPictureWidth, kEnds), picture,
                  QRectF(0, 0, kPictureWidth, kEnds));
    if (middle > 0)
        p->drawPixmap(QRectF(area.left(), area.top() + kEnds, kPictureWidth, middle), picture,
                      QRectF(0, kEnds, kPictureWidth, kPictureHeight - 2 * kEnds));
    p->drawPixmap(QRectF(area.left(), area.bottom() - kEnds, kPictureWidth, kEnds), picture,
                  QRectF(0, kPictureHeight - kEnds, kPictureWidth, kEnds));
}

}  // namespace kvarelo::board
