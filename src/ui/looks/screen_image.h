// The pictures of screen images. A design holds its image as a data URL, possibly megabytes
// long; drawing a screen must neither decode it again nor keep the full-size picture around. The
// cache decodes each text once, scaled down to the largest size a screen shows it at, and keeps
// the recently used pictures, known by a fingerprint of their text. Large texts are decoded on a
// worker thread, so that showing a screen never waits for them; the picture appears when ready.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace kvarelo {

// The largest box a screen shows its image in, in logical pixels: a little more than the inner
// width of the widest card (the consultation's 760 px column), and the tallest image.
inline constexpr int kScreenImageBoxWidth = 720;
inline constexpr int kScreenImageBoxHeight = 250;

struct ScreenPicture {
    QImage image;       // at most the box's size in device pixels; null when not a picture
    QSize naturalSize;  // the picture's own size in pixels, which the screen never exceeds
};

// Decodes the picture of a data URL (RFC 2397, Base64 or percent-encoded), scaled down, never
// up, to fit `box` (device pixels) with its proportions kept, upright as its EXIF orientation
// says. A text that is not a data URL of a readable picture gives a null image.
ScreenPicture decodeScreenPicture(QByteArrayView dataUrl, QSize box);

// The image chooser's filter: "Slike (...)" with the extensions of the picture formats that
// this installation decodes, so that every file it offers draws on a screen.
QString imageFileFilter();

class ScreenImages : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Pending, NotAPicture };
    struct Lookup {
        State state = State::NotAPicture;
        std::shared_ptr<const ScreenPicture> picture;  // when not Pending
        quint64 ticket = 0;  // names the decoding that pictureReady will announce when Pending
    };

    // The program's one cache, shared by the consultation and the design preview; it lives as
    // long as the application object.
    static ScreenImages& shared();

    explicit ScreenImages(QObject* parent = nullptr);
    ~ScreenImages() override;

    // The picture of a data URL, decoding it now when its text is short and its picture not
    // too large, and on a worker thread otherwise.
    Lookup find(const std::string& dataUrl);

    // Texts up to this many bytes are decoded at once rather than on the worker.
    void setImmediateLimit(qsizetype bytes) { immediateLimit_ = bytes; }
    // How many texts have been decoded so far (each text once while it stays cached).
    int decodeCount() const { return decodeCount_; }
    // Waits until every decoding under way has been delivered; for tests and benchmarks.
    bool waitForPending(int timeoutMs);
    void clear();

signals:
    // A decoding started by find() has finished; the picture's image is null when the text
    // turned out not to be a picture. Finding the same text again gives the same result.
    void pictureReady(quint64 ticket, std::shared_ptr<const ScreenPicture> picture);

private:
    struct Fingerprint {
        qsizetype size = 0;
        size_t first = 0;
        size_t second = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    struct FingerprintHash {
        size_t operator()(const Fingerprint& f) const { return f.first ^ (f.second * 31); }
    };
    struct Entry {
        State state = State::Pending;
        std::shared_ptr<const ScreenPicture> picture;
        quint64 ticket = 0;
        std::list<Fingerprint>::iterator use;  // its place in the recently used order
    };

    Fingerprint fingerprint(const std::string& text) const;
    QSize deviceBox() const;
    // Keeps a decoded picture under its text's fingerprint and gives it.
    std::shared_ptr<const ScreenPicture> store(const Fingerprint& key, ScreenPicture picture);
    void touch(Entry& entry);
    // Drops the least recently used pictures beyond the cache's bounds, never `keep` nor a
    // picture still being decoded.
    void evict(const Fingerprint& keep);

    std::unordered_map<Fingerprint, Entry, FingerprintHash> entries_;
    std::list<Fingerprint> recent_;  // most recently used first
    qsizetype bytes_ = 0;
    qsizetype immediateLimit_ = 256 * 1024;
    quint64 nextTicket_ = 1;
    int pending_ = 0;
    int decodeCount_ = 0;
    size_t seeds_[2];
    // Last, so that it is destroyed first: its destructor waits for the workers, which post
    // their results to this object.
    QThreadPool workers_;
};

}  // namespace kvarelo
