#include "ui/shell/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "ui/looks/screen_image.h"

namespace kvarelo {
namespace {

const char* kJsonFilter = "JSON (*.json);;";

}  // namespace

std::optional<std::string> QtDialogs::chooseJsonToOpen() {
    // A fresh dialog every time, so choosing the same file again reads it again.
    const QString path = QFileDialog::getOpenFileName(parent_, QString(), QString(),
                                                      QString::fromUtf8(kJsonFilter) + "* (*)");
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogs::chooseSaveLocation(const std::string& suggestedName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(QString::fromStdString(suggestedName));
    const QString path =
        QFileDialog::getSaveFileName(parent_, QString(), proposed, QString::fromUtf8(kJsonFilter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

bool QtDialogs::confirm(const std::string& question) {
    const auto answer = QMessageBox::question(parent_, QStringLiteral("Kvarelo"),
                                              QString::fromStdString(question),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::chooseImageFile() {
    const QString path = QFileDialog::getOpenFileName(
        parent_, QString(), QString(),
        imageFileFilter() + QStringLiteral(";;* (*)"));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace kvarelo
