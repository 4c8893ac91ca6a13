// Where the frame puts things: the toolbar's buttons and zoom group, and the room inside the
// bordered boxes of every panel.
#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "ui/build/panels/block_editor_panel.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/frame.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

// Measures laid-out widgets of the started window against fixed pixel distances. The toolbar test
// works in the bar's own coordinates and finds the zoom group's line by colour in a grabbed image.
// The box test walks a table whose entries bring a panel into view and then compares the box's
// layout area with the expected inset. Its entries share one window, so each starts from the state
// the previous one left.
class FrameGeometry : public StartedWindow {
protected:
    // The visible frame with this object name, or with this "look" when none has the name.
    QFrame* visibleFrame(const QString& name) const {
        // Hidden frames are passed over; among several matches the first in findChildren order is
        // taken, and null means none is visible.
        for (QFrame* f : window->findChildren<QFrame*>())
            if (f->isVisible() &&
                (f->objectName() == name || f->property("look").toString() == name))
                return f;
        return nullptr;
    }
    // Qt's mapTo needs "in" to be an ancestor of w.
    static QRect inside(const QWidget* w, const QWidget* in) {
        return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
    }
};

TEST_F(FrameGeometry, ToolbarButtonsStandCentredAndTheZoomLineEightPixelsFromMinus) {
    BuildToolbar& bar = window->toolbar();
    settle();
    // The bar's height above its 1 px bottom line.
    const int inner = bar.height() - 1;
    for (QPushButton* b : {bar.loadExample(), bar.arrange(), bar.showAll(), bar.zoomOut(),
                           bar.zoomIn(), bar.zoomReset()}) {
        const QRect r = inside(b, &bar);
        const int above = r.top();
        // QRect's bottom() is the last row inside the rectangle, hence the + 1. With inner 48 and
        // a button 31 high at top 8, bottom is 38 and below is 9; the tolerance of 1 accepts such
        // an odd remainder.
        const int below = inner - (r.bottom() + 1);
        EXPECT_LE(std::abs(above - below), 1)
            << b->text().toStdString() << ": " << above << " above, " << below << " below";
    }

    // The zoom group's line, found in the bar's pixels left of "−".
    const QImage shown = bar.grab().toImage();
    const QRect minus = inside(bar.zoomOut(), &bar);
    int line = -1;
    // Walks left from the button over at most 29 columns and stops at the nearest match; line
    // stays -1 if there is none.
    for (int x = minus.left() - 1; x > minus.left() - 30 && line < 0; --x)
        if (shown.pixelColor(x, minus.center().y()) == QColor(0xdf, 0xe4, 0xec)) line = x;
    ASSERT_GE(line, 0);
    // Counts the columns strictly between the two: with minus at 100 and the line at 91, columns
    // 92 to 99 make 8.
    EXPECT_EQ(minus.left() - (line + 1), 8);
}

TEST_F(FrameGeometry, BorderedBoxesHoldTheirContentByTheirPaddingInsideTheBorder) {
    const auto mode = [this](const char* name) { click(QString::fromLatin1(name)); };
    // The order matters: an entry with an empty show relies on the mode and tab chosen before it,
    // as "rule card" does on the Decision tab.
    const struct {
        const char* name;
        std::function<void()> show;
        QString frame;
        int border;
        int vertical;
        int horizontal;
    } cases[] = {
        {"framed section of RUN", [&] { mode("RUN"); }, QStringLiteral("framedSection"), 1, 12, 12},
        {"block editor", [&] { mode("BUILD"); }, QStringLiteral("framedSection"), 1, 12, 12},
        {"offered answer row", [&] { mode("BUILD"); }, QStringLiteral("answerRow"), 1, 8, 9},
        {"condition row",
         [&] {
             mode("BUILD");
             window->setRulesTab(RulesTab::Decision);
         },
         QStringLiteral("conditionRow"), 1, 9, 9},
        {"rule card", [] {}, QStringLiteral("ruleCard"), 1, 11, 11},
        {"lock note", [&] { mode("DESIGN"); }, QStringLiteral("designLockNote"), 1, 9, 10},
        {"logic summary", [] {}, QStringLiteral("designLogicSummary"), 1, 9, 10},
        {"current-block box", [] {}, QStringLiteral("designCurrentBlock"), 2, 11, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // Lets pending layout events run before geometry is read.
        QTest::qWait(50);
        QFrame* box = visibleFrame(c.frame);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->layout(), nullptr);
        const int x = c.border + c.horizontal;
        const int y = c.border + c.vertical;
        // contentsRect() leaves out both the frame's own contents margins and the layout's. For
        // "current-block box" the inset is 2 + 12 = 14 at the sides and 2 + 11 = 13 above and
        // below.
        EXPECT_EQ(box->layout()->contentsRect(), box->rect().adjusted(x, y, -x, -y));
    }
}

// A layout that remembers every rectangle it is laid out in.
class RecordingLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    void setGeometry(const QRect& r) override {
        laidOutIn.push_back(r);
        QVBoxLayout::setGeometry(r);
    }
    std::vector<QRect> laidOutIn;
};

// The rules panel is laid out only where the frame puts it, beside the board or over its right
// edge: never first at the size it would like, which measures all it holds for nothing.
TEST(FramePlaces, TheRulesPanelIsLaidOutOnlyInItsPlace) {
    struct Case {
        int width;
        QRect place;
    };
    constexpr int kHeight = 800;
    const Case cases[] = {
        {1400, QRect(1400 - Frame::kRulesWidth, 0, Frame::kRulesWidth, kHeight)},
        {1000, QRect(1000 - Frame::kOverlayWidth, Frame::kOverlayTop, Frame::kOverlayWidth,
                     kHeight - Frame::kOverlayTop)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QWidget window;
        window.resize(c.width, kHeight);
        auto* frame = new Frame(&window);
        frame->resize(c.width, kHeight);
        auto* rules = new QWidget;
        auto* layout = new RecordingLayout(rules);
        // Content that would like a size other than the place: a tall column of buttons.
        for (int i = 0; i < 30; ++i) layout->addWidget(new QPushButton(QStringLiteral("Dugme")));
        frame->hold(new QWidget, new QWidget, rules);
        rules->hide();
        frame->setRulesShown(true);
        window.show();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(rules->geometry(), c.place);
        ASSERT_FALSE(layout->laidOutIn.empty());
        for (const QRect& r : layout->laidOutIn) EXPECT_EQ(r.size(), c.place.size());
    }
}

}  // namespace
}  // namespace kvarelo::testing
