/*
 * Asks the user for a file or for a yes or no, in Serbian, through modal Qt dialogs that block the
 * caller until they are answered. The file questions differ in mode, filters and proposed path,
 * and all run through chooseFile, which sets up one dialog, runs it and turns a cancel into
 * nullopt. The icon provider is the one object shared between calls. No file is read or written
 * here: the caller gets a path and does the rest.
 */
#include "ui/shell/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "ui/looks/screen_image.h"

namespace kvarelo {
namespace {

const char* kJsonFilter = "JSON (*.json)";

// The kind of each file in the file chooser's "Vrsta" column. Qt takes it from the system's
// file type names, which have no Serbian in Latin script.
class FileKinds : public QFileIconProvider {
public:
    // The root is tested first because it is a directory too and would otherwise be called
    // "Fascikla". The suffix is what follows the last dot, so "plan.tar.gz" is shown as "GZ
    // datoteka".
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("Disk");
        if (info.isDir()) return QStringLiteral("Fascikla");
        const QString suffix = info.suffix();
        if (suffix.isEmpty()) return QStringLiteral("Datoteka");
        return QStringLiteral("%1 datoteka").arg(suffix.toUpper());
    }
};

// The dialog does not own its icon provider, so this one must outlive every dialog; it is made at
// the first call.
QFileIconProvider& fileKinds() {
    static FileKinds kinds;
    return kinds;
}

// A file chooser drawn by Qt rather than by the platform, so that it speaks Serbian on every
// system (the platform's own speaks the system's language); a fresh one every time, so that
// choosing the same file again reads it again.
std::optional<std::string> chooseFile(QWidget* parent, QFileDialog::AcceptMode mode,
                                      const QStringList& filters, const QString& proposed) {
    QFileDialog dialog(parent);
    // Set before the other properties, since it decides which dialog they apply to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&fileKinds());
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists, while saving must accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog.setWindowTitle(mode == QFileDialog::AcceptOpen ? QStringLiteral("Otvori")
                                                          : QStringLiteral("Sačuvaj kao"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Traži u:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Ime datoteke:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Vrsta datoteka:"));
    dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptOpen
                                                 ? QStringLiteral("Otvori")
                                                 : QStringLiteral("Sačuvaj"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Otkaži"));
    dialog.setNameFilters(filters);
    // A proposed "/docs/plan.json" opens the folder "/docs" with "plan.json" as the name. The open
    // dialogs pass nothing and start in Qt's own choice of folder.
    if (!proposed.isEmpty()) {
        dialog.setDirectory(QFileInfo(proposed).absolutePath());
        dialog.selectFile(QFileInfo(proposed).fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    // The path leaves as UTF-8, so it must be read back as UTF-8 and not in the system's local
    // encoding.
    return chosen.front().toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::chooseJsonToOpen() {
    return chooseFile(parent_, QFileDialog::AcceptOpen,
                      {QString::fromUtf8(kJsonFilter), QStringLiteral("Sve datoteke (*)")}, {});
}

std::optional<std::string> QtDialogs::chooseSaveLocation(const std::string& suggestedName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    // An absolute suggestedName is returned unchanged by filePath, and the folder is then ignored.
    const QString proposed = QDir(folder).filePath(QString::fromStdString(suggestedName));
    return chooseFile(parent_, QFileDialog::AcceptSave, {QString::fromUtf8(kJsonFilter)},
                      proposed);
}

bool QtDialogs::confirm(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kvarelo"),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    // Without this, a question containing markup could be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    // Enter answers No unless the user moves to Yes, and closing the box counts as No too.
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Da"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::chooseImageFile() {
    // The second filter lets any file through, so the caller cannot rely on the ending of the path
    // it gets.
    return chooseFile(parent_, QFileDialog::AcceptOpen,
                      {imageFileFilter(), QStringLiteral("Sve datoteke (*)")}, {});
}

}  // namespace kvarelo
