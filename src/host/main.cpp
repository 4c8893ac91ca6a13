// The program: one window with the whole user interface in it, running until it is closed.
#include <QApplication>
#include <exception>
#include <memory>

#include "host/application.h"
#include "host/font_config_reading.h"
#include "host/font_list_reading.h"
#include "host/startup_guard.h"
#include "host/window_picture_warming.h"
#include "ui/looks/looks.h"
#include "ui/looks/program_style.h"
#include "ui/shell/main_window.h"

int main(int argc, char** argv) {
    using namespace kvarelo::host;
    describeApplication();

    // The program takes no command-line arguments: the toolkit gets only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};

    std::unique_ptr<QApplication> app;
    std::unique_ptr<kvarelo::MainWindow> window;
    std::unique_ptr<WindowPictureWarming> warming;
    {
        StartUpGuard guard;
        try {
            // Read while the application connects to the display; the window's texts wait for it.
            FontConfigReading fonts;
            app = std::make_unique<QApplication>(qtArgc, qtArgv);
            fonts.wait();
            kvarelo::looks::useProgramStyle();
            kvarelo::looks::useProgramFont();
            FontListReading fontList(QApplication::font());
            window = std::make_unique<kvarelo::MainWindow>();
            // The icon is read once the first frame is out: a window manager takes it whenever
            // it comes.
            window->afterFirstFrame([&warming] {
                warming.reset();
                setApplicationIcon();
            });
            window->show();
            window->raise();
            window->activateWindow();
            // The window's picture is made ready on another core while the example loads.
            warming = std::make_unique<WindowPictureWarming>(*window);
        } catch (const std::exception& e) {
            failStartUp(QString::fromLocal8Bit(e.what()));
        }
    }
    // Showing the window lays out its content at once; the first frame is painted only once the
    // event loop runs, by when the example is loaded into it and everything is in place.
    window->startUp();
    const int status = app->exec();
    window.reset();
    return status;
}
