// A started window with the built-in example, and ways to reach the three side panels of BUILD
// and to use them as the user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <memory>

#include "model/fake_hooks.h"
#include "model/queries.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/build/panels/decision_rules_panel.h"
#include "ui/build/panels/flow_links_panel.h"
#include "ui/shell/main_window.h"
#include "ui/shell/status_overlay.h"
#include "ui/shell/window_fixture.h"

namespace kvarelo::testing {

class PanelsWindow : public StartedWindow {
protected:
    // The one widget of this class in the window.
    template <typename T>
    T& find() const {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<T*>(w)) return *found;
        throw std::runtime_error("no such panel");
    }
    BlockEditorPanel& editor() const { return find<BlockEditorPanel>(); }
    FlowLinksPanel& flow() const { return find<FlowLinksPanel>(); }
    // Made when its tab is first opened; reaching it here makes it without opening the tab.
    DecisionRulesPanel& decision() const { return window->decisionRules(); }

    // Selects a block as a click on its card does, with the full redraw, and lets the panels
    // lay themselves out.
    void select(const std::string& id) {
        state().selectedNodeId = id;
        window->render();
        settle();
    }

    // The latest status message.
    std::string status() const { return window->status().message().toStdString(); }

    // Chooses an entry of a drop-down as the user does, so that it reports the choice.
    static void choose(QComboBox* list, int row) {
        list->setCurrentIndex(row);
        emit list->activated(row);
    }
    static void choose(QComboBox* list, const QString& text) {
        const int row = list->findText(text);
        ASSERT_GE(row, 0) << "no entry " << text.toStdString();
        choose(list, row);
    }

    // Runs what is due now: links on the next frame, deferred deletions.
    static void settle() {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace kvarelo::testing
