#include <QApplication>
#include <QTimer>

#include "ui/shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvarelo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    kvarelo::MainWindow window;
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.startUp(); });
    return app.exec();
}
