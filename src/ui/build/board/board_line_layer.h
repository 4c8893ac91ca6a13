// Straight lines set pixel by pixel, without smoothing, into the image being painted or into a
// layer of the device's own pixels laid over what is painted in one go: the links' quick form
// while the board moves. A painter takes each line on its own, with its pen, transform and clip
// looked at again and every pixel handed through its blending; here a pixel is one store.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QRgb>

class QPainter;

namespace kvarelo::board {

class LineLayer {
public:
    // Starts a layer over this part of the paint device, in its pixels; everything in it clear.
    void begin(const QRect& area);
    // Whether lines can go straight into this image: its pixels are 32-bit RGB32, ARGB32 or
    // ARGB32_Premultiplied, where an opaque colour is the same four bytes.
    static bool canDrawOn(const QImage& target);
    // Starts drawing straight into such an image within this part of it, the lines' pixels
    // moved by `shift` on it. Nothing is drawn off the image, nor into an image of other pixels.
    void beginOn(QImage& target, QPoint shift, const QRect& area);
    // What lies under the layer, for the lines thinner than a pixel.
    void setGround(QRgb ground) { ground_ = ground; }
    // A line between two points given in the device's pixels, `width` pixels wide, its ends
    // squared off half a width beyond the points, in an opaque colour. A line thinner than a
    // pixel is drawn one pixel wide in its colour mixed with the ground as much as it is thin:
    // nearly as the painter draws it, which lays it over what is below as much.
    void draw(const QLineF& line, QRgb colour, double width);
    // Lays what the layer holds over the painter's device, pixel for pixel (the painter's
    // transform is set aside), moved by `shift` of its pixels, within its clip. Nothing when
    // the lines went straight into an image.
    void paintOnto(QPainter& p, QPoint shift = QPoint()) const;

    QRect area() const { return area_; }
    // What the layer holds; in the device's pixels from the area's top-left corner.
    const QImage& image() const { return image_; }

private:
    QRgb* pixels(int y) const;

    QImage image_;
    // Where the pixels go: the layer's image or the target's, and where a line's pixel (0, 0)
    // lies in it.
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    QPoint origin_;
    bool onTarget_ = false;
    QRect area_;
    QRgb ground_ = 0xffffffff;
    // The smallest rectangle holding every pixel drawn in the layer, in its image's pixels.
    QRect drawn_;
};

}  // namespace kvarelo::board
