// A side panel shows its own looks however it was made and moved: from the sheet of a window that
// holds the panels' rules, as the program's window does, or else from the sheet it takes as it is
// first polished; a sheet given to it before then is kept.
#include "ui/build/panels/panel_looks.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QVBoxLayout>
#include <functional>

#include "ui/looks/looks.h"

namespace kvarelo::testing {
namespace {

TEST(PanelLooks, APanelShowsItsLooksHoweverItWasMadeAndMoved) {
    const QColor answerRow(0xfa, 0xfc, 0xfb);
    const QColor ownSheet(0x12, 0x34, 0x56);
    struct Case {
        const char* what;
        // Makes the panel (with a parent, or none) in or beside the styled window.
        std::function<QWidget*(QWidget* window, QWidget* column)> make;
        QString sheet;  // given before the panel is first polished
        QColor expected;
        bool inWindow;  // polished in the window
    };
    const auto inColumn = [](QWidget* panel, QWidget* column) {
        panel->setParent(column);
        column->layout()->addWidget(panel);
    };
    const std::vector<Case> cases = {
        {"made in the window",
         [](QWidget*, QWidget* column) { return new QWidget(column); },
         {},
         answerRow,
         true},
        {"made apart, then moved in twice",
         [&](QWidget*, QWidget* column) {
             auto* panel = new QWidget;
             auto* apart = new QWidget;
             panel->setParent(apart);
             inColumn(panel, column);
             delete apart;
             return panel;
         },
         {},
         answerRow,
         true},
        {"made apart with a sheet of its own", [](QWidget*, QWidget*) { return new QWidget; },
         QStringLiteral("QFrame#answerRow { background: #123456; }"), ownSheet, false},
        {"made apart and shown on its own",
         [](QWidget*, QWidget*) { return new QWidget; },
         {},
         answerRow,
         false},
    };
    for (const bool windowHoldsPanelLooks : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(windowHoldsPanelLooks ? "the window holds the panels' rules"
                                               : "plain window");
            QWidget window;
            if (windowHoldsPanelLooks)
                panels::applyWithPanelLooks(&window);
            else
                looks::applyTo(&window);
            auto* column = new QWidget(&window);
            column->setLayout(new QVBoxLayout);
            window.resize(300, 200);
            column->resize(300, 200);

            QWidget* panel = c.make(&window, column);
            panels::takeLooksAtPolish(panel);
            auto* row = new QFrame(panel);
            row->setObjectName(QStringLiteral("answerRow"));
            row->setGeometry(10, 10, 120, 40);
            if (!c.sheet.isEmpty()) panel->setStyleSheet(c.sheet);
            if (panel->parentWidget() == nullptr) {
                panel->resize(200, 100);
            } else if (panel->parentWidget() != column) {
                inColumn(panel, column);
            }
            std::unique_ptr<QWidget> alone(panel->parentWidget() ? nullptr : panel);
            QWidget& shown = alone ? *panel : window;
            shown.show();
            const QImage picture = row->grab().toImage();
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), c.expected);
            // In a window that holds the rules, the panel is polished once, with the window.
            EXPECT_EQ(panel->styleSheet().isEmpty(), windowHoldsPanelLooks && c.inWindow);
        }
}

}  // namespace
}  // namespace kvarelo::testing
