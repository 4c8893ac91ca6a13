// A started window in RUN with a small hiring questionnaire, and ways to read and use the
// consultation card as the user sees it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "inference/run_fixture.h"
#include "model/screen_design.h"
#include "ui/looks/screen_look.h"
#include "ui/run/run_view.h"
#include "ui/shell/window_fixture.h"

namespace kvarelo::testing {

// q1 offers two answers: "Manje od 2" leads on to the required typed question q2, then to the
// number question q3 and the conclusion c1; "2 ili više" makes the rule "Iskusan kandidat" hold,
// which leads to c3 (its own link would lead to c2).
inline void buildHiringDocument(EditorState& s) {
    s.nodes.clear();
    s.rules.clear();
    s.decisionRules.clear();
    s.screenDesign.clear();
    s.run = RunState{};
    DocumentBuilder(s)
        .question("q1", "Koliko godina iskustva imaš?")
        .answer("a1", "q1", "Manje od 2")
        .answer("a2", "q1", "2 ili više")
        .question("q2", "Koji jezik koristiš?", true)
        .question("q3", "Broj projekata")
        .conclusion("c1", "Junior")
        .conclusion("c2", "Senior")
        .conclusion("c3", "Primljen")
        .link("a1", "q2")
        .link("q2", "q3")
        .link("q3", "c1")
        .link("a2", "c2")
        .rule("r1", "all", {{"q1", "eq", "2 ili više"}}, "c3");
    s.decisionRules.back().name = "Iskusan kandidat";
    s.nodes[3].inputType = "text";
    s.nodes[4].inputType = "number";
    ensureScreenDesign(s);
}

class RunWindow : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        buildHiringDocument(state());
        window->render();
        click(QStringLiteral("RUN"));
    }

    ConsultationView& view() const {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (auto* v = dynamic_cast<ConsultationView*>(w)) return *v;
        throw std::logic_error("no consultation view");
    }
    QWidget* content() const { return view().card()->content(); }

    // The texts of the card, top to bottom, as a screen reader reads them.
    QStringList texts() const {
        QStringList out;
        for (QLabel* l : content()->findChildren<QLabel*>()) {
            if (l->isHidden()) continue;
            out << (l->accessibleName().isEmpty() ? l->text() : l->accessibleName());
        }
        return out;
    }
    QString step() const { return texts().value(0); }
    bool showsText(const QString& text) const { return texts().contains(text); }

    QList<AnswerButton*> answerButtons() const {
        QList<AnswerButton*> out;
        for (QPushButton* b : content()->findChildren<QPushButton*>())
            if (auto* a = dynamic_cast<AnswerButton*>(b)) out << a;
        return out;
    }
    QPushButton* cardButton(const QString& text) const {
        for (QPushButton* b : content()->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    void press(const QString& text) const {
        QPushButton* b = cardButton(text);
        ASSERT_NE(b, nullptr) << text.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QLineEdit* field() const { return content()->findChild<QLineEdit*>(); }
    // Types into the answer field and presses Enter.
    void typeAnswer(const QString& text) const {
        QLineEdit* f = field();
        ASSERT_NE(f, nullptr);
        f->clear();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    void start() { click(QStringLiteral("Pokreni")); }
};

}  // namespace kvarelo::testing
