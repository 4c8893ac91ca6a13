#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <optional>
#include <ostream>
#include <type_traits>

#include "model/queries.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/build/panels/decision_rules_panel.h"
#include "ui/build/panels/flow_links_panel.h"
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

// The side panels in the window show their own looks from the window's sheet, and take no sheet
// of their own: each of their controls is polished once, with the window.
TEST_F(StartUp, TheSidePanelsShowTheirLooksFromTheWindowsSheet) {
    click(QString::fromUtf8("Zaključna pravila"));
    settle();
    const auto ownSheetOf = [&](auto* kind) -> std::optional<QString> {
        using Panel = std::remove_pointer_t<decltype(kind)>;
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (dynamic_cast<const Panel*>(w)) return w->styleSheet();
        return std::nullopt;
    };
    EXPECT_EQ(ownSheetOf(static_cast<BlockEditorPanel*>(nullptr)), QString());
    EXPECT_EQ(ownSheetOf(static_cast<FlowLinksPanel*>(nullptr)), QString());
    EXPECT_EQ(ownSheetOf(static_cast<DecisionRulesPanel*>(nullptr)), QString());
    // Two of the panels' own looks: a check box of the block editor in its size and weight, and
    // the blue of the button beside a new answer.
    auto* required = window->findChild<QWidget*>(QStringLiteral("requiredCheck"));
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->font().pixelSize(), 12);
    EXPECT_EQ(required->font().weight(), QFont::DemiBold);
    auto* add = window->findChild<QWidget*>(QStringLiteral("addAnswer"));
    ASSERT_NE(add, nullptr);
    const QImage picture = add->grab().toImage();
    EXPECT_EQ(picture.pixelColor(4, picture.height() / 2), QColor(0x42, 0x63, 0xeb));
}

TEST_F(StartUp, ShowAllGivesTheStartUpFitAgain) {
    // Start-up fits the board while it still shows the scroll bars of 100 %; pressing
    // "Prikaži sve" on the same board in the same view fits it exactly as start-up did,
    // whatever the board showed before the press.
    const double fitted = state().zoom;
    const ScrollOffsets offsets = window->board().scrollOffsets();
    const struct {
        const char* before;
        const char* button;  // pressed this many times first
        int times;
    } cases[] = {{"nothing", "Prikaži sve", 0},
                 {"zoomed in", "＋", 3},
                 {"zoomed out", "−", 4},
                 {"at 100 %", "100%", 1}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.times; ++i) click(QString::fromUtf8(c.button));
        settle();
        click(QStringLiteral("Prikaži sve"));
        settle();
        EXPECT_EQ(state().zoom, fitted) << c.before;
        EXPECT_EQ(window->board().scrollOffsets().left, offsets.left) << c.before;
        EXPECT_EQ(window->board().scrollOffsets().top, offsets.top) << c.before;
    }
}

// Where every shown widget of the window stands, and what the board holds.
struct Frame {
    std::map<const QWidget*, QRect> places;
    size_t cards = 0;
    size_t links = 0;
    double zoom = 0;
    bool operator==(const Frame&) const = default;
};

Frame frameOf(MainWindow& window) {
    Frame f;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible()) f.places[w] = QRect(w->mapTo(&window, QPoint()), w->size());
    f.cards = window.board().items().cardCount();
    f.links = window.board().items().linkCount();
    f.zoom = window.state().zoom;
    return f;
}

// Notes the window as it is when its first frame is painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(MainWindow& window) : window_(window) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    std::optional<Frame> first;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !first && watched->isWidgetType() &&
            (watched == &window_ || window_.isAncestorOf(static_cast<QWidget*>(watched))))
            first = frameOf(window_);
        return false;
    }

private:
    MainWindow& window_;
};

TEST(StartUpFirstFrame, IsTheFinishedFrame) {
    // Started as the program starts itself: shown, then the example loaded.
    MainWindow window;
    FirstPaint paint(window);
    window.show();
    window.startUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    ASSERT_TRUE(paint.first.has_value());
    // Nothing moved, and nothing was added to the board, after the first frame.
    const Frame settled = frameOf(window);
    EXPECT_EQ(paint.first->cards, 25u);
    EXPECT_EQ(paint.first->links, 24u);
    EXPECT_EQ(paint.first->zoom, settled.zoom);
    EXPECT_EQ(paint.first->cards, settled.cards);
    EXPECT_EQ(paint.first->links, settled.links);
    for (const auto& [widget, place] : settled.places) {
        const auto then = paint.first->places.find(widget);
        ASSERT_NE(then, paint.first->places.end())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        EXPECT_EQ(then->second, place)
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

// The program run as a separate process with no display.
struct FailingPlatform {
    const char* platform;
    const char* reason;  // part of the platform's own words    // Test listings name the case, not
                         // its bytes.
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
