/*
 * Holds the one counter that every board item shares; callers compare two readings of it for
 * equality.
 */
#include "ui/build/board/board_changes.h"

namespace kvarelo::board {
namespace {

quint64 count = 0;

}  // namespace

quint64 changeCount() { return count; }

void countChange() { ++count; }

// Qt sends the position and transform notices only to items with ItemSendsGeometryChanges set;
// other items' moves go uncounted here.
void countChange(QGraphicsItem::GraphicsItemChange change) {
    switch (change) {
        case QGraphicsItem::ItemPositionHasChanged:
        case QGraphicsItem::ItemTransformHasChanged:
        case QGraphicsItem::ItemVisibleHasChanged:
        case QGraphicsItem::ItemOpacityHasChanged:
        case QGraphicsItem::ItemZValueHasChanged:
        case QGraphicsItem::ItemSceneHasChanged:
        case QGraphicsItem::ItemParentHasChanged:
        case QGraphicsItem::ItemChildAddedChange:
        case QGraphicsItem::ItemChildRemovedChange:
            ++count;
            break;
        default:
            break;
    }
}

}  // namespace kvarelo::board
