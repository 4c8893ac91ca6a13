// The baseline for the start-up measurement: an empty Qt window of the program's size, white so
// that the measuring script can see its first frame.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(1500, 900);
    window.show();
    return app.exec();
}
