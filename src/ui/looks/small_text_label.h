// A paragraph of small text: runs of plain and bold text at a fixed line height, which the
// label holds as rich text. While it holds the text it was made with, the label measures and
// draws the paragraph itself from one laid-out copy, exactly as its rich text document would,
// wrapping or not, rather than laying the document out afresh (every word shaped again) for
// each size it is asked for. Given another text or format, it measures and draws as any label.
#pragma once

#include <QList>
#include <QTextLayout>
#include <memory>
#include <utility>
#include <vector>

#include "ui/looks/looks.h"
#include "ui/looks/text_label.h"

namespace kvarelo::looks {

class SmallTextLabel : public TextLabel {
public:
    // html is the runs as rich text: one paragraph of the line height, the runs escaped.
    SmallTextLabel(const QList<TextRun>& runs, const QString& html, int lineHeight,
                   QWidget* parent = nullptr);

protected:
    std::optional<QSize> sizeForWidth(int width) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The document's size with its lines broken at this width, and its widest line.
    struct Extent {
        QSizeF size;
        qreal widest = 0;
    };
    bool drawsItself() const;
    // The extent at this width, kept for the font the label has; lays the lines out only for a
    // width not kept yet.
    Extent extentAt(qreal width) const;
    // Lays the lines out at this width.
    Extent layOut(qreal width) const;
    QSizeF preferredSize() const;

    QString html_;
    QString plain_;
    QList<QTextLayout::FormatRange> bold_;
    bool simple_ = false;
    int lineHeight_;
    // The laid-out lines, for this font and wrapping, and the width they are laid out at now.
    mutable std::unique_ptr<QTextLayout> lines_;
    mutable QFont font_;
    mutable bool wraps_ = true;
    mutable qreal laidOutAt_ = -1;
    // The extents at the widths asked lately: each layout shapes the text anew.
    mutable std::vector<std::pair<qreal, Extent>> extents_;
};

}  // namespace kvarelo::looks
