// The one window of the program. It owns the editor's state, builds the frame with the views of
// the first screen in it and the others when first shown, and carries out the redraws, the mode
// switch, the rules tabs and the status message.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/looks/shell.h"
#include "ui/shell/qt_dialogs.h"

namespace kvarelo {

class BlockEditorPanel;
class BoardView;
class BuildSidebar;
class BuildToolbar;
class ConsultationView;
class DecisionRulesPanel;
class DesignSidebar;
class DesignView;
class FlowLinksPanel;
class FocusGlow;
class Frame;
class LeftPanel;
class RulesPanel;
class StatusOverlay;
class WindowKeys;
class Workspace;

class MainWindow : public QMainWindow, public EditorHooks, public Shell {
public:
    static constexpr int kWidth = 1500;
    static constexpr int kHeight = 900;
    static constexpr int kMinWidth = 1050;
    static constexpr int kMinHeight = 720;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorState& state() { return state_; }
    // The file choosers and the question before clearing; the platform's own by default.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }

    // Loads the built-in example into BUILD with the flow links tab, and finishes everything
    // the first frame shows. Call once the window is shown (its content then has its size, so
    // the board is fitted to the blocks in the viewport it has) and before it is first painted.
    void startUp();
    // Work that can wait until the first frame is on the screen, done a moment after it.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // Shell
    void setMode(Mode mode) override;
    void setRulesTab(RulesTab tab) override;

    // EditorHooks
    void render() override;
    void renderNodes() override;
    void renderAfterTextEdit() override;
    void renderEdges() override;
    void renderSelection() override;
    void showStatus(const std::string& text) override;
    void fitAll() override;
    void scrollBoardSmoothlyTo(double left, double top) override;

    // The pieces of the frame, for the views that join it and for tests.
    BoardView& board() const { return *board_; }
    BuildToolbar& toolbar() const { return *toolbar_; }
    BuildSidebar& buildSidebar() const { return *buildSidebar_; }
    LeftPanel& leftPanel() const { return *leftPanel_; }
    RulesPanel& rulesPanel() const { return *rulesPanel_; }
    StatusOverlay& status() const { return *status_; }
    Frame& frame() const { return *frame_; }
    // The views not on the first screen, made on first use: by their mode or tab, or here;
    // DESIGN's also once the first frame after startUp is painted.
    DesignSidebar& designSidebar();
    DesignView& designView();
    ConsultationView& runView();
    DecisionRulesPanel& decisionRules();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void connectControls();
    void ensureDesignViews();
    void ensureRunView();
    void ensureDecisionRules();
    void buildViewsAhead();
    void showDeleteLinkWithSelection();

    EditorState state_;
    QtDialogs qtDialogs_;
    Dialogs* dialogs_;

    BoardView* board_;
    BlockEditorPanel* blockEditor_;
    FlowLinksPanel* flowLinks_;
    DecisionRulesPanel* decisionRules_ = nullptr;
    ConsultationView* runView_ = nullptr;
    DesignSidebar* designSidebar_ = nullptr;
    DesignView* designView_ = nullptr;

    BuildToolbar* toolbar_;
    BuildSidebar* buildSidebar_;
    LeftPanel* leftPanel_;
    RulesPanel* rulesPanel_;
    Workspace* workspace_;
    StatusOverlay* status_;
    Frame* frame_;
    // Set by startUp until the first frame is painted; then DESIGN's views are made.
    bool viewsAheadAfterFirstFrame_ = false;
    std::function<void()> afterFirstFrame_;
};

}  // namespace kvarelo
