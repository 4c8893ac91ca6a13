#include "ui/build/board/board_shared_pictures.h"

#include <QHash>
#include <QPainter>

#include "ui/build/board/board_picture.h"

namespace kvarelo::board {

size_t qHash(const SharedLook& look, size_t seed) {
    return qHashMulti(seed, look.text, look.look, look.box.x(), look.box.y(), look.box.width(),
                      look.box.height());
}

namespace {

struct Key {
    SharedLook look;
    double scale = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.look, k.scale); }

// A board of many card heights and labels, zoomed through many scales, keeps a few hundred
// small pictures at most; beyond that those of other scales than the frame's go.
constexpr qsizetype kMostKept = 512;

// How far a zoom may take a picture from its own scale before one is made at the zoom's.
constexpr double kShrinkLimit = 0.8;
constexpr double kStretchLimit = 1.25;

QHash<Key, Picture>& kept() {
    static QHash<Key, Picture> pictures;
    return pictures;
}

// The scale of each look's newest picture.
QHash<SharedLook, double>& newestScales() {
    static QHash<SharedLook, double> scales;
    return scales;
}

bool shared = true;

}  // namespace

bool drawShared(QPainter* p, QPointF origin, const SharedLook& look, bool stretch,
                const std::function<void(QPainter*)>& paint) {
    const double scale = shared ? pictureScale(*p) : 0;
    if (scale == 0) return false;
    QHash<Key, Picture>& pictures = kept();
    Key key{look, scale};
    auto found = pictures.find(key);
    if (found == pictures.end() && stretch) {
        // A zoom under way: the look's newest picture is stretched while the zoom stays near
        // its scale, rather than a picture made at every step.
        const auto newest = newestScales().constFind(look);
        if (newest != newestScales().cend()) {
            const double ratio = scale / *newest;
            const auto kept = pictures.constFind(Key{look, *newest});
            if (kept != pictures.cend() && ratio <= kStretchLimit && ratio >= kShrinkLimit) {
                layPicture(p, origin, *kept, *newest);
                return true;
            }
        }
    }
    if (found == pictures.end()) {
        if (pictures.size() >= kMostKept) {
            pictures.removeIf([&](const auto& kept) { return kept.key().scale != scale; });
            newestScales().removeIf([&](const auto& newest) { return newest.value() != scale; });
            // As many looks in view at once: the rest are drawn their own way rather than
            // pictures being made and dropped at every frame.
            if (pictures.size() >= kMostKept) return false;
        }
        found = pictures.insert(std::move(key), pictureOf(look.box, scale, paint));
        newestScales().insert(look, scale);
    }
    layPicture(p, origin, *found, scale);
    return true;
}

void forgetShared() {
    kept().clear();
    newestScales().clear();
}

void setSharing(bool share) {
    shared = share;
    forgetShared();
}

}  // namespace kvarelo::board
