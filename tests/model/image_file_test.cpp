/*
 * Checks how file contents become data URLs. Real files are written to a temporary directory and
 * read back, and most results are compared with what dataUrl builds; the first test pins that
 * function against literal text.
 */
#include "model/image_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kvarelo {
namespace {

// The eight bytes every PNG file starts with, and a little more.
const std::string kPngBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// The file is closed when f goes out of scope, so the bytes are on disk before the caller uses the
// path.
std::string writeFile(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
    return path.toStdString();
}

TEST(DataUrl, EncodesTheBytesInBase64AfterTheMediaType) {
    EXPECT_EQ(dataUrl("image/gif", "GIF89a"), "data:image/gif;base64,R0lGODlh");
    EXPECT_EQ(dataUrl("text/plain", ""), "data:text/plain;base64,");
}

TEST(ReadFileAsDataUrl, GivesTheFilesRealMediaType) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string png = writeFile(dir, "slika.png", kPngBytes);
    const std::string disguised = writeFile(dir, "slika bez nastavka", kPngBytes);
    const std::string text = writeFile(dir, "beleška.txt", "nije slika");
    const std::string unknown = writeFile(dir, "podaci", std::string("\x01\x02\x03\x00", 4));

    EXPECT_EQ(readFileAsDataUrl(png), dataUrl("image/png", kPngBytes));
    EXPECT_EQ(readFileAsDataUrl(disguised), dataUrl("image/png", kPngBytes));
    // Not a picture, but read and stored all the same.
    EXPECT_EQ(readFileAsDataUrl(text), dataUrl("text/plain", "nije slika"));
    // Only the start is compared: rfind with position 0 can match nowhere else.
    EXPECT_EQ(readFileAsDataUrl(unknown).value().rfind("data:application/octet-stream;base64,", 0),
              0u);
    // No file of this name was written, and that gives nullopt rather than an empty URL.
    EXPECT_EQ(readFileAsDataUrl(dir.filePath(QStringLiteral("nema")).toStdString()), std::nullopt);
}

}  // namespace
}  // namespace kvarelo
