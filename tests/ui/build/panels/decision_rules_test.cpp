// The conclusion rule editor: the condition rows, saving, and the list of saved rules.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/editing.h"
#include "panels_fixture.h"
#include "ui/build/panels/panel_rule_cards.h"
#include "ui/build/panels/panel_text.h"

namespace kvarelo::testing {
namespace {

// Opens the decision tab of the started window.
class DecisionRules : public PanelsWindow {
protected:
    void SetUp() override {
        PanelsWindow::SetUp();
        window->setRulesTab(RulesTab::Decision);
    }
    DecisionRulesPanel& panel() { return decision(); }
    const panels::ConditionRow& row(size_t i) { return panel().conditionRows().at(i); }
    void save() { QTest::mouseClick(panel().saveButton(), Qt::LeftButton); }
};

// A saved rule's card as lines: name, then each join and condition, then the result.
QStringList describe(QWidget* card) {
    QStringList out;
    for (QWidget* w : card->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->objectName() == QStringLiteral("ruleName") ||
                l->objectName() == QStringLiteral("joinPill") ||
                l->objectName() == QStringLiteral("ruleResultText") ||
                l->property("look") == QStringLiteral("badge"))
                out << l->text();
        } else if (auto* c = dynamic_cast<panels::RunsLabel*>(w)) {
            out << c->text();
        }
    }
    return out;
}

TEST_F(DecisionRules, ValueControlIsAnAnswerListOnlyForEqualityOnAQuestionWithAnswers) {
    ASSERT_EQ(panel().conditionRows().size(), 1u);
    EXPECT_EQ(row(0).question->currentText(), QStringLiteral("— izaberi pitanje —"));
    EXPECT_EQ(row(0).op->currentText(), QStringLiteral("="));
    ASSERT_NE(row(0).valueField, nullptr);
    EXPECT_EQ(row(0).valueField->placeholderText(), QStringLiteral("vrednost"));
    // Every question is offered, in block order; operators in their order.
    EXPECT_EQ(row(0).question->count(), 1 + 5);
    QStringList ops;
    for (int i = 0; i < row(0).op->count(); ++i) ops << row(0).op->itemText(i);
    EXPECT_EQ(ops, (QStringList{"=", "≠", "sadrži", ">", "≥", "<", "≤"}));

    choose(row(0).question, QStringLiteral("Stepen obrazovanja"));
    ASSERT_NE(row(0).valueList, nullptr);
    EXPECT_TRUE(row(0).valueList->isVisible());
    QStringList values;
    for (int i = 0; i < row(0).valueList->count(); ++i) values << row(0).valueList->itemText(i);
    EXPECT_EQ(values, (QStringList{"— odgovor —", "VSS", "VS", "MR", "DR"}));
    choose(row(0).valueList, QStringLiteral("MR"));
    EXPECT_EQ(state().decisionDraft.conditions[0].value, "MR");

    // Another operator empties the value and picks the control that suits it.
    struct Step {
        const char* op;
        bool list;
    };
    for (const Step step : {Step{"≠", true}, Step{">", false}, Step{"sadrži", false},
                            Step{"=", true}}) {
        choose(row(0).op, QString::fromUtf8(step.op));
        EXPECT_EQ(row(0).valueList != nullptr, step.list) << step.op;
        EXPECT_EQ(state().decisionDraft.conditions[0].value, "") << step.op;
        if (!step.list) {
            QTest::keyClicks(row(0).valueField, "5");
            EXPECT_EQ(state().decisionDraft.conditions[0].value, "5");
        }
    }
    // A question without offered answers gives a field even for "=".
    addNode(state(), *window, "question");
    choose(row(0).question, QStringLiteral("Novo pitanje"));
    EXPECT_EQ(row(0).valueList, nullptr);
}

TEST_F(DecisionRules, RowsForAQuestionThatIsGoneKeepTheirIdAndValue) {
    state().decisionDraft.conditions = {{"q_lang", "eq", "Možda", Json()}};
    window->render();
    // The stored value names no offered answer: "— odgovor —" is shown, the value kept.
    ASSERT_NE(row(0).valueList, nullptr);
    EXPECT_EQ(row(0).valueList->currentIndex(), 0);
    EXPECT_EQ(state().decisionDraft.conditions[0].value, "Možda");

    removeNode(state(), *window, "q_lang");
    EXPECT_EQ(row(0).question->currentIndex(), 0);
    EXPECT_NE(row(0).valueField, nullptr);
    EXPECT_EQ(state().decisionDraft.conditions[0].questionId, "q_lang");
}

TEST_F(DecisionRules, SaveRefusesInOrderThenDropsIncompleteRowsAndResetsTheForm) {
    // Two rows: one complete, one with a question but no value.
    QTest::mouseClick(panel().addConditionButton(), Qt::LeftButton);
    ASSERT_EQ(panel().conditionRows().size(), 2u);
    panel().nameField()->setText(QStringLiteral("  Provera  "));
    choose(panel().modeList(), 1);

    save();
    EXPECT_EQ(status(), "Dodaj bar jedan kompletan uslov.");
    choose(row(0).question, QStringLiteral("Strani jezik"));
    choose(row(0).valueList, QStringLiteral("Da"));
    choose(row(1).question, QStringLiteral("Stepen obrazovanja"));
    save();
    EXPECT_EQ(status(), "Izaberi zaključak / rezultat.");
    EXPECT_EQ(state().decisionRules.size(), 2u);
    EXPECT_EQ(panel().nameField()->text(), QStringLiteral("  Provera  "));
    EXPECT_EQ(panel().conditionRows().size(), 2u);

    choose(panel().resultList(), 1);
    save();
    EXPECT_EQ(status(), "Zaključno pravilo je sačuvano.");
    ASSERT_EQ(state().decisionRules.size(), 3u);
    const DecisionRule& r = state().decisionRules.back();
    EXPECT_EQ(r.name, "Provera");
    EXPECT_EQ(r.mode, "any");
    ASSERT_EQ(r.conditions.size(), 1u);
    EXPECT_EQ(r.conditions[0].questionId, "q_lang");
    EXPECT_EQ(r.conditions[0].value, "Da");
    EXPECT_EQ(r.resultNodeId, "res_vss_lang");

    // The form starts over.
    EXPECT_TRUE(panel().nameField()->text().isEmpty());
    EXPECT_EQ(panel().modeList()->currentData().toString(), QStringLiteral("all"));
    EXPECT_EQ(panel().resultList()->currentIndex(), 0);
    ASSERT_EQ(panel().conditionRows().size(), 1u);
    EXPECT_EQ(row(0).question->currentIndex(), 0);
    EXPECT_EQ(panel().ruleList()->cards().size(), 3u);
}

TEST_F(DecisionRules, ListShowsJoinsBadgesAndWhatWasDeleted) {
    std::vector<QWidget*> cards = panel().ruleList()->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(describe(cards[0]),
              (QStringList{"1. VSS + zna strani jezik", "AND", "Stepen obrazovanja = VSS", "I",
                           "Strani jezik = Da", "ONDA → odgovara za posao "}));

    DecisionRule odd;
    odd.id = "odd";
    odd.name = "Čudno";
    odd.mode = "xyz";
    odd.conditions = {{"gone", "like", "x", Json()}, {"q_edu", "gte", "2", Json()}};
    odd.resultNodeId = "also gone";
    state().decisionRules.push_back(odd);
    window->render();
    cards = panel().ruleList()->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(describe(cards[2]), (QStringList{"3. Čudno", "OR", "Obrisano pitanje like x", "ILI",
                                               "Stepen obrazovanja ≥ 2", "ONDA → Obrisan rezultat"}));
}

TEST_F(DecisionRules, ACardsSpacesMeetAsTheLargerWithOrWithoutConditions) {
    DecisionRule bare;  // possible only in a read file
    bare.id = "bare";
    bare.name = "Bez uslova";
    bare.mode = "all";
    bare.resultNodeId = state().decisionRules[0].resultNodeId;
    DecisionRule one = bare;
    one.id = "one";
    one.name = "Jedan uslov";
    one.conditions = {state().decisionRules[0].conditions[0]};
    state().decisionRules = {bare, one};
    window->render();
    settle();
    const std::vector<QWidget*> cards = panel().ruleList()->cards();
    ASSERT_EQ(cards.size(), 2u);

    // The name line's bottom (the name or the badge, whichever reaches lower), in the card.
    const auto nameLineBottom = [](QWidget* card) {
        int bottom = 0;
        for (QLabel* l : card->findChildren<QLabel*>())
            if (l->objectName() == QStringLiteral("ruleName") ||
                l->property("look") == QStringLiteral("badge"))
                bottom = std::max(bottom, l->geometry().bottom() + 1);
        return bottom;
    };
    const auto top = [](QWidget* card, const char* name) {
        return card->findChild<QWidget*>(QString::fromLatin1(name))->geometry().top();
    };
    const struct {
        const char* name;
        QWidget* card;
        const char* next;  // what follows the name line
        int gap;
    } cases[] = {
        // 8 below the name line meets 7 above the result's rule: the larger.
        {"without conditions", cards[0], "ruleResult", 8},
        // 8 below the name line, then the condition line's own 3 px of inner space.
        {"with a condition", cards[1], "ruleCondition", 8 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(top(c.card, c.next) - nameLineBottom(c.card), c.gap);
        // The name line 11 px inside the 1 px border.
        EXPECT_EQ(top(c.card, "ruleName"), 12);
    }
    // After the condition line's own 3 px below, the result keeps its 7 px.
    QWidget* condition = cards[1]->findChild<QWidget*>(QStringLiteral("ruleCondition"));
    EXPECT_EQ(top(cards[1], "ruleResult") - (condition->geometry().bottom() + 1), 3 + 7);
}

TEST_F(DecisionRules, DeletingARuleRenumbersTheList) {
    DecisionRule third = state().decisionRules[0];
    third.id = "third";
    third.name = "Treće";
    state().decisionRules.push_back(third);
    window->render();
    std::vector<QWidget*> cards = panel().ruleList()->cards();
    ASSERT_EQ(cards.size(), 3u);

    auto* remove = cards[0]->findChild<QPushButton*>(QStringLiteral("deleteRule"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Obriši pravilo"));
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    cards = panel().ruleList()->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(describe(cards[0]).first(), QStringLiteral("1. DR + ne zna strani jezik"));
    EXPECT_EQ(describe(cards[1]).first(), QStringLiteral("2. Treće"));
    EXPECT_EQ(state().decisionRules.size(), 2u);

    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(panel().ruleList()->cards()[0]->findChild<QPushButton*>(
                              QStringLiteral("deleteRule")),
                          Qt::LeftButton);
        settle();
    }
    EXPECT_TRUE(panel().ruleList()->cards().empty());
    EXPECT_TRUE(panel().ruleList()->emptyState()->isVisible());
    EXPECT_EQ(panel().ruleList()->emptyState()->text(), QStringLiteral("Još nema zaključnih pravila."));
}

TEST_F(DecisionRules, RowRemovalBlanksTheLastRowAndKeepsTheFocusInPlace) {
    QTest::mouseClick(panel().addConditionButton(), Qt::LeftButton);
    choose(row(1).question, QStringLiteral("Strani jezik"));
    row(0).remove->setFocus();
    QTest::mouseClick(row(0).remove, Qt::LeftButton);
    settle();
    ASSERT_EQ(panel().conditionRows().size(), 1u);
    EXPECT_EQ(state().decisionDraft.conditions[0].questionId, "q_lang");
    EXPECT_TRUE(row(0).remove->hasFocus());

    QTest::mouseClick(row(0).remove, Qt::LeftButton);
    ASSERT_EQ(panel().conditionRows().size(), 1u);
    EXPECT_EQ(state().decisionDraft.conditions[0].questionId, "");
}

// Full redraws come often (every save, link or block edit); the rows must go on showing what
// the draft holds and what the document now says, however they are kept.
TEST_F(DecisionRules, RedrawsKeepRowsAsTypedAndFollowRenamedBlocks) {
    choose(row(0).question, QStringLiteral("Stepen obrazovanja"));
    choose(row(0).valueList, QStringLiteral("MR"));
    QTest::mouseClick(panel().addConditionButton(), Qt::LeftButton);
    choose(row(1).op, QStringLiteral(">"));
    QTest::keyClicks(row(1).valueField, "7");

    window->render();
    ASSERT_EQ(panel().conditionRows().size(), 2u);
    ASSERT_NE(row(0).valueList, nullptr);
    EXPECT_EQ(row(0).valueList->currentText(), QStringLiteral("MR"));
    EXPECT_EQ(row(1).valueField->text(), QStringLiteral("7"));
    QTest::keyClicks(row(1).valueField, "5");
    window->render();
    EXPECT_EQ(row(1).valueField->text(), QStringLiteral("75"));
    EXPECT_EQ(state().decisionDraft.conditions[1].value, "75");

    // A renamed question shows its new text; a renamed answer is listed by it, and the value
    // stored under the old text is kept while no answer is chosen.
    setNodeText(state(), *window, "q_edu", "Obrazovanje");
    setNodeText(state(), *window, "edu_mr", "Magistar");
    window->render();
    EXPECT_EQ(row(0).question->currentText(), QStringLiteral("Obrazovanje"));
    ASSERT_NE(row(0).valueList, nullptr);
    EXPECT_GE(row(0).valueList->findText(QStringLiteral("Magistar")), 0);
    EXPECT_EQ(row(0).valueList->currentIndex(), 0);
    EXPECT_EQ(state().decisionDraft.conditions[0].value, "MR");
}

}  // namespace
}  // namespace kvarelo::testing
