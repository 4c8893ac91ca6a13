#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include "model/demo.h"
#include "model/document_file.h"
#include "model/editing.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "model/shown_text.h"
#include "ui/build/board/board_keyboard.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/build/panels/decision_rules_panel.h"
#include "ui/build/panels/flow_links_panel.h"
#include "ui/build/panels/panel_looks.h"
#include "ui/design/design_entry.h"
#include "ui/design/design_sidebar.h"
#include "ui/design/design_view.h"
#include "ui/looks/focus_glow.h"
#include "ui/looks/looks.h"
#include "ui/looks/segmented_switch.h"
#include "ui/run/run_view.h"
#include "ui/shell/accessibility.h"
#include "ui/shell/build_sidebar.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/frame.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/rules_panel.h"
#include "ui/shell/status_overlay.h"
#include "ui/shell/translations.h"
#include "ui/shell/wheel_policy.h"
#include "ui/shell/window_keys.h"
#include "ui/shell/workspace.h"

namespace kvarelo {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), qtDialogs_(this), dialogs_(&qtDialogs_) {
    // Application-wide, before the first control exists.
    installSerbianTranslations();
    installWheelPolicy();
    installAccessibility();
    setWindowTitle(QStringLiteral("Kvarelo"));
    setObjectName(QStringLiteral("main"));
    resize(kWidth, kHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    // The panels' looks too: the panels made in the window are polished once, with it.
    panels::applyWithPanelLooks(this);

    // The frame first, in the window and so in its style: what is made in it is measured once.
    frame_ = new Frame(this);
    setCentralWidget(frame_);

    // The views of the first screen, each reading the one state and calling back through this
    // window. The views of DESIGN, RUN and the conclusion rule editor are made the first time
    // they are shown (ensureDesignViews, ensureRunView, ensureDecisionRules), DESIGN's sooner:
    // just after the first frame (buildViewsAhead).
    board_ = new BoardView(state_, *this, *this);
    blockEditor_ = new BlockEditorPanel(state_, *this, *this);
    flowLinks_ = new FlowLinksPanel(state_, *this);

    // The columns around them, made in the frame.
    toolbar_ = new BuildToolbar();
    toolbar_->setZoomLabel(board_->zoomLabelText());
    buildSidebar_ = new BuildSidebar(blockEditor_);
    // In the order of the keyboard focus: the left panel, the workspace, the rules panel.
    leftPanel_ = new LeftPanel(buildSidebar_, frame_);
    workspace_ = new Workspace(toolbar_, board_, frame_);
    rulesPanel_ = new RulesPanel(flowLinks_, frame_);
    status_ = workspace_->status();
    frame_->hold(leftPanel_, workspace_, rulesPanel_);

    new WindowKeys(this, state_, *this);
    new FocusGlow(this);
    connectControls();

    // The frame as it starts, before the example arrives.
    leftPanel_->showMode(state_.mode);
    workspace_->showMode(state_.mode);
    frame_->setRulesShown(state_.mode == Mode::Build);
    rulesPanel_->showTab(state_.rulesTab);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls() {
    leftPanel_->modeSwitch()->onChosen([this](int i) { setMode(modeAt(i)); });
    rulesPanel_->tabs()->onChosen(
        [this](int i) { setRulesTab(i == 0 ? RulesTab::Flow : RulesTab::Decision); });

    const auto onClick = [this](QPushButton* b, auto action) {
        connect(b, &QPushButton::clicked, this, action);
    };
    onClick(buildSidebar_->newQuestion(), [this] { addNode(state_, *this, "question"); });
    onClick(buildSidebar_->newConclusion(), [this] { addNode(state_, *this, "answer"); });
    onClick(buildSidebar_->exportFile(), [this] { exportJson(state_, *this, *dialogs_); });
    onClick(buildSidebar_->importFile(), [this] { importJsonFile(state_, *this, *dialogs_); });
    onClick(buildSidebar_->clearAll(), [this] { clearDocument(state_, *this, *dialogs_); });

    onClick(toolbar_->loadExample(), [this] { loadDemo(state_, *this); });
    onClick(toolbar_->arrange(), [this] { board_->autoArrange(); });
    onClick(toolbar_->showAll(), [this] { board_->fitAll(); });
    onClick(toolbar_->deleteLink(), [this] { deleteSelectedEdge(state_, *this); });
    onClick(toolbar_->zoomOut(), [this] { board_->setZoom(state_.zoom - 0.1); });
    onClick(toolbar_->zoomIn(), [this] { board_->setZoom(state_.zoom + 0.1); });
    onClick(toolbar_->zoomReset(), [this] { board_->setZoom(1); });
    connect(board_, &BoardView::zoomChanged, this,
            [this] { toolbar_->setZoomLabel(board_->zoomLabelText()); });

    // A double-click on a screen's card and the block editor's design button open DESIGN.
    const auto openDesign = [this](const QString& id) {
        openDesignForNode(state_, *this, *this, id.toStdString(), &designView());
    };
    connect(board_, &BoardView::openDesignRequested, this, openDesign);
    connect(blockEditor_, &BlockEditorPanel::designRequested, this, openDesign);
}

DesignSidebar& MainWindow::designSidebar() {
    ensureDesignViews();
    return *designSidebar_;
}

DesignView& MainWindow::designView() {
    ensureDesignViews();
    return *designView_;
}

ConsultationView& MainWindow::runView() {
    ensureRunView();
    return *runView_;
}

DecisionRulesPanel& MainWindow::decisionRules() {
    ensureDecisionRules();
    return *decisionRules_;
}

void MainWindow::ensureDesignViews() {
    if (designView_) return;
    designSidebar_ = new DesignSidebar(state_, *this, *this);
    designView_ = new DesignView(state_, *this, *this, *designSidebar_);
    designSidebar_->useDialogs([this]() -> Dialogs& { return *dialogs_; });
    leftPanel_->placeDesignSidebar(designSidebar_);
    workspace_->placePage(Mode::Design, designView_);
}

void MainWindow::ensureRunView() {
    if (runView_) return;
    runView_ = new ConsultationView(state_, *this);
    workspace_->placePage(Mode::Run, runView_);
    // Drawn as every full redraw since start-up would have left it.
    runView_->renderStartQuestions();
}

void MainWindow::ensureDecisionRules() {
    if (decisionRules_) return;
    decisionRules_ = new DecisionRulesPanel(state_, *this);
    rulesPanel_->placeDecisionPanel(decisionRules_);
}

void MainWindow::startUp() {
    loadDemo(state_, *this);
    setMode(Mode::Build);
    setRulesTab(RulesTab::Flow);
    // The first frame shows the example whole: the layouts the redraw asked for, the scroll bars
    // the fit leaves, and the links that would wait for the next frame are all done before
    // anything is painted.
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    board_->renderEdges();
    viewsAheadAfterFirstFrame_ = true;
}

namespace {
constexpr int kViewsAheadDelayMs = 50;
}  // namespace

void MainWindow::paintEvent(QPaintEvent* e) {
    QMainWindow::paintEvent(e);
    if (!viewsAheadAfterFirstFrame_) return;
    viewsAheadAfterFirstFrame_ = false;
    // A moment after the rest of the first frame is painted: the frame goes out to the screen
    // once the event loop waits, which work due at once would put off.
    QTimer::singleShot(kViewsAheadDelayMs, this, [this] {
        if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
        buildViewsAhead();
    });
}

// DESIGN's views, made while the user looks at the first frame, so that the first switch to
// DESIGN finds them made. Hidden, they draw nothing: DESIGN is drawn as it is entered. (RUN's
// view waits for its first use: once made, it follows every redraw of the document.)
void MainWindow::buildViewsAhead() { ensureDesignViews(); }

void MainWindow::setMode(Mode mode) {
    // The keyboard focus on a control of DESIGN ("← Nazad na dijagram") is lost as DESIGN goes;
    // back in BUILD it goes to the board. It is let go before DESIGN is hidden, so that it does
    // not pass on to whatever control follows in the tab order (and to the board by the way).
    QWidget* focus = QApplication::focusWidget();
    const bool focusLeavesDesign =
        state_.mode == Mode::Design && mode == Mode::Build && focus && designView_ &&
        (designSidebar_->isAncestorOf(focus) || designView_->isAncestorOf(focus));
    if (focusLeavesDesign) focus->clearFocus();
    if (mode == Mode::Design) ensureDesignViews();
    if (mode == Mode::Run) ensureRunView();
    state_.mode = mode;
    leftPanel_->showMode(mode);
    workspace_->showMode(mode);
    frame_->setRulesShown(mode == Mode::Build);
    if (mode == Mode::Design) {
        designView_->renderDesign();
    } else if (mode == Mode::Run) {
        runView_->renderStartQuestions();
        // A consultation under way keeps its card exactly as last drawn.
        // Only no current block at all resets it: a current block of the empty id (a link that
        // led to "") is a missing block whose "Kraj" card stays.
        if (!state_.run.currentNodeId) runView_->resetRunCard();
    }
    if (focusLeavesDesign) board_->keyboard().takeFocusBack();
}

void MainWindow::setRulesTab(RulesTab tab) {
    if (tab == RulesTab::Decision) ensureDecisionRules();
    state_.rulesTab = tab;
    rulesPanel_->showTab(tab);
    // The flow tab is kept current by every full redraw; the rule editor is drawn on entry.
    if (tab == RulesTab::Decision) {
        decisionRules_->ensureDecisionDraft();
        decisionRules_->renderDecisionBuilder();
        decisionRules_->renderDecisionRules();
    }
}

void MainWindow::render() {
    ensureScreenDesign(state_);
    board_->renderNodes();
    flowLinks_->renderSelects();
    flowLinks_->renderRules();
    blockEditor_->renderEditor();
    if (runView_) runView_->renderStartQuestions();
    if (state_.mode == Mode::Design) designView().renderDesign();
    if (state_.rulesTab == RulesTab::Decision) {
        decisionRules().renderDecisionBuilder();
        decisionRules().renderDecisionRules();
    }
    // The links are measured from the cards, so they wait until the cards are laid out.
    board_->scheduleRenderEdges();
    toolbar_->setSummary(QStringLiteral("%1 blokova · %2 veza · %3 zaključnih pravila")
                             .arg(state_.nodes.size())
                             .arg(state_.rules.size())
                             .arg(state_.decisionRules.size()));
    showDeleteLinkWithSelection();
}

void MainWindow::renderNodes() { board_->renderNodes(); }

void MainWindow::renderAfterTextEdit() {
    board_->renderNodes();
    flowLinks_->renderSelects();
    flowLinks_->renderRules();
    if (runView_) runView_->renderStartQuestions();
    board_->scheduleRenderEdges();
}

void MainWindow::renderEdges() {
    board_->renderEdges();
    showDeleteLinkWithSelection();
}

void MainWindow::renderSelection() {
    // Of everything the full redraw draws, only the cards' marks and the block editor show the
    // selected block; the board is the only place a selection is made this way.
    if (state_.mode != Mode::Build) return render();
    board_->renderSelection();
    blockEditor_->renderEditor();
}

void MainWindow::showStatus(const std::string& text) {
    // A message naming a long text is cut long before the line's room is filled.
    status_->showMessage(QString::fromStdString(shownText(text)));
}

void MainWindow::fitAll() { board_->fitAll(); }

void MainWindow::scrollBoardSmoothlyTo(double left, double top) {
    board_->scrollSmoothlyTo(left, top);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    renderEdges();
}

void MainWindow::showDeleteLinkWithSelection() {
    toolbar_->setDeleteLinkShown(findRule(state_, state_.selectedRuleId) != nullptr);
}

}  // namespace kvarelo
