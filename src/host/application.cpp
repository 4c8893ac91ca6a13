#include "host/application.h"

#include <QApplication>
#include <QIcon>

namespace kvarelo::host {

void describeApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kProductName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

void setApplicationIcon() {
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kIconResource)));
}

}  // namespace kvarelo::host
