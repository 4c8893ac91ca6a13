// A started window with a small document of its own, and ways to reach the DESIGN sidebar, the
// design view and the texts of the preview card.
#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "model/screen_design.h"
#include "ui/design/design_sidebar.h"
#include "ui/design/design_view.h"
#include "ui/looks/screen_look.h"
#include "ui/shell/window_fixture.h"

namespace kvarelo::testing {

class DesignWindow : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        // DESIGN's views are made when first needed; the tests reach them before entering it.
        sidebar = &window->designSidebar();
        view = &window->designView();
    }

    // Replaces the document: q1 with the offered answers "Da" and "Ne", "Da" leading to the
    // conclusion c1; q2 without offered answers, expecting a number.
    void useSmallDocument() {
        EditorState& s = state();
        s.nodes.clear();
        s.rules.clear();
        s.decisionRules.clear();
        s.screenDesign.clear();
        s.selectedDesignNodeId.clear();
        s.designDraft.reset();
        s.designDirty = false;
        s.nodes = {node("q1", "question", "Koliko godina iskustva?", "q1", 100, 100),
                   node("a1", "answer", "Da", "", 300, 100, "q1"),
                   node("a2", "answer", "Ne", "", 300, 200, "q1"),
                   node("c1", "answer", "Primljen", "", 500, 100),
                   node("q2", "question", "Broj godina", "", 500, 300)};
        s.nodes[4].inputType = "number";
        s.rules = {link("r1", "q1", "a1", true), link("r2", "q1", "a2", true),
                   link("r3", "a1", "c1", false)};
        window->render();
    }

    static Node node(const std::string& id, const std::string& type, const std::string& text,
                     const std::string& key, double x, double y, const std::string& parent = "") {
        Node n;
        n.id = id;
        n.type = type;
        n.text = text;
        n.key = key;
        n.inputType = type == "question" ? "single" : parent.empty() ? "result" : "option";
        if (!parent.empty()) n.parentQuestionId = parent;
        n.x = x;
        n.y = y;
        return n;
    }
    static FlowRule link(const std::string& id, const std::string& from, const std::string& to,
                         bool isAuto) {
        FlowRule r;
        r.id = id;
        r.from = from;
        r.to = to;
        r.autoLink = isAuto;
        r.label = isAuto ? "" : "Nastavi";
        return r;
    }

    // Opens DESIGN on the screen by the mode switch.
    void openInDesign(const std::string& id) {
        state().selectedDesignNodeId = id;
        state().designDraft.reset();
        click(QStringLiteral("DESIGN"));
    }

    // The preview card's text in the given role ("step", "title", "subtitle", "conclusion").
    QLabel* previewText(const char* role) const {
        QWidget* content = view->card().content();
        if (!content) return nullptr;
        for (auto* l : content->findChildren<QLabel*>())
            if (l->property(kScreenTextRole).toString() == QLatin1String(role)) return l;
        return nullptr;
    }

    // Types into a text area as the user would, replacing what it holds. Letters beyond ASCII
    // (č, ž) arrive as key events carrying their text, as an input method delivers them.
    static void typeInto(QPlainTextEdit* area, const QString& text) {
        area->setFocus();
        area->selectAll();
        if (text.isEmpty()) QTest::keyClick(area, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(area, Qt::Key_Return);
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(area, &press);
            QApplication::sendEvent(area, &release);
        }
    }

    DesignSidebar* sidebar = nullptr;
    DesignView* view = nullptr;
};

}  // namespace kvarelo::testing
