/*
 * Builds the DESIGN workspace as one scrolling page, an info box above the preview stage, and
 * redraws it from the editor state. renderDesign() is the full pass over sidebar and preview,
 * while renderDesignPreview() is the short one that works from the draft already in the state.
 * Either way the draft becomes a look for the stage and content for its card. State, hooks, shell
 * and sidebar are held by reference, so they must stay alive while the view is in use.
 */
#include "ui/design/design_view.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/queries.h"
#include "model/visual_style.h"
#include "ui/design/design_preview.h"
#include "ui/design/design_sidebar.h"
#include "ui/design/preview_stage.h"
#include "ui/looks/screen_layouts.h"
#include "ui/looks/screen_look.h"

namespace kvarelo {
namespace {

constexpr int kColumnWidth = 980;
constexpr int kPadding = 26;

const char* kSheet = R"QSS(
QScrollArea#designScroll, QWidget#designPage { background: #eef1f7; border: none; }
QLabel#designInfo {
    background: #f5f7ff; border: 1px solid #cfd7ff; border-radius: 12px; padding: 11px 13px;
    color: #35428b; font-size: 12px;
}
)QSS";

// A label of fixed text that remembers its heights: the column around the preview asks for them
// at every change of the preview, and laying out rich text anew each time is costly.
class FixedTextLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Asks QLabel only for a width not seen since the last clearing. This rests on text, margins
    // and wrapping staying as first set: a later setText() would leave old heights behind.
    int heightForWidth(int width) const override {
        const auto known = heights_.constFind(width);
        if (known != heights_.constEnd()) return *known;
        const int h = QLabel::heightForWidth(width);
        // Resizing a window brings many widths, so the cache is bounded. The check comes before
        // the insert: it holds at most 33 widths, and the 34th starts it afresh.
        if (heights_.size() > 32) heights_.clear();
        heights_.insert(width, h);
        return h;
    }

protected:
    void changeEvent(QEvent* e) override {
        // Font and style decide the line breaks, so heights measured under the old ones must go
        // before QLabel handles the change.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) heights_.clear();
        QLabel::changeEvent(e);
    }

private:
    mutable QHash<int, int> heights_;
};

QLabel* infoBox(QWidget* parent) {
    auto* info = new FixedTextLabel(parent);
    info->setObjectName(QStringLiteral("designInfo"));
    info->setWordWrap(true);
    // The program's own words, with one bold phrase; no document text is shown here.
    info->setTextFormat(Qt::RichText);
    info->setText(QStringLiteral(
        "<div style=\"line-height:150%\"><b style=\"color:#263579\">DESIGN je samo vizuelni "
        "sloj.</b> U DESIGN se ulazi dvoklikom na pitanje ili zaključak u BUILD dijagramu. "
        "Ponuđeni odgovori se uređuju kroz dizajn svog pitanja; RUN i dalje prati originalne "
        "veze i zaključna pravila.</div>"));
    // The same words without markup, for screen readers. It is a separate copy: a change to the
    // text above belongs here too.
    info->setAccessibleName(QStringLiteral(
        "DESIGN je samo vizuelni sloj. U DESIGN se ulazi dvoklikom na pitanje ili zaključak u "
        "BUILD dijagramu. Ponuđeni odgovori se uređuju kroz dizajn svog pitanja; RUN i dalje "
        "prati originalne veze i zaključna pravila."));
    return info;
}

}  // namespace

DesignView::DesignView(EditorState& state, EditorHooks& ui, Shell& shell, DesignSidebar& sidebar,
                       QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui), shell_(shell), sidebar_(sidebar) {
    setAccessibleName(QStringLiteral("DESIGN"));
    setStyleSheet(QString::fromUtf8(kSheet));
    sidebar_.attach(*this);

    // Has no parent yet; setWidget() below hands it to the scroll area, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("designPage"));
    auto* column = new QWidget(page);
    auto* centred = new CentredColumn(page, kColumnWidth, kPadding);
    centred->addWidget(column);

    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(infoBox(column));
    columnLayout->addSpacing(14);
    stage_ = new PreviewStage(column);
    columnLayout->addWidget(stage_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("designScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    showEmptyPreview();
}

ScreenCard& DesignView::card() const { return stage_->card(); }

void DesignView::renderDesign() {
    sidebar_.renderSummary();
    // The draft first: it brings the designs in line with the blocks, which may move the open
    // screen.
    ScreenDesign* draft = currentScreenDesign(state_);
    const Node* screen = currentDesignNode(state_);
    if (!screen || !draft) {
        // The other controls keep what they showed, the stage and card their colours, and the
        // save-state box its text.
        sidebar_.renderNoScreen();
        showEmptyPreview();
        return;
    }
    sidebar_.renderControls(*screen, *draft);
    sidebar_.renderSaveState({});
    renderDesignPreview();
}

// Can be called on its own, so it checks for screen and draft itself; without them the last card
// stays as it is. It reads the stored draft directly and does not realign designs with blocks as
// renderDesign() does.
void DesignView::renderDesignPreview() {
    const Node* screen = currentDesignNode(state_);
    if (!screen || !state_.designDraft) return;
    const ScreenDesign& d = *state_.designDraft;

    const CardColours colours = cardColours(screenCardLook(d));
    // The look glides to its new values over the stage's animation time, while the content is
    // handed to the card at once.
    stage_->setLook({colours.page, colours.card, colours.border, screenCornerRadius(d)});
    card().setContent(isQuestion(*screen) ? questionPreview(state_, *screen, d)
                                          : conclusionPreview(*screen, d));
}

void DesignView::renderDesignSaveState(const std::string& savedMessage) {
    sidebar_.renderSaveState(savedMessage);
}

void DesignView::showEmptyPreview() { card().setContent(emptyPreview()); }

}  // namespace kvarelo
