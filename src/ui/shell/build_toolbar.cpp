#include "ui/shell/build_toolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/looks/flow_layout.h"
#include "ui/looks/text_label.h"

namespace kvarelo {
namespace {

constexpr int kHeight = 64;

// A title that asks for its whole line when there is room and wraps between words when there
// is not (a wrapping label on its own would ask for a narrower, squarer shape).
class TitleLabel : public looks::TextLabel {
public:
    explicit TitleLabel(const QString& text, QWidget* parent) : looks::TextLabel(text, parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }
    QSize sizeHint() const override {
        ensurePolished();
        const QMargins m = contentsMargins();
        const int w = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 1;
        return QSize(w, heightForWidth(w));
    }
};

QPushButton* toolbarButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setProperty("look", QStringLiteral("toolbarButton"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

BuildToolbar::BuildToolbar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("buildToolbar"));
    setAccessibleName(QStringLiteral("Mreža pitanja i pravila"));
    setMinimumHeight(kHeight);

    auto* row = new QHBoxLayout(this);
    // Vertical room for wrapped lines; a single line sits centred in the bar above its bottom
    // line (which the style sheet already keeps out of the layout's room).
    row->setContentsMargins(18, 8, 18, 8);
    row->setSpacing(12);

    // The titles keep their one line while there is room; in a narrow workspace they wrap
    // between words, so that the buttons keep at least the width of the widest one.
    auto* titles = new QWidget(this);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(2);
    auto* title = new TitleLabel(QStringLiteral("Mreža pitanja i pravila"), titles);
    title->setObjectName(QStringLiteral("toolbarTitle"));
    summary_ = new TitleLabel(QString(), titles);
    summary_->setObjectName(QStringLiteral("toolbarSummary"));
    titleColumn->addWidget(title);
    titleColumn->addWidget(summary_);
    row->addWidget(titles, 0, Qt::AlignVCenter);

    auto* actions = new QWidget(this);
    actions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* flow = new RightFlowLayout(actions, 7, 7);
    loadExample_ = toolbarButton(QStringLiteral("Učitaj primer"), actions);
    arrange_ = toolbarButton(QStringLiteral("Automatski rasporedi"), actions);
    showAll_ = toolbarButton(QStringLiteral("Prikaži sve"), actions);
    deleteLink_ = toolbarButton(QStringLiteral("Obriši vezu"), actions);
    deleteLink_->setProperty("variant", QStringLiteral("danger"));
    deleteLink_->hide();
    flow->addWidget(loadExample_);
    flow->addWidget(arrange_);
    flow->addWidget(showAll_);
    flow->addWidget(deleteLink_);

    // The zoom group, set off by a line on its left.
    auto* zoom = new QFrame(actions);
    zoom->setObjectName(QStringLiteral("zoomGroup"));
    auto* zoomRow = new QHBoxLayout(zoom);
    // 8 px from the line, which the style sheet already keeps out of the layout's room.
    zoomRow->setContentsMargins(8, 0, 0, 0);
    zoomRow->setSpacing(5);
    zoomOut_ = toolbarButton(QStringLiteral("−"), zoom);
    zoomOut_->setToolTip(QStringLiteral("Umanji"));
    zoomOut_->setAccessibleName(QStringLiteral("Umanji"));
    zoomLabel_ = new looks::TextLabel(QStringLiteral("100%"), zoom);
    zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
    zoomLabel_->setTextFormat(Qt::PlainText);
    zoomLabel_->setAlignment(Qt::AlignCenter);
    zoomLabel_->setMinimumWidth(54);
    zoomIn_ = toolbarButton(QStringLiteral("＋"), zoom);
    zoomIn_->setToolTip(QStringLiteral("Uvećaj"));
    zoomIn_->setAccessibleName(QStringLiteral("Uvećaj"));
    zoomReset_ = toolbarButton(QStringLiteral("100%"), zoom);
    zoomReset_->setToolTip(QStringLiteral("Vrati 100%"));
    zoomRow->addWidget(zoomOut_);
    zoomRow->addWidget(zoomLabel_);
    zoomRow->addWidget(zoomIn_);
    zoomRow->addWidget(zoomReset_);
    flow->addWidget(zoom);

    row->addWidget(actions, 1);
}

void BuildToolbar::setSummary(const QString& text) { summary_->setText(text); }
QString BuildToolbar::summary() const { return summary_->text(); }
void BuildToolbar::setZoomLabel(const QString& text) { zoomLabel_->setText(text); }
QString BuildToolbar::zoomLabel() const { return zoomLabel_->text(); }
void BuildToolbar::setDeleteLinkShown(bool shown) { deleteLink_->setVisible(shown); }

}  // namespace kvarelo
