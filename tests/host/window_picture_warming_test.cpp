// The window's picture made ready before the first frame: the first paint keeps the picture
// made for it, finds every page of it there, and paints what it would have painted anyway.
#include "host/window_picture_warming.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace kvarelo::host {
namespace {

class Picture : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(20, 30, 120, 40), QColor(0x42, 0x63, 0xeb));
        p.drawText(QPoint(20, 100), QStringLiteral("Obavezno pitanje"));
    }
};

// Null when the store has no paint device or one that is not a raster image; the device type check
// is what makes the downcast valid. The image still belongs to the window's backing store.
const QImage* storeImage(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device)
                                                           : nullptr;
}

bool everyPageThere(const QImage& image) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // mincore accepts only a page-aligned start, so the address is rounded down to the page that
    // holds the first pixel.
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits()) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(image.constBits()) +
                               std::uintptr_t(image.sizeInBytes());
    // One flag byte per page, rounded up so that a partly covered last page counts. With 4096-byte
    // pages, 1,075,200 bytes starting 16 bytes into a page span 1,075,216 bytes from the aligned
    // start, which gives 263 flags.
    std::vector<unsigned char> flags((end - begin + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, flags.data()) != 0) return false;
    for (unsigned char f : flags)
        if (!(f & 1)) return false;
    return true;
}

// The window's first frame, as painted into its picture.
QImage firstFrame(bool warmed, const void** pictureBeforePaint = nullptr) {
    Picture window;
    window.resize(640, 420);
    window.show();
    if (warmed) {
        WindowPictureWarming warming(window);
        const QImage* image = storeImage(window);
        if (!image || image->isNull()) return {};
        // Kept only to be compared after the paint: an equal address shows that the store did not
        // swap its buffer for a new one.
        if (pictureBeforePaint) *pictureBeforePaint = image->constBits();
        QElapsedTimer waited;
        waited.start();
        while (!everyPageThere(*image) && waited.elapsed() < 5000) QTest::qWait(5);
        EXPECT_TRUE(everyPageThere(*image)) << "the window's picture was not made ready";
    }
    if (!QTest::qWaitForWindowExposed(&window)) return {};
    // Paints before returning, unlike update(), so the image read next holds the finished frame.
    window.repaint();
    const QImage* image = storeImage(window);
    if (!image) return {};
    if (pictureBeforePaint) {
        EXPECT_EQ(image->constBits(), *pictureBeforePaint);
    }
    // A deep copy, since the window and its backing store are destroyed on return.
    return image->copy();
}

TEST(WindowPictureWarming, TheFirstPaintKeepsTheReadyPictureAndPaintsTheSame) {
    const void* before = nullptr;
    const QImage warmed = firstFrame(true, &before);
    ASSERT_FALSE(warmed.isNull());
    const QImage plain = firstFrame(false);
    ASSERT_EQ(warmed.size(), plain.size());
    EXPECT_TRUE(warmed == plain) << "the first frame differs from the one painted unwarmed";
}

TEST(WindowPictureWarming, StoppedAtOnceTheFirstPaintStillComesOutRight) {
    Picture window;
    window.resize(640, 420);
    window.show();
    {
        WindowPictureWarming warming(window);
        // The second call, and the destructor after it, must cope with warming that has already
        // stopped.
        warming.stop();
        warming.stop();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    const QImage* image = storeImage(window);
    ASSERT_NE(image, nullptr);
    // At a pixel ratio of 1, (30, 40) lies inside the bar, which covers x 20 to 139 and y 30 to
    // 69; (300, 300) is plain background.
    EXPECT_EQ(image->pixelColor(30, 40), QColor(0x42, 0x63, 0xeb));
    EXPECT_EQ(image->pixelColor(300, 300), QColor(Qt::white));
}

}  // namespace
}  // namespace kvarelo::host
