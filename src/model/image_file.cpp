/*
 * Turns a file into a data URL: readFileAsDataUrl loads the bytes, mediaTypeOfFile judges the type
 * from the path, and dataUrl joins the two.
 */
#include "model/image_file.h"

#include <QByteArray>
#include <QFile>
#include <QMimeDatabase>

namespace kvarelo {

std::string dataUrl(std::string_view mediaType, std::string_view bytes) {
    const QByteArray encoded =
        QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())).toBase64();
    std::string out;
    // 13 is the length of "data:" (5) plus ";base64," (8), so the appends below never reallocate.
    out.reserve(mediaType.size() + 13 + size_t(encoded.size()));
    out += "data:";
    out += mediaType;
    out += ";base64,";
    out.append(encoded.constData(), size_t(encoded.size()));
    return out;
}

std::string mediaTypeOfFile(const std::string& path) {
    // QMimeDatabase may be used from any thread.
    const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(QString::fromStdString(path));
    if (!type.isValid() || type.isDefault()) return "application/octet-stream";
    return type.name().toStdString();
}

std::optional<std::string> readFileAsDataUrl(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading fails, so only error() tells a failed read
    // from an empty file.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return dataUrl(mediaTypeOfFile(path), std::string_view(bytes.constData(), size_t(bytes.size())));
}

}  // namespace kvarelo
