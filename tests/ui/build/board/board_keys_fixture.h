// The started window driven from the keyboard alone: keys pressed on the window as the keyboard
// delivers them (to whichever control has the focus), Tab until the board has the focus, and a
// small document with a cycle and two dangling links to walk.
#pragma once

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "model/editing_fixture.h"
#include "model/queries.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_keyboard.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/shell/window_fixture.h"

namespace kvarelo::testing {

class KeyboardWindow : public StartedWindow {
protected:
    BoardView& board() const { return window->board(); }

    // One key pressed and released on the window, then the events it left for later.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window->windowHandle(), k, mods);
        settle();
    }

    // Tab, as often as it takes, until the board has the focus.
    void tabToBoard() {
        for (int i = 0; i < 80 && QApplication::focusWidget() != &board(); ++i) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &board());
    }

    // The text the block editor shows.
    QString editorText() const {
        const auto panels = window->findChildren<BlockEditorPanel*>();
        return panels.isEmpty() ? QString() : panels.front()->textArea()->toPlainText();
    }

    // The cards that carry the selection mark.
    std::vector<std::string> markedCards() const {
        std::vector<std::string> ids;
        for (const Node& n : window->state().nodes)
            if (const BoardCard* c = board().items().card(n.id); c && c->selected())
                ids.push_back(n.id);
        return ids;
    }

    // Questions q1 and q2, q1's offered answers a1 ("Da") and a2 ("Ne"), and the conclusion c1
    // ("Kraj"), laid out as
    //
    //     q1    a1    c1
    //           a2
    //     q2
    //
    // with q1's automatic links r1 and r2, a1 → q2 ("Nastavi", r3), the cycle back q2 → q1
    // (unnamed, r4), a1 → c1 ("Dalje", r7), and two links to and from a block that is not there
    // (r5, r6). The first question is selected.
    void showCycleDocument() {
        EditorState& s = state();
        Node q1 = makeQuestion("q1", "q1", 100, 100);
        q1.text = "Prvo pitanje";
        Node q2 = makeQuestion("q2", "q2", 100, 560);
        q2.text = "Drugo pitanje";
        Node c1 = makeConclusion("c1", 760, 100);
        c1.text = "Kraj";
        s.nodes = {q1, makeAnswer("a1", "q1", "Da", 430, 100),
                   makeAnswer("a2", "q1", "Ne", 430, 330), q2, c1};
        FlowRule cycle = makeLink("r4", "q2", "q1", false);
        cycle.label.clear();
        FlowRule onward = makeLink("r7", "a1", "c1", false);
        onward.label = "Dalje";
        s.rules = {makeLink("r1", "q1", "a1", true, "Da"),
                   makeLink("r2", "q1", "a2", true, "Ne"),
                   makeLink("r3", "a1", "q2", false),
                   cycle,
                   makeLink("r5", "a2", "ghost", false),
                   makeLink("r6", "ghost", "c1", false),
                   onward};
        s.decisionRules.clear();
        s.selectedNodeId = "q1";
        s.selectedRuleId.clear();
        window->render();
        board().setZoom(1, false);
        board().horizontalScrollBar()->setValue(0);
        board().verticalScrollBar()->setValue(0);
        settle();
    }
};

}  // namespace kvarelo::testing
