#include <ostream>
#include <gtest/gtest.h>

#include <QProcess>
#include <QScrollBar>

#include "model/queries.h"
#include "ui/build/board/board_view.h"
#include "ui/looks/segmented_switch.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/frame.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/rules_panel.h"
#include "ui/shell/status_overlay.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

using StartUp = StartedWindow;

TEST_F(StartUp, OpensBuildWithTheExampleLoadedAndItsFirstQuestionSelected) {
    EXPECT_EQ(window->windowTitle(), "Kvarelo");
    EXPECT_EQ(window->size(), QSize(1500, 900));
    EXPECT_EQ(window->minimumSize(), QSize(1050, 720));

    EXPECT_EQ(state().mode, Mode::Build);
    EXPECT_EQ(state().rulesTab, RulesTab::Flow);
    EXPECT_EQ(state().nodes.size(), 25u);
    EXPECT_EQ(state().selectedNodeId, "q_edu");
    EXPECT_EQ(window->leftPanel().modeSwitch()->current(), 0);
    EXPECT_EQ(window->rulesPanel().tabs()->current(), 0);
    EXPECT_TRUE(window->rulesPanel().isVisible());
    EXPECT_TRUE(window->toolbar().isVisible());
    EXPECT_TRUE(window->board().isVisible());

    EXPECT_EQ(window->toolbar().summary(),
              QString::fromUtf8("25 blokova · 24 veza · 2 zaključnih pravila"));
    EXPECT_FALSE(window->toolbar().deleteLink()->isVisible());
    EXPECT_EQ(window->status().message(),
              QString::fromUtf8("Primer učitan: 25 blokova · 24 veza · 2 zaključnih pravila."));
    EXPECT_TRUE(window->status().isShowing());
}

TEST_F(StartUp, FitsTheBoardToTheExample) {
    // The example spans more than the viewport at 100 %, so the fit zooms out and the label
    // follows.
    EXPECT_LT(state().zoom, 1.0);
    EXPECT_EQ(window->toolbar().zoomLabel(),
              QStringLiteral("%1%").arg(std::lround(state().zoom * 100)));
}

TEST_F(StartUp, FrameColumnsFillTheWindow) {
    // 310 px left panel, the workspace, the 330 px rules panel.
    EXPECT_EQ(window->leftPanel().geometry(), QRect(0, 0, 310, 900));
    EXPECT_EQ(window->rulesPanel().geometry(), QRect(1500 - 330, 0, 330, 900));
    EXPECT_EQ(window->board().parentWidget()->width(), 1500 - 310 - 330);
    EXPECT_EQ(window->toolbar().height(), 64);
}

// The program run as a separate process with no display.
struct FailingPlatform {
    const char* platform;
    const char* reason;  // part of the platform's own words    // Test listings name the case, not its bytes.
    friend void PrintTo(const FailingPlatform& c, std::ostream* os) { *os << c.platform; }
};

class StartUpFailure : public ::testing::TestWithParam<FailingPlatform> {};

TEST_P(StartUpFailure, ReportsTheReasonAndEndsWith101) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(GetParam().platform));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KVARELO_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 101);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("Greska pri pokretanju Kvarelo: ")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromLatin1(GetParam().reason))) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << "one line: " << err.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(NoDisplay, StartUpFailure,
                         ::testing::Values(FailingPlatform{"xcb", "could not connect to display"},
                                           FailingPlatform{"nonesuch", "\"nonesuch\""}));

TEST(StartUpWithDisplay, KeepsRunningUntilClosed) {
    // With a platform that works, the guard lets warnings through and the program stays up.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KVARELO_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_FALSE(program.waitForFinished(1500));
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(5000);
    EXPECT_FALSE(program.readAllStandardError().contains("Greska pri pokretanju"));
}

}  // namespace
}  // namespace kvarelo::testing
