/*
 * Loads Qt's Serbian texts from the program's resources and installs them for the application.
 */
#include "ui/shell/translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace kvarelo {

const QTranslator* installSerbianTranslations() {
    // Stays null after a failed load, so a later call tries again.
    static QPointer<QTranslator> installed;
    if (installed || !qApp) return installed;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral(":/translations/qt_sr.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return translator;
}

}  // namespace kvarelo
