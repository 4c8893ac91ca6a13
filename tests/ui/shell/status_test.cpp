/*
 * Checks the window's short messages: a new one replaces the old and starts its own display time,
 * it lies over the view in three modes, and long text is shortened on screen only. The timing test
 * runs in real time against one clock started before the first message, so its checks leave slack.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "ui/design/design_view.h"
#include "ui/shell/status_overlay.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

using StatusMessage = StartedWindow;

// Waits until this many milliseconds have passed on the clock.
void waitUntil(const QElapsedTimer& clock, int ms) {
    // The target counts from the clock's start, so delays do not add up: at 1040 ms a target of
    // 1900 waits 860, and a target already past returns at once.
    const qint64 left = ms - clock.elapsed();
    if (left > 0) QTest::qWait(int(left));
}

TEST_F(StatusMessage, ALaterMessageReplacesTheFirstAndStays1600MsFromItsOwnCall) {
    StatusOverlay& status = window->status();
    QElapsedTimer clock;
    clock.start();
    window->showStatus("Prva poruka");
    waitUntil(clock, 1000);
    window->showStatus("Druga poruka");
    const qint64 second = clock.elapsed();
    EXPECT_EQ(status.message(), "Druga poruka");
    EXPECT_EQ(status.text(), "Druga poruka");
    EXPECT_GT(status.millisecondsUntilHide(), 1500);

    // Past the first message's end (1600 ms), well before the second's.
    waitUntil(clock, 1900);
    // Normally about 900 ms have passed since the second message. After a long stall it could
    // rightly be gone, so the test stops here.
    ASSERT_LT(clock.elapsed() - second, 1500) << "the machine was too slow to tell";
    EXPECT_TRUE(status.isShowing());
    EXPECT_TRUE(status.isVisible());

    // 1600 ms after the second message, then its fade-out.
    waitUntil(clock, int(second) + StatusOverlay::kShownMillis + StatusOverlay::kFadeMillis + 250);
    EXPECT_FALSE(status.isShowing());
    EXPECT_FALSE(status.isVisible());
}

TEST_F(StatusMessage, ShowsOverEveryModesViewAndLetsThePointerThrough) {
    for (Mode mode : {Mode::Design, Mode::Run, Mode::Build}) {
        window->setMode(mode);
        window->showStatus("Sačuvano.");
        StatusOverlay& status = window->status();
        ASSERT_TRUE(status.isVisible());
        QWidget* area = status.parentWidget();
        // The last child is drawn over every other one.
        EXPECT_EQ(area->children().last(), &status);
        EXPECT_TRUE(status.testAttribute(Qt::WA_TransparentForMouseEvents));
        const QRect r = status.geometry();
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in an area 100
        // high, a bottom of 85 leaves 14.
        EXPECT_EQ(area->height() - r.bottom() - 1, 14);
        EXPECT_NEAR(r.center().x(), area->width() / 2, 1);
    }
}

TEST_F(StatusMessage, AMessageTooLongForTheWorkspaceStaysOnOneLine) {
    const QString longText = QString(QStringLiteral("Veoma duga poruka ")).repeated(30);
    window->showStatus(longText.toStdString());
    StatusOverlay& status = window->status();
    EXPECT_EQ(status.message(), longText);
    EXPECT_LE(status.width(), status.parentWidget()->width() - 28);
    EXPECT_TRUE(status.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(status.accessibleName(), longText);
}

}  // namespace
}  // namespace kvarelo::testing
