// The scrolling pages of RUN and of the DESIGN view: as tall as their content at the width they
// have plus their inner space, and no taller, so that a scroll bar shows only when it is needed.
#include <QScrollArea>
#include <QScrollBar>

#include "model/queries.h"
#include "run_window.h"
#include "ui/design/design_view.h"
#include "ui/design/preview_stage.h"

namespace kvarelo::testing {
namespace {

class PageHeights : public RunWindow {
protected:
    // q1 offers n answers instead of its own, each long enough to take two lines.
    void offerLongAnswers(int n) {
        std::vector<Node>& nodes = state().nodes;
        std::erase_if(nodes, [](const Node& b) { return b.parentQuestionId == "q1"; });
        std::erase_if(state().rules, [&](const FlowRule& r) { return !findNode(state(), r.from); });
        for (int i = 0; i < n; ++i) {
            Node a;
            a.id = "long" + std::to_string(i);
            a.type = "answer";
            a.inputType = "option";
            a.parentQuestionId = "q1";
            QStringList words;
            for (int w = 0; w < 16; ++w) words << QStringLiteral("odgovor");
            a.text = words.join(QLatin1Char(' ')).toStdString();
            nodes.push_back(a);
        }
        window->render();
    }
};

TEST_F(PageHeights, APageIsAsTallAsItsContentPlusItsInnerSpace) {
    const struct {
        const char* name;
        bool design;
        int answers;
        bool scrolls;
    } cases[] = {
        {"RUN, seven two-line answers", false, 7, false},
        {"RUN, twenty two-line answers", false, 20, true},
        {"DESIGN, seven two-line answers", true, 7, false},
        {"DESIGN, twenty two-line answers", true, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offerLongAnswers(c.answers);
        QScrollArea* area;
        QWidget* last;  // the lowest piece of the page's content
        int padding;
        if (c.design) {
            state().selectedDesignNodeId = "q1";
            state().designDraft.reset();
            click(QStringLiteral("DESIGN"));
            auto* design = window->findChild<DesignView*>();
            area = &design->scrollArea();
            last = &design->stage();
            padding = 26;
        } else {
            click(QStringLiteral("RUN"));
            start();
            area = view().scrollArea();
            last = view().card();
            padding = ConsultationView::kPadding;
        }
        QWidget* page = area->widget();
        const auto content = [&] {
            return last->mapTo(page, QPoint(0, last->height())).y() + padding;
        };
        // The scroll area follows its page's layout a few events later.
        QTest::qWait(200);
        for (int i = 0; i < 20 && page->height() != std::max(content(), area->viewport()->height());
             ++i)
            QTest::qWait(50);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(page->height(), std::max(content(), area->viewport()->height()));
    }
}

}  // namespace
}  // namespace kvarelo::testing
