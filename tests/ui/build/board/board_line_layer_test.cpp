// The layer the links' quick form is drawn in: which pixels a line sets, in what colour, within
// the part of the device the layer lies over, whatever the numbers it is given.
#include "ui/build/board/board_line_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <random>

namespace kvarelo::board {
namespace {

constexpr QRgb kLine = 0xff4263eb;
constexpr QRgb kGround = 0xfff5f7fb;

// The layer's pixels over its area, on a transparent image of the area's size.
QImage drawn(const LineLayer& layer) {
    return layer.image().copy(QRect(QPoint(0, 0), layer.area().size()));
}

QImage clear(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// What a painter draws for the same line without smoothing, with square ends.
QImage painted(QSize size, QLineF line, double width) {
    QImage image = clear(size);
    QPainter p(&image);
    p.setPen(QPen(QColor::fromRgba(kLine), width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(line);
    return image;
}

// Lines along the pixels' rows and columns, their edges off the pixels' middles: the pixels a
// painter sets, no more and no fewer.
TEST(LineLayer, SetsThePixelsAPainterSetsForLinesAlongRowsAndColumns) {
    const struct {
        QLineF line;
        double width;
    } cases[] = {
        {{2.2, 5.5, 9.7, 5.5}, 1},   {{9.7, 5.5, 2.2, 5.5}, 1},    {{4.5, 1.3, 4.5, 12.6}, 1},
        {{3.1, 7, 15.8, 7}, 2},      {{6, 2.2, 6, 13.9}, 2},       {{1.2, 8.5, 17.7, 8.5}, 3},
        {{-5.2, 3.5, 30.7, 3.5}, 1}, {{8.5, -20.3, 8.5, 40.2}, 3},
    };
    for (const auto& c : cases) {
        LineLayer layer;
        layer.begin(QRect(0, 0, 20, 16));
        layer.draw(c.line, kLine, c.width);
        EXPECT_EQ(drawn(layer), painted(QSize(20, 16), c.line, c.width))
            << c.line.x1() << "," << c.line.y1() << " to " << c.line.x2() << "," << c.line.y2();
    }
}

// Slanted lines: one band of pixels across each step along the longer direction, from end to
// end without a gap, each pixel near the line.
TEST(LineLayer, DrawsASlantedLineAsOneUnbrokenBandNearIt) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-10, 70);
    for (int n = 0; n < 200; ++n) {
        const QLineF line(coordinate(random), coordinate(random), coordinate(random),
                          coordinate(random));
        const double width = 1 + n % 4 * 0.8;
        if (line.length() < 1) continue;
        LineLayer layer;
        layer.begin(QRect(0, 0, 60, 60));
        layer.draw(line, kLine, width);
        const QImage image = drawn(layer);
        const bool flat = std::abs(line.dx()) >= std::abs(line.dy());
        // The line as a place along its longer direction and across it.
        const double a1 = flat ? line.x1() : line.y1(), b1 = flat ? line.y1() : line.x1();
        const double da = flat ? line.dx() : line.dy(), db = flat ? line.dy() : line.dx();
        const QPointF unit = (line.p2() - line.p1()) / line.length();
        int stepsDrawn = 0, stepsOnTheLayer = 0;
        for (int i = 0; i < 60; ++i) {
            int count = 0;
            for (int j = 0; j < 60; ++j) {
                const int x = flat ? i : j, y = flat ? j : i;
                if (image.pixel(x, y) == 0) continue;
                EXPECT_EQ(image.pixel(x, y), kLine);
                ++count;
                // Within the band: across the line, and along it beyond the ends.
                const QPointF d = QPointF(x + 0.5, y + 0.5) - line.p1();
                const double along = d.x() * unit.x() + d.y() * unit.y();
                const double off = std::abs(d.x() * unit.y() - d.y() * unit.x());
                EXPECT_LE(off, width / 2 + 0.5) << n;
                EXPECT_GE(along, -width - 1) << n;
                EXPECT_LE(along, line.length() + width + 1) << n;
            }
            // A step between the ends whose band lies wholly on the layer has its band.
            const double t = (i + 0.5 - a1) / da;
            const double b = b1 + t * db;
            if (t * std::abs(da) > 0.5 && (1 - t) * std::abs(da) > 0.5 && b > width + 2 &&
                b < 58 - width) {
                ++stepsOnTheLayer;
                stepsDrawn += count > 0;
            }
        }
        EXPECT_EQ(stepsDrawn, stepsOnTheLayer) << n;
    }
}

// A line thinner than a pixel: one pixel wide, its colour mixed with the ground as much as it
// is thin; the painter fades it likewise.
TEST(LineLayer, DrawsAThinLineOnePixelWideAndAsMuchFainter) {
    LineLayer layer;
    layer.setGround(kGround);
    layer.begin(QRect(0, 0, 20, 10));
    layer.draw(QLineF(2.2, 4.5, 15.7, 4.5), kLine, 0.4);
    const QImage image = drawn(layer);
    // 0.4 of a pixel: 102 parts of 255.
    const auto mix = [](int line, int ground) {
        return qRound((line * 102 + ground * 153) / 255.0);
    };
    const QColor expected(mix(0x42, 0xf5), mix(0x63, 0xf7), mix(0xeb, 0xfb));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y) {
            const bool on = y == 4 && x >= 2 && x <= 15;
            EXPECT_EQ(image.pixel(x, y), on ? expected.rgb() : 0u) << x << "," << y;
        }
    // A width that rounds to nothing draws nothing.
    layer.begin(QRect(0, 0, 20, 10));
    layer.draw(QLineF(2.2, 4.5, 15.7, 4.5), kLine, 0.001);
    EXPECT_EQ(drawn(layer), clear(QSize(20, 10)));
}

// A layer over part of the device draws there exactly what a layer over all of it does, for
// lines that cross the part, pass it or end inside it.
TEST(LineLayer, APartDrawsWhatTheWholeDrawsThere) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-40, 260);
    std::vector<std::pair<QLineF, double>> lines;
    for (int n = 0; n < 600; ++n)
        lines.push_back(
            {QLineF(coordinate(random), coordinate(random), coordinate(random), coordinate(random)),
             0.3 + n % 12 * 0.6});
    LineLayer whole;
    whole.begin(QRect(-20, -10, 240, 200));
    for (const auto& [line, width] : lines) whole.draw(line, kLine, width);
    for (const QRect part : {QRect(37, 23, 61, 44), QRect(-20, -10, 5, 200), QRect(150, 120, 70, 1),
                             QRect(0, 0, 1, 1)}) {
        LineLayer layer;
        layer.begin(part);
        for (const auto& [line, width] : lines) layer.draw(line, kLine, width);
        EXPECT_EQ(drawn(layer), drawn(whole).copy(part.translated(20, 10)))
            << part.x() << "," << part.y();
    }
}

// Whatever numbers a line comes with, nothing is drawn off the layer's area and nothing
// breaks; a new start clears what the last one drew.
TEST(LineLayer, KeepsToItsAreaWhateverTheNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        QLineF line;
        double width;
    } cases[] = {
        {{nan, 5, 10, 5}, 1},
        {{0, 0, inf, inf}, 1},
        {{-inf, 3, inf, 3}, 1},
        {{5, 5, 5, 5}, 2},
        {{1e300, 1e300, -1e300, -1e300}, 1},
        {{-1e9, 4, 1e9, 5}, 2},
        {{4, -1e12, 5, 1e12}, 1},
        {{3, 3, 12, 9}, inf},
        {{3, 3, 12, 9}, nan},
        {{3, 3, 12, 9}, -2},
        {{3, 3, 12, 9}, 1e9},
        {{-100, -100, -50, -60}, 3},
        {{30, 2, 90, 7}, 2},
    };
    LineLayer layer;
    // A first, larger area leaves an image larger than the next one.
    layer.begin(QRect(0, 0, 40, 30));
    layer.draw(QLineF(0, 0, 40, 30), kLine, 5);
    for (const auto& c : cases) {
        layer.begin(QRect(10, 10, 16, 12));
        layer.draw(c.line, kLine, c.width);
        const QImage& image = layer.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (x >= 16 || y >= 12) {
                    ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
                }
    }
    layer.begin(QRect(10, 10, 16, 12));
    EXPECT_EQ(drawn(layer), clear(QSize(16, 12)));
}

}  // namespace
}  // namespace kvarelo::board
