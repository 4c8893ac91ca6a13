// A picture of a card laid down on the board while it moves: the pixels of copying the picture
// whole, however tall it is, at its own scale.
#include "ui/build/board/board_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <string>

namespace kvarelo::board {
namespace {

TEST(BoardPicture, ATallPictureIsLaidDownAsOneCopyOfIt) {
    for (const double scale : {1.0, 2.0})
        for (const double height : {40.0, 95.0, 96.0, 300.0}) {
            // Shades running down and a stroke across every few rows: a band laid a row off
            // shows.
            const Picture picture = pictureOf(QRectF(-3, -2, 120, height), scale, [&](QPainter* p) {
                QLinearGradient shade(0, 0, 0, height);
                shade.setColorAt(0, QColor(20, 90, 200, 120));
                shade.setColorAt(1, QColor(240, 200, 30, 255));
                p->fillRect(QRectF(0, 0, 110, height), shade);
                p->setPen(QPen(Qt::black, 0.5));
                for (double y = 0; y < height; y += 7) p->drawLine(QPointF(0, y), QPointF(110, y));
            });
            auto ground = [&] {
                QImage image(QSize(200, 700), QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(0xf5, 0xf7, 0xfb));
                return image;
            };
            QImage laid = ground();
            {
                QPainter p(&laid);
                p.scale(scale, scale);
                layPicture(&p, QPointF(13.3 / scale, 7.6 / scale), picture, scale);
            }
            // One copy of the whole picture, its origin on the nearest whole pixel.
            QImage copied = ground();
            QPainter(&copied).drawImage(QPointF(13, 8) - picture.origin, picture.image);
            SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(height) +
                         " high");
            EXPECT_EQ(laid, copied);
        }
}

}  // namespace
}  // namespace kvarelo::board
