#include "ui/build/board/board_shared_pictures.h"

#include <QHash>
#include <QPainter>

#include "ui/build/board/board_picture.h"

namespace kvarelo::board {
namespace {

struct Key {
    SharedLook look;
    double scale = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

size_t qHash(const Key& k, size_t seed = 0) {
    return qHashMulti(seed, k.look.text, k.look.look, k.look.box.x(), k.look.box.y(),
                      k.look.box.width(), k.look.box.height(), k.scale);
}

// A board of many card heights and labels, zoomed through many scales, keeps a few hundred
// small pictures at most; beyond that those of other scales than the newest go first.
constexpr qsizetype kMostKept = 512;

QHash<Key, Picture>& kept() {
    static QHash<Key, Picture> pictures;
    return pictures;
}

bool shared = true;

}  // namespace

bool drawShared(QPainter* p, QPointF origin, const SharedLook& look,
                const std::function<void(QPainter*)>& paint) {
    const double scale = shared ? pictureScale(*p) : 0;
    if (scale == 0) return false;
    QHash<Key, Picture>& pictures = kept();
    Key key{look, scale};
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        if (pictures.size() >= kMostKept) {
            pictures.removeIf([&](const auto& kept) { return kept.key().scale != scale; });
            if (pictures.size() >= kMostKept) pictures.clear();
        }
        found = pictures.insert(std::move(key), pictureOf(look.box, scale, paint));
    }
    layPicture(p, origin, *found, scale);
    return true;
}

void forgetShared() { kept().clear(); }

void setSharing(bool share) {
    shared = share;
    forgetShared();
}

bool sharing() { return shared; }

}  // namespace kvarelo::board
