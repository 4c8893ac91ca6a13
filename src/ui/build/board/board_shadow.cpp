#include "ui/build/board/board_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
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

// One pass of a box blur along a line of alpha values, with nothing beyond the ends.
void boxBlur(std::vector<float>& line, int radius) {
    const int n = int(line.size());
    std::vector<float> sum(n + 1, 0);
    for (int i = 0; i < n; ++i) sum[i + 1] = sum[i] + line[i];
    const float width = float(2 * radius + 1);
    for (int i = 0; i < n; ++i) {
        const int lo = std::max(0, i - radius);
        const int hi = std::min(n, i + radius + 1);
        line[i] = (sum[hi] - sum[lo]) / width;
    }
}

// A blur of 24 px as style sheets mean it: a Gaussian of standard deviation 12, here as three
// box blurs.
void gaussianBlur(std::vector<float>& alpha, int w, int h) {
    const int radii[] = {11, 11, 12};
    std::vector<float> line;
    for (const int r : radii) {
        line.resize(w);
        for (int y = 0; y < h; ++y) {
            std::copy_n(alpha.begin() + y * w, w, line.begin());
            boxBlur(line, r);
            std::copy_n(line.begin(), w, alpha.begin() + y * w);
        }
        line.resize(h);
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) line[y] = alpha[y * w + x];
            boxBlur(line, r);
            for (int y = 0; y < h; ++y) alpha[y * w + x] = line[y];
        }
    }
}

QPixmap makeShadow() {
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
    std::vector<float> alpha(size_t(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) alpha[y * kPictureWidth + x] = qAlpha(row[x]);
    }
    gaussianBlur(alpha, kPictureWidth, kPictureHeight);

    QImage out(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kPictureHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const float coverage = alpha[y * kPictureWidth + x] / 255.f;
            const int a = int(kShadow.alpha() * coverage + 0.5f);
            row[x] = qRgba(kShadow.red() * a / 255, kShadow.green() * a / 255,
                           kShadow.blue() * a / 255, a);
        }
    }
    return QPixmap::fromImage(out);
}

const QPixmap& shadowPicture() {
    static const QPixmap picture = makeShadow();
    return picture;
}

}  // namespace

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
