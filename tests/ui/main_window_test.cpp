/*
 * Starts the main window on its example document and checks what it then shows; its main function
 * sets up Qt before the tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

TEST(MainWindow, StartUpLoadsTheExample) {
    MainWindow w;
    w.show();
    w.startUp();
    EXPECT_EQ(w.windowTitle(), "Kvarelo");
    EXPECT_EQ(w.state().nodes.size(), 25u);
    EXPECT_EQ(w.state().selectedNodeId, "q_edu");
    EXPECT_EQ(w.statusText(),
              QString::fromUtf8("Primer učitan: 25 blokova · 24 veza · 2 zaključnih pravila."));
}

}  // namespace
}  // namespace kvarelo

int main(int argc, char** argv) {
    // Widget tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the platform variable while it is built, and has to exist before the first widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
