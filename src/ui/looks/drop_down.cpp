#include "ui/looks/drop_down.h"

#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>

namespace kvarelo::looks {
namespace {

QPixmap readPng(const QString& path, qreal ratio) {
    // The format is known, so no plugin is asked about it.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The chevron at its two pixel densities, read once and kept for the program's life.
const QIcon& chevron() {
    static const QIcon* icon = [] {
        auto* i = new QIcon;
        i->addPixmap(readPng(QStringLiteral(":/looks/chevron-down.png"), 1));
        i->addPixmap(readPng(QStringLiteral(":/looks/chevron-down@2x.png"), 2));
        return i;
    }();
    return *icon;
}

}  // namespace

void DropDown::paintEvent(QPaintEvent* e) {
    QComboBox::paintEvent(e);
    // Where the style sheet's arrow box lies: centred in the drop-down button.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect button =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QRect box = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                          QSize(kChevronWidth, kChevronHeight), button);
    QPainter painter(this);
    chevron().paint(&painter, box, Qt::AlignCenter);
}

}  // namespace kvarelo::looks
