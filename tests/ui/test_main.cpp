// The one entry point of the view tests: a QApplication on the offscreen platform, so that no
// display is needed.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/looks/program_style.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvarelo::looks::useProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
