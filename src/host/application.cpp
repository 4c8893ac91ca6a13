#include "host/application.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace kvarelo::host {

void describeApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kProductName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

void setApplicationIcon() {
    // Read as the PNG it is: a reader left to guess the format would load every image format
    // plugin to ask each of them first, which costs start-up far more than the icon itself.
    QImageReader reader(QString::fromLatin1(kIconResource), "png");
    reader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
}

}  // namespace kvarelo::host
