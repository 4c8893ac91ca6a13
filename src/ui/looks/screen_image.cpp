#include "ui/looks/screen_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <cmath>
#include <utility>

namespace kvarelo {
namespace {

// Bounds of what the cache keeps: a few screens' worth of pictures at display size.
constexpr size_t kMaxEntries = 64;
constexpr qsizetype kMaxBytes = 96 * 1024 * 1024;

bool isUrlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

QByteArrayView trimmedUrl(QByteArrayView t) {
    while (!t.isEmpty() && isUrlBlank(t.front())) t = t.sliced(1);
    while (!t.isEmpty() && isUrlBlank(t.back())) t = t.chopped(1);
    return t;
}

bool startsWithData(QByteArrayView t) {
    return t.size() >= 5 && qstrnicmp(t.data(), 5, "data:", 5) == 0;
}

// The bytes a data URL carries, or nothing when the text is not a data URL.
std::optional<QByteArray> dataUrlBytes(QByteArrayView url) {
    url = trimmedUrl(url);
    if (!startsWithData(url)) return std::nullopt;
    const qsizetype comma = url.indexOf(',');
    if (comma < 0) return std::nullopt;
    QByteArray meta = url.sliced(5, comma - 5).toByteArray().trimmed().toLower();
    const bool base64 = meta.endsWith(";base64");
    QByteArray data = QByteArray::fromRawData(url.data() + comma + 1, url.size() - comma - 1);
    if (data.contains('%')) data = QByteArray::fromPercentEncoding(data);
    if (!base64) return QByteArray(data.constData(), data.size());
    // Decoding skips the characters that are not Base64, such as line breaks inside the text.
    return QByteArray::fromBase64(data);
}

// Whether a short text decodes quickly: a few kilobytes can still declare a picture of many
// millions of pixels, whose decoding would hold the interface up.
bool quickToDecode(QByteArrayView dataUrl) {
    constexpr qint64 kQuickPixels = 4'000'000;
    std::optional<QByteArray> bytes = dataUrlBytes(dataUrl);
    if (!bytes) return true;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return !size.isValid() || qint64(size.width()) * size.height() <= kQuickPixels;
}

QSize fitWithin(QSize size, QSize box) {
    if (size.width() <= box.width() && size.height() <= box.height()) return size;
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

QString imageFileFilter() {
    // Formats a picture file of a screen may come in, by extension and the reader's name for
    // it; offered only where a decoder for them is installed (plugins bring WebP, TIFF, SVG).
    static const std::pair<const char*, const char*> kCandidates[] = {
        {"png", "png"}, {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"gif", "gif"},  {"webp", "webp"},
        {"bmp", "bmp"}, {"svg", "svg"},  {"ico", "ico"},   {"tif", "tiff"}, {"tiff", "tiff"},
        {"avif", "avif"}};
    const QList<QByteArray> decodable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const auto& [extension, format] : kCandidates)
        if (decodable.contains(QByteArray(format))) patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("Slike (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

ScreenPicture decodeScreenPicture(QByteArrayView dataUrl, QSize box) {
    ScreenPicture out;
    std::optional<QByteArray> bytes = dataUrlBytes(dataUrl);
    if (!bytes || bytes->isEmpty()) return out;

    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);

    // Decode straight to the display size where the format can, so that a large picture is never
    // held at full size. The reader scales in the stored orientation, before turning upright.
    const QSize stored = reader.size();
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (stored.isValid()) {
        const QSize storedBox = turned ? box.transposed() : box;
        const QSize target = fitWithin(stored, storedBox);
        if (target != stored) reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) return out;

    out.naturalSize = stored.isValid() ? (turned ? stored.transposed() : stored) : image.size();
    const QSize display = fitWithin(image.size(), box);
    if (display != image.size())
        image = image.scaled(display, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    out.image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                        : image.convertToFormat(QImage::Format_RGB32);
    return out;
}

ScreenImages& ScreenImages::shared() {
    static QPointer<ScreenImages> instance;
    if (!instance) instance = new ScreenImages(QCoreApplication::instance());
    return *instance;
}

ScreenImages::ScreenImages(QObject* parent) : QObject(parent) {
    // Seeds chosen per run, so that no document can be made to collide with another on purpose.
    QRandomGenerator* random = QRandomGenerator::system();
    seeds_[0] = size_t(random->generate64());
    seeds_[1] = size_t(random->generate64());
    workers_.setMaxThreadCount(1);
}

ScreenImages::~ScreenImages() { workers_.waitForDone(); }

ScreenImages::Fingerprint ScreenImages::fingerprint(const std::string& text) const {
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    return {bytes.size(), qHash(bytes, seeds_[0]), qHash(bytes, seeds_[1])};
}

QSize ScreenImages::deviceBox() const {
    const double ratio = qGuiApp ? std::max(1.0, qGuiApp->devicePixelRatio()) : 1.0;
    return {int(std::ceil(kScreenImageBoxWidth * ratio)),
            int(std::ceil(kScreenImageBoxHeight * ratio))};
}

ScreenImages::Lookup ScreenImages::find(const std::string& dataUrl) {
    // Only a data URL can hold a picture; any other text is settled without looking further.
    const QByteArrayView text(dataUrl.data(), qsizetype(dataUrl.size()));
    if (!startsWithData(trimmedUrl(text))) return {};

    const Fingerprint key = fingerprint(dataUrl);
    if (auto it = entries_.find(key); it != entries_.end()) {
        touch(it->second);
        return {it->second.state, it->second.picture, it->second.ticket};
    }

    const quint64 ticket = nextTicket_++;
    recent_.push_front(key);
    Entry& entry = entries_[key];
    entry.ticket = ticket;
    entry.use = recent_.begin();

    if (text.size() <= immediateLimit_ && quickToDecode(text)) {
        ++decodeCount_;
        auto picture = store(key, decodeScreenPicture(text, deviceBox()));
        return {picture->image.isNull() ? State::NotAPicture : State::Ready, picture, ticket};
    }

    ++pending_;
    const QSize box = deviceBox();
    workers_.start([this, key, ticket, box, bytes = QByteArray(text.data(), text.size())] {
        ScreenPicture picture = decodeScreenPicture(bytes, box);
        QMetaObject::invokeMethod(
            this,
            [this, key, ticket, picture = std::move(picture)]() mutable {
                --pending_;
                ++decodeCount_;
                emit pictureReady(ticket, store(key, std::move(picture)));
            },
            Qt::QueuedConnection);
    });
    return {State::Pending, nullptr, ticket};
}

std::shared_ptr<const ScreenPicture> ScreenImages::store(const Fingerprint& key,
                                                         ScreenPicture picture) {
    auto shared = std::make_shared<const ScreenPicture>(std::move(picture));
    auto it = entries_.find(key);
    if (it == entries_.end()) return shared;  // cleared while it was being decoded
    Entry& entry = it->second;
    entry.state = shared->image.isNull() ? State::NotAPicture : State::Ready;
    bytes_ += shared->image.sizeInBytes();
    entry.picture = shared;
    evict(key);
    return shared;
}

void ScreenImages::touch(Entry& entry) { recent_.splice(recent_.begin(), recent_, entry.use); }

void ScreenImages::evict(const Fingerprint& keep) {
    auto it = recent_.end();
    while ((entries_.size() > kMaxEntries || bytes_ > kMaxBytes) && it != recent_.begin()) {
        --it;
        auto found = entries_.find(*it);
        if (found->second.state == State::Pending || found->first == keep) continue;
        if (found->second.picture) bytes_ -= found->second.picture->image.sizeInBytes();
        entries_.erase(found);
        it = recent_.erase(it);
    }
}

bool ScreenImages::waitForPending(int timeoutMs) {
    if (!workers_.waitForDone(timeoutMs)) return false;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return pending_ == 0;
}

void ScreenImages::clear() {
    waitForPending(-1);
    entries_.clear();
    recent_.clear();
    bytes_ = 0;
}

}  // namespace kvarelo
