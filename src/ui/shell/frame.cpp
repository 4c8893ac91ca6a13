#include "ui/shell/frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kvarelo {
namespace {

// The overlaid rules panel's shadow, −10 px 0 30 px rgba(0,0,0,0.06): a blurred copy of the
// panel shifted 10 px to the left, of which only the strip beside the panel shows.
class LeftShadow : public QWidget {
public:
    static constexpr int kWidth = 40;
    static constexpr double kOffset = 10;
    static constexpr double kSigma = 15;  // half the blur
    static constexpr double kAlpha = 0.06;

    explicit LeftShadow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QLinearGradient g(0, 0, width(), 0);
        // The blurred edge of the shadow lies kOffset to the left of the panel's edge.
        for (int i = 0; i <= 8; ++i) {
            const double t = i / 8.0;
            const double x = t * width();
            const double inside = x - (width() - kOffset);  // positive inside the shadow
            const double share = 0.5 * std::erfc(-inside / (kSigma * std::sqrt(2.0)));
            g.setColorAt(t, QColor(0, 0, 0, int(std::lround(255 * kAlpha * share))));
        }
        QPainter(this).fillRect(rect(), g);
    }
};

}  // namespace

Frame::Frame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frame"));
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(kMinHeight);
}

void Frame::hold(QWidget* left, QWidget* workspace, QWidget* rules) {
    left_ = left;
    workspace_ = workspace;
    rules_ = rules;
    for (QWidget* w : {left_, workspace_, rules_})
        if (w->parentWidget() != this) w->setParent(this);
    shadow_ = new LeftShadow(this);
    shadow_->hide();
}

void Frame::setRulesShown(bool shown) {
    rulesShown_ = shown;
    arrange();
}

bool Frame::narrow() const { return rulesShown_ && width() <= kNarrowWidth; }

void Frame::resizeEvent(QResizeEvent*) { arrange(); }

void Frame::arrange() {
    if (!left_) return;
    const int w = width();
    const int h = height();
    const int third = rulesShown_ ? kRulesWidth : 0;
    left_->setGeometry(0, 0, kLeftWidth, h);
    workspace_->setGeometry(kLeftWidth, 0, std::max(0, w - kLeftWidth - third), h);
    // The panel takes its place before it shows: a widget shown without a size of its own is
    // first laid out at the size it prefers, measuring everything it holds for nothing.
    if (!rulesShown_) {
        rules_->hide();
        shadow_->hide();
    } else if (narrow()) {
        rules_->setGeometry(w - kOverlayWidth, kOverlayTop, kOverlayWidth, h - kOverlayTop);
        shadow_->setGeometry(w - kOverlayWidth - LeftShadow::kWidth, kOverlayTop,
                             LeftShadow::kWidth, h - kOverlayTop);
        rules_->show();
        shadow_->show();
        shadow_->raise();
        rules_->raise();
    } else {
        rules_->setGeometry(w - kRulesWidth, 0, kRulesWidth, h);
        rules_->show();
        shadow_->hide();
    }
}

}  // namespace kvarelo
