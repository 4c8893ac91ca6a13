// A side panel shows its own looks however it was made and moved: from the sheet of a window that
// holds the panels' rules, as the program's window does, or else from the sheet it takes as it is
// first polished; a sheet given to it before then is kept.
#include "ui/build/panels/panel_looks.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QMainWindow>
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
        // Makes the panel (with a parent, or none) in or beside the styled window; fill makes
        // what is in it, as a panel's constructor does, before the panel is moved anywhere.
        std::function<QWidget*(QWidget* column, const std::function<void(QWidget*)>& fill)> make;
        QString sheet;  // given before the panel is first polished
        QColor expected;
        bool inWindow;  // polished in the window
    };
    const auto inColumn = [](QWidget* panel, QWidget* column) {
        panel->setParent(column);
        column->layout()->addWidget(panel);
    };
    const auto madeApart = [](QWidget*, const std::function<void(QWidget*)>& fill) {
        auto* panel = new QWidget;
        fill(panel);
        return panel;
    };
    const std::vector<Case> cases = {
        {"made in the window",
         [](QWidget* column, const auto& fill) {
             auto* panel = new QWidget(column);
             fill(panel);
             return panel;
         },
         {},
         answerRow,
         true},
        {"made apart, then moved in twice",
         [&](QWidget* column, const auto& fill) {
             auto* panel = new QWidget;
             fill(panel);
             auto* apart = new QWidget;
             panel->setParent(apart);
             inColumn(panel, column);
             delete apart;
             return panel;
         },
         {},
         answerRow,
         true},
        {"made apart with a sheet of its own", madeApart,
         QStringLiteral("QFrame#answerRow { background: #123456; }"), ownSheet, false},
        {"made apart and shown on its own", madeApart, {}, answerRow, false},
    };
    for (const bool windowHoldsPanelLooks : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(windowHoldsPanelLooks ? "the window holds the panels' rules"
                                               : "plain window");
            // A main window, as the program's: it works out its own style as its sheet is set.
            QMainWindow window;
            if (windowHoldsPanelLooks)
                panels::applyWithPanelLooks(&window);
            else
                looks::applyTo(&window);
            auto* column = new QWidget;
            window.setCentralWidget(column);
            column->setLayout(new QVBoxLayout);
            window.resize(300, 200);
            column->resize(300, 200);

            QFrame* row = nullptr;
            QWidget* panel = c.make(column, [&](QWidget* made) {
                panels::takeLooksAtPolish(made);
                row = new QFrame(made);
                row->setObjectName(QStringLiteral("answerRow"));
                row->setGeometry(10, 10, 120, 40);
            });
            if (!c.sheet.isEmpty()) panel->setStyleSheet(c.sheet);
            if (panel->parentWidget() == nullptr) {
                panel->resize(200, 100);
            } else if (panel->parentWidget() != column) {
                inColumn(panel, column);
            }
            std::unique_ptr<QWidget> alone(panel->parentWidget() ? nullptr : panel);
            QWidget& shown = alone ? *panel : window;
            // Polished before the window is, as the program's columns are shown in it first.
            panel->ensurePolished();
            shown.show();
            const QImage picture = row->grab().toImage();
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), c.expected);
            // In a window that holds the rules, the panel is polished once, with the window.
            EXPECT_EQ(panel->styleSheet().isEmpty(), windowHoldsPanelLooks && c.inWindow);
        }
}

}  // namespace
}  // namespace kvarelo::testing
