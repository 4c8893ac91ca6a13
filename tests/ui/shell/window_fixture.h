// A started window: shown, active, with the built-in example loaded, and fake dialogs in place of
// the platform's file choosers and question box.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "model/fake_hooks.h"
#include "ui/shell/main_window.h"
#include "ui/shell/status_overlay.h"

namespace kvarelo::testing {

class StartedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->setDialogs(&dialogs);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->startUp();
        // DESIGN's views, as the program has them once its first frame is on screen.
        window->designView();
    }
    void TearDown() override { window.reset(); }

    EditorState& state() { return window->state(); }

    // The window's button with this visible text.
    QAbstractButton* button(const QString& text) const {
        for (auto* b : window->findChildren<QAbstractButton*>())
            if (b->text() == text) return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    // Presses the window's button with this visible text, as the user would.
    void click(const QString& text) const {
        if (QAbstractButton* b = button(text)) QTest::mouseClick(b, Qt::LeftButton);
    }

    // Runs the events due now, such as the links drawn on the next frame.
    static void settle() { QTest::qWait(0); }

    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

}  // namespace kvarelo::testing
