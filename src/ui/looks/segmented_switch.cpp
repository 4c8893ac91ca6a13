/*
 * Builds a tray of checkable buttons and keeps one index, current_, that decides which is checked
 * and carries the shadow. A click only reports its index through the callback; the mark moves when
 * setCurrent is called. Until then current_ is -1 and no button is marked.
 */
#include "ui/looks/segmented_switch.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>

namespace kvarelo {

// The trailing figures are the shadow's opacity: 20 / 255 is about 0.08, 18 / 255 about 0.07.
const SegmentedSwitch::Metrics SegmentedSwitch::kModes{4, 6, 20, "modes"};  // 0.08
const SegmentedSwitch::Metrics SegmentedSwitch::kTabs{4, 5, 18, "tabs"};    // 0.07

SegmentedSwitch::SegmentedSwitch(const QStringList& labels, const Metrics& metrics, QWidget* parent)
    : QFrame(parent), shadowAlpha_(metrics.shadowAlpha) {
    setProperty("look", QStringLiteral("tray"));
    setProperty("variant", QString::fromLatin1(metrics.variant));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(metrics.trayPadding, metrics.trayPadding, metrics.trayPadding,
                            metrics.trayPadding);
    row->setSpacing(metrics.gap);
    for (int i = 0; i < labels.size(); ++i) {
        auto* b = new QPushButton(labels[i], this);
        b->setProperty("look", QStringLiteral("segment"));
        b->setProperty("variant", QString::fromLatin1(metrics.variant));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        // Ignoring the text's width lets the equal stretch factors give equal widths, however long
        // a label is.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The press itself changes nothing: the owner decides and calls setCurrent.
        connect(b, &QPushButton::clicked, this, [this, i] {
            // A checkable button has already toggled itself by now, so the marks are put back
            // before the owner is told.
            setCurrent(current_);
            if (chosen_) chosen_(i);
        });
        row->addWidget(b, 1);
        buttons_.push_back(b);
    }
}

// Takes a button's index, or -1 for none.
void SegmentedSwitch::setCurrent(int index) {
    if (index != current_) {
        // Removing the effect also deletes it, since the button owns it.
        if (current_ >= 0) buttons_[current_]->setGraphicsEffect(nullptr);
        current_ = index;
        if (current_ >= 0) {
            // The current button is lifted off the tray: 0 2 px 8 px.
            auto* shadow = new QGraphicsDropShadowEffect;
            shadow->setOffset(0, 2);
            shadow->setBlurRadius(8);
            shadow->setColor(QColor(25, 33, 50, shadowAlpha_));
            buttons_[current_]->setGraphicsEffect(shadow);
        }
    }
    // Runs even when the index is unchanged, which is what undoes a click's own toggle.
    for (int i = 0; i < int(buttons_.size()); ++i) buttons_[i]->setChecked(i == current_);
}

}  // namespace kvarelo
