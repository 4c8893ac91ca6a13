// Screen images: reading data URLs, the cache of decoded pictures and the image on a screen.
#include "ui/looks/screen_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "model/image_file.h"
#include "ui/looks/screen_look.h"

namespace kvarelo {
namespace {

// The buffer writes straight into bytes, so the array holds the whole encoded file once save()
// returns.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The format name serves twice: it picks the image writer and is copied as it stands into the
// media type, so "JPEG" gives "data:image/JPEG;base64,".
std::string dataUrl(const QImage& image, const char* format = "PNG") {
    return "data:image/" + std::string(format) + ";base64," +
           encoded(image, format).toBase64().toStdString();
}

// A picture of one colour compresses to very little, which is how the tests get a short text for a
// picture of many pixels.
QImage filled(int w, int h, QColor colour = Qt::red) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture of noise: it compresses badly, so its data URL is as large as the picture.
QImage noise(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run, so the length of the data URL does not
    // vary from run to run.
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        // Format_RGB32 wants the top byte at 0xff; only the lower 24 bits, the three colour
        // channels, are random.
        for (int x = 0; x < w; ++x) row[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

const QSize kBox(720, 250);

TEST(DecodeScreenPicture, ReadsDataUrlsAndNothingElse) {
    const QByteArray png = encoded(filled(40, 20), "PNG");
    struct Case {
        std::string text;
        bool picture;
    };
    // The accepted cases vary the letter case of the prefix, the blanks around the text, the media
    // type and the encoding of the bytes. The refused ones lack the scheme, the comma or the
    // bytes, carry something other than a picture, or are an ordinary web address.
    for (const Case& c : {
             Case{"data:image/png;base64," + png.toBase64().toStdString(), true},
             Case{"  DATA:image/png;BASE64," + png.toBase64().toStdString() + "\n", true},
             // A wrong media type does not matter; the bytes say what they are.
             Case{"data:image/jpeg;base64," + png.toBase64().toStdString(), true},
             Case{"data:image/png," + png.toPercentEncoding().toStdString(), true},
             Case{"image/png;base64," + png.toBase64().toStdString(), false},
             Case{"data:image/png;base64", false},
             Case{"data:image/png;base64,", false},
             Case{"data:text/plain;base64,SGVsbG8sIHN2aWV0ZQ==", false},
             Case{"https://example.com/slika.png", false},
         }) {
        const ScreenPicture p = decodeScreenPicture(QByteArrayView(c.text), kBox);
        // Only the first 40 characters go into the failure message: enough to tell the cases apart
        // without printing the whole base64 text.
        EXPECT_EQ(!p.image.isNull(), c.picture) << c.text.substr(0, 40);
        if (c.picture) {
            // naturalSize is the size the picture was encoded with, image what is kept for
            // drawing. They agree here because 40 × 20 already fits into the box.
            EXPECT_EQ(p.naturalSize, QSize(40, 20));
            EXPECT_EQ(p.image.size(), QSize(40, 20));  // never scaled up
        }
    }
}

TEST(DecodeScreenPicture, KeepsALargePictureOnlyAtDisplaySize) {
    const std::string url = dataUrl(noise(1600, 1100));
    // Makes sure that the input really is large: 1600 × 1100 pixels of about three random bytes
    // each are some 5.3 million bytes, and base64 adds a third to that.
    ASSERT_GT(url.size(), 5u * 1000 * 1000);
    const ScreenPicture p = decodeScreenPicture(QByteArrayView(url), kBox);
    EXPECT_EQ(p.naturalSize, QSize(1600, 1100));
    // 1600 × 1100 into 720 × 250, proportions kept: the height decides.
    EXPECT_EQ(p.image.height(), 250);
    // 1600 × 250 / 1100 is 363.6, so the tolerance of one pixel accepts rounding in either
    // direction.
    EXPECT_NEAR(p.image.width(), 364, 1);

    // Here the width decides: 3000 goes down to 720, a factor of 0.24, and 600 × 0.24 is 144, well
    // under 250. The temporary string lives until the end of the full expression, so the view into
    // it is valid during the call.
    const ScreenPicture jpeg =
        decodeScreenPicture(QByteArrayView(dataUrl(filled(3000, 600), "JPEG")), kBox);
    EXPECT_EQ(jpeg.naturalSize, QSize(3000, 600));
    EXPECT_EQ(jpeg.image.size(), QSize(720, 144));
}

TEST(ScreenImages, DecodesEachTextOnceUntilItChanges) {
    ScreenImages cache;
    const std::string red = dataUrl(filled(30, 30, Qt::red));
    const auto first = cache.find(red);
    // The text is short enough to be decoded inside find() itself, so the picture is there at once
    // and no waiting is needed.
    ASSERT_EQ(first.state, ScreenImages::State::Ready);
    const auto again = cache.find(std::string(red));  // equal text, another string
    // Comparing the pointers shows that the very same decoded picture is handed out again: the
    // cache goes by the content of the text, not by the string object that holds it.
    EXPECT_EQ(again.picture, first.picture);
    EXPECT_EQ(cache.decodeCount(), 1);

    const auto blue = cache.find(dataUrl(filled(30, 30, Qt::blue)));
    EXPECT_EQ(cache.decodeCount(), 2);
    EXPECT_NE(blue.picture, first.picture);

    // What is not a picture is known as such after one look; what is not a data URL is not
    // even looked at.
    const std::string broken = "data:image/png;base64,AAAAAAAA";
    EXPECT_EQ(cache.find(broken).state, ScreenImages::State::NotAPicture);
    EXPECT_EQ(cache.find(broken).state, ScreenImages::State::NotAPicture);
    // Red, blue and the broken text make three; the second find() of the broken text is answered
    // from the remembered failure.
    EXPECT_EQ(cache.decodeCount(), 3);
    EXPECT_EQ(cache.find("nije slika").state, ScreenImages::State::NotAPicture);
    EXPECT_EQ(cache.find("").state, ScreenImages::State::NotAPicture);
    EXPECT_EQ(cache.decodeCount(), 3);
}

TEST(ScreenImages, DecodesLargeTextsAwayFromTheInterface) {
    ScreenImages cache;
    // The limit has to be lowered before the first find(), which is where it is decided whether a
    // text is decoded at once or in the background.
    cache.setImmediateLimit(1000);
    // The spy is connected before anything is asked for, so that no signal can be missed.
    QSignalSpy ready(&cache, &ScreenImages::pictureReady);
    const std::string picture = dataUrl(filled(800, 400));
    const std::string garbage = "data:image/png;base64," + std::string(4000, 'A');

    const auto pending = cache.find(picture);
    EXPECT_EQ(pending.state, ScreenImages::State::Pending);
    EXPECT_EQ(cache.find(picture).ticket, pending.ticket);  // one decoding, however often asked
    const auto pendingGarbage = cache.find(garbage);
    EXPECT_EQ(pendingGarbage.state, ScreenImages::State::Pending);

    ASSERT_TRUE(cache.waitForPending(10000));
    // A text that turns out to be no picture is signalled too, so whoever waits for it learns that
    // the waiting is over: one signal for the picture, one for the garbage.
    ASSERT_EQ(ready.count(), 2);
    // The signal carries the ticket that find() gave out, which lets a receiver recognise its own
    // request.
    EXPECT_EQ(ready[0][0].value<quint64>(), pending.ticket);
    EXPECT_EQ(cache.find(picture).state, ScreenImages::State::Ready);
    EXPECT_EQ(cache.find(picture).picture->naturalSize, QSize(800, 400));
    EXPECT_EQ(cache.find(garbage).state, ScreenImages::State::NotAPicture);
    // Six calls of find() for two texts led to two decodings: asking while one is pending joins
    // it, and asking afterwards reads the stored outcome.
    EXPECT_EQ(cache.decodeCount(), 2);
}

TEST(ScreenImages, DecodesAShortTextOfAVastPictureAwayFromTheInterfaceToo) {
    ScreenImages cache;
    const std::string vast = dataUrl(filled(4000, 3000));  // one colour: a short text
    // The text must stay short for this test to mean anything: it is the 12 million pixels, not
    // the length, that must send the decoding to the background.
    ASSERT_LT(vast.size(), 256u * 1024);
    EXPECT_EQ(cache.find(vast).state, ScreenImages::State::Pending);
    ASSERT_TRUE(cache.waitForPending(20000));
    const auto done = cache.find(vast);
    ASSERT_EQ(done.state, ScreenImages::State::Ready);
    EXPECT_EQ(done.picture->naturalSize, QSize(4000, 3000));
    // 4000 × 3000 is limited by its height: 3000 / 250 is 12, and 4000 / 12 gives a width of about
    // 333.
    EXPECT_LE(done.picture->image.width(), 720);
    EXPECT_LE(done.picture->image.height(), 250);
}

TEST(ScreenImageView, IsScaledDownNeverUpAndHiddenWithoutAPicture) {
    ScreenImageView small(dataUrl(filled(100, 50)), 250);
    ASSERT_TRUE(small.hasPicture());
    EXPECT_FALSE(small.isHidden());
    EXPECT_EQ(small.displaySize(600), QSize(100, 50));
    // Half as high as it is wide, the picture keeps that proportion when only 60 pixels of width
    // are offered.
    EXPECT_EQ(small.displaySize(60), QSize(60, 30));

    ScreenImageView tall(dataUrl(filled(400, 1000)), 250);
    // The limit of 250 on the height decides here, not the 600 available: 1000 goes down to 250,
    // so 400 goes down to 100.
    EXPECT_EQ(tall.displaySize(600), QSize(100, 250));
    EXPECT_EQ(tall.heightForWidth(600), 250);

    ScreenImageView none("data:image/png;base64,bm90IGEgcGljdHVyZQ==", 250);
    EXPECT_FALSE(none.hasPicture());
    EXPECT_TRUE(none.isHidden());
    // Without a picture the view asks for no height, so it leaves no gap in a column.
    EXPECT_EQ(none.heightForWidth(600), 0);
}

TEST(ScreenImageView, AppearsWhenALargePictureIsReady) {
    ScreenImages& shared = ScreenImages::shared();
    // The view takes its picture from the shared cache, so the limit is lowered there, before the
    // view is built, to force the slow way.
    shared.setImmediateLimit(100);
    ScreenImageView view(dataUrl(filled(500, 100, Qt::green)), 250);
    EXPECT_FALSE(view.hasPicture());
    EXPECT_TRUE(view.isHidden());
    ASSERT_TRUE(shared.waitForPending(10000));
    // The cache outlives this test, so the limit is put back for the tests that come after it.
    shared.setImmediateLimit(256 * 1024);
    // Nothing was called on the view in between: it took the picture and showed itself when the
    // cache reported it ready.
    EXPECT_TRUE(view.hasPicture());
    EXPECT_FALSE(view.isHidden());
    EXPECT_EQ(view.displaySize(700), QSize(500, 100));
}

// Every picture format the image chooser offers must draw: a file of each, written here, goes
// the chooser's way (read into a data URL with its media type) and must decode to a picture.
// A format missing from the filter means its decoder is not installed.
TEST(ImageFileFilter, OffersTheCommonFormatsAndEachDrawsFromAFile) {
    const QString filter = imageFileFilter();
    ASSERT_TRUE(filter.startsWith("Slike (")) << filter.toStdString();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* extension;
        const char* writer;  // the writer's format; none for SVG, written as text
    };
    // The writer's name differs from some extensions, as "jpeg" for jpg and "tiff" for tif; GIF
    // and SVG have none because their bytes are written by hand below.
    for (const Case& c : {Case{"png", "png"}, Case{"jpg", "jpeg"}, Case{"jpeg", "jpeg"},
                          Case{"gif", nullptr}, Case{"webp", "webp"}, Case{"bmp", "bmp"},
                          Case{"svg", nullptr}, Case{"ico", "ico"}, Case{"tif", "tiff"},
                          Case{"tiff", "tiff"}}) {
        SCOPED_TRACE(c.extension);
        // The character after the extension is part of the check: a blank before the next pattern
        // or the closing bracket after the last. Without it "*.tif" would also be found inside
        // "*.tiff".
        EXPECT_TRUE(filter.contains(QStringLiteral("*.") + c.extension + QLatin1Char(' ')) ||
                    filter.contains(QStringLiteral("*.") + c.extension + QLatin1Char(')')));
        const QString path = dir.filePath(QStringLiteral("picture.") + c.extension);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (std::string(c.extension) == "svg") {
            file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                       R"(<rect width="40" height="20" fill="red"/></svg>)");
        } else if (std::string(c.extension) == "gif") {
            // Qt reads GIF but does not write it: the smallest GIF of one red pixel.
            file.write(QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw=="));
        } else {
            ASSERT_TRUE(filled(40, 20).save(&file, c.writer));
        }
        // Closing flushes what was written; the file is read back by its path next, through
        // another handle.
        file.close();
        const std::optional<std::string> url = readFileAsDataUrl(path.toStdString());
        ASSERT_TRUE(url.has_value());
        EXPECT_FALSE(decodeScreenPicture(*url, kBox).image.isNull());
    }
}

}  // namespace
}  // namespace kvarelo
