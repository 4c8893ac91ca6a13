// The program's style draws every scroll bar exactly as the platform's style does: bands or not,
// the pixels are the same, on any ground, at every device pixel ratio, in every state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>
#include <string>

#include "model/fake_hooks.h"
#include "ui/looks/program_style.h"
#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

class ProgramStyleTest : public ::testing::Test {
protected:
    static QString baseName() { return looks::platformStyleName(); }

    void SetUp() override { ASSERT_NE(base, nullptr); }

    std::unique_ptr<QStyle> base{QStyleFactory::create(baseName())};
    looks::ProgramStyle program{baseName()};
};

// The widget on a ground of this colour, at this device pixel ratio, as the window paints it.
QImage rendered(QWidget& w, const QColor& ground, double ratio) {
    QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct BarCase {
    Qt::Orientation orientation;
    QSize size;
    int value;  // of 0 to 1000, a page being 300
    bool enabled;
};

TEST_F(ProgramStyleTest, ScrollBarWidgetsArePaintedAsTheBaseStylePaintsThem) {
    const BarCase cases[] = {
        {Qt::Vertical, {12, 900}, 0, true},     {Qt::Vertical, {12, 900}, 1000, true},
        {Qt::Vertical, {15, 431}, 377, true},   {Qt::Vertical, {12, 96}, 500, true},
        {Qt::Vertical, {12, 95}, 500, true},    {Qt::Vertical, {12, 190}, 20, true},
        {Qt::Vertical, {12, 700}, 250, false},  {Qt::Horizontal, {900, 14}, 600, true},
        {Qt::Horizontal, {60, 300}, 100, true},
    };
    for (const BarCase& c : cases) {
        QScrollBar plain(c.orientation), banded(c.orientation);
        for (QScrollBar* bar : {&plain, &banded}) {
            bar->setRange(0, 1000);
            bar->setPageStep(300);
            bar->setValue(c.value);
            bar->setEnabled(c.enabled);
            bar->resize(c.size);
        }
        plain.setStyle(base.get());
        banded.setStyle(&program);
        for (const double ratio : {1.0, 2.0, 3.0})
            for (const QColor& ground : {QColor(Qt::white), QColor(0x12, 0x80, 0xf0)}) {
                SCOPED_TRACE(std::to_string(c.size.width()) + "x" +
                             std::to_string(c.size.height()) + " at " + std::to_string(c.value) +
                             ", ratio " + std::to_string(ratio) + " on " +
                             ground.name().toStdString());
                EXPECT_EQ(rendered(banded, ground, ratio), rendered(plain, ground, ratio));
            }
    }
}

// The states a pointer gives a scroll bar, drawn straight from the style as a widget's painter
// would (clipped to the bar) at the ratios of bands (1, 2, 4) and of none (3), and also
// unclipped and at a fractional ratio, where the style draws beyond the bar's rectangle or
// between device pixels.
TEST_F(ProgramStyleTest, ScrollBarStatesAreDrawnAsTheBaseStyleDrawsThem) {
    QScrollBar bar(Qt::Vertical);
    bar.resize(12, 800);
    struct State {
        const char* name;
        QStyle::State flags;
        QStyle::SubControl active;
    };
    const State states[] = {
        {"at rest", QStyle::State_Enabled, QStyle::SC_None},
        {"handle under the pointer", QStyle::State_Enabled | QStyle::State_MouseOver,
         QStyle::SC_ScrollBarSlider},
        {"handle held", QStyle::State_Enabled | QStyle::State_Sunken, QStyle::SC_ScrollBarSlider},
        {"page pressed", QStyle::State_Enabled | QStyle::State_Sunken,
         QStyle::SC_ScrollBarAddPage},
        {"disabled", QStyle::State_None, QStyle::SC_None},
    };
    for (const State& s : states)
        for (const bool clipped : {true, false})
            for (const double ratio : {1.0, 2.0, 4.0, 3.0, 1.5}) {
                QStyleOptionSlider option;
                option.initFrom(&bar);
                option.rect = QRect(QPoint(0, 0), bar.size());
                option.orientation = Qt::Vertical;
                option.minimum = 0;
                option.maximum = 1000;
                option.pageStep = 300;
                option.singleStep = 20;
                option.sliderPosition = option.sliderValue = 420;
                option.subControls = QStyle::SC_All;
                option.state = s.flags;
                option.activeSubControls = s.active;
                auto drawn = [&](const QStyle& style) {
                    QImage image(QSize(40, 840) * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(QColor(0x30, 0x30, 0x30));
                    QPainter p(&image);
                    p.translate(7, 13);
                    if (clipped) p.setClipRect(option.rect);
                    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &bar);
                    return image;
                };
                SCOPED_TRACE(std::string(s.name) + (clipped ? ", clipped" : ", unclipped") +
                             ", ratio " + std::to_string(ratio));
                EXPECT_EQ(drawn(program), drawn(*base));
            }
}

// The whole first frame, with its side panels' and board's scroll bars, in the program's style
// and in the platform's.
TEST(ProgramStyleWindow, TheFirstFrameIsTheOneThePlatformStyleDraws) {
    const QString name = looks::platformStyleName();
    auto firstFrame = [] {
        testing::FakeDialogs dialogs;
        MainWindow window;
        window.setDialogs(&dialogs);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.startUp();
        QTest::qWait(0);
        return window.grab().toImage();
    };
    QStyle* platformStyle = QStyleFactory::create(name);
    ASSERT_NE(platformStyle, nullptr);
    QApplication::setStyle(platformStyle);
    const QImage platform = firstFrame();
    QApplication::setStyle(new looks::ProgramStyle(name));
    const QImage program = firstFrame();
    EXPECT_EQ(program, platform);
    looks::useProgramStyle();
}

}  // namespace
}  // namespace kvarelo
