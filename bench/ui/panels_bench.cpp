// The BUILD side panels with a large document (2,000 blocks, 3,000 links, 100 conclusion rules
// of five conditions each): a keystroke in the block editor's text, and the full redraw with the
// conclusion rule tab open; both in the whole window and for the panels alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "model/document_generator.h"
#include "model/editing.h"
#include "model/null_hooks.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/build/panels/decision_rules_panel.h"
#include "ui/build/panels/flow_links_panel.h"
#include "ui/shell/main_window.h"
#include "ui/window_input.h"

namespace kvarelo {
namespace {

EditorState largeDocument() {
    EditorState s = bench::generateDocument({.blocks = 2000,
                                             .links = 3000,
                                             .decisionRules = 100,
                                             .designsWithImage = 0,
                                             .imageBytes = 0});
    s.selectedNodeId = "n0";
    // A rule half composed: three rows, one of them with a list of offered answers.
    s.decisionDraft.conditions = {
        {"n0", "eq", "Odgovor 1", Json()}, {"n5", "gt", "3", Json()}, {"", "eq", "", Json()}};
    return s;
}

// One window holding the large document, shown, with every redraw done.
MainWindow& largeWindow() {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        w->show();
        w->startUp();
        w->state() = largeDocument();
        w->render();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

// A letter typed and taken back, in turns: each is one keystroke with its whole redraw (the
// cards, both block lists, the link list, the start questions, then the links and the paint of
// the next frame).
void BM_TextKeystrokeInWindow(benchmark::State& st) {
    MainWindow& window = largeWindow();
    window.setRulesTab(RulesTab::Flow);
    QPlainTextEdit* area = bench::child<BlockEditorPanel>(window).textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : st) {
        if (typed)
            bench::key(area, Qt::Key_Backspace, QString());
        else
            bench::key(area, Qt::Key_X, QStringLiteral("x"));
        typed = !typed;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TextKeystrokeInWindow)->Unit(benchmark::kMillisecond);

void BM_FullRenderDecisionTabInWindow(benchmark::State& st) {
    MainWindow& window = largeWindow();
    window.setRulesTab(RulesTab::Decision);
    QApplication::processEvents();
    for (auto _ : st) {
        window.render();
        QApplication::processEvents();
    }
    window.setRulesTab(RulesTab::Flow);
}
BENCHMARK(BM_FullRenderDecisionTabInWindow)->Unit(benchmark::kMillisecond);

// The panels alone, in a frame of their own, with the window's redraws left out.
struct Panels {
    EditorState state = largeDocument();
    bench::NullHooks hooks;
    QWidget frame;
    FlowLinksPanel* flow = new FlowLinksPanel(state, hooks, &frame);
    DecisionRulesPanel* decision = new DecisionRulesPanel(state, hooks, &frame);
    Panels() {
        flow->setGeometry(0, 0, 294, 800);
        decision->setGeometry(0, 0, 294, 800);
        frame.resize(294, 800);
        frame.show();
        flow->renderSelects();
        flow->renderRules();
        decision->renderDecisionBuilder();
        decision->renderDecisionRules();
        QApplication::processEvents();
    }
};

// What the flow links tab does at a keystroke: both block lists and the link list.
void BM_FlowPanelAfterTextEdit(benchmark::State& st) {
    Panels p;
    std::string& text = p.state.nodes[0].text;
    const std::string original = text;
    bool typed = false;
    for (auto _ : st) {
        text = typed ? original : original + "x";
        typed = !typed;
        p.flow->renderSelects();
        p.flow->renderRules();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FlowPanelAfterTextEdit)->Unit(benchmark::kMillisecond);

// A link deleted and put back: every card after it is renumbered.
void BM_FlowPanelLinkDeleted(benchmark::State& st) {
    Panels p;
    const FlowRule first = p.state.rules.front();
    bool removed = false;
    for (auto _ : st) {
        if (removed)
            p.state.rules.insert(p.state.rules.begin(), first);
        else
            p.state.rules.erase(p.state.rules.begin());
        removed = !removed;
        p.flow->renderSelects();
        p.flow->renderRules();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FlowPanelLinkDeleted)->Unit(benchmark::kMillisecond);

// What the conclusion rule tab does at a full redraw.
void BM_DecisionPanelRender(benchmark::State& st) {
    Panels p;
    p.flow->hide();
    for (auto _ : st) {
        p.decision->renderDecisionBuilder();
        p.decision->renderDecisionRules();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DecisionPanelRender)->Unit(benchmark::kMillisecond);

// The block editor rebuilt for a question with three offered answers.
void BM_BlockEditorRender(benchmark::State& st) {
    EditorState state = largeDocument();
    bench::NullHooks hooks;
    struct NoShell : Shell {
        void setMode(Mode) override {}
        void setRulesTab(RulesTab) override {}
    } shell;
    BlockEditorPanel panel(state, hooks, shell);
    panel.resize(274, 700);
    panel.show();
    for (auto _ : st) {
        panel.renderEditor();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BlockEditorRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
