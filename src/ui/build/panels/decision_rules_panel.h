// The rules panel's tab "Zaključna pravila": composing a conclusion rule (name, AND / OR, its
// conditions and the conclusion it leads to), saving it, and the list of saved rules.
#pragma once

#include <QWidget>
#include <vector>

#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/build/panels/panel_condition_row.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kvarelo {

namespace panels {
class ChoiceModel;
class RuleCardList;
}  // namespace panels

class DecisionRulesPanel : public QWidget {
public:
    DecisionRulesPanel(EditorState& state, EditorHooks& ui, QWidget* parent = nullptr);

    // Makes sure the rule being composed has at least one condition row.
    void ensureDecisionDraft();
    // Redraws the condition rows from the draft and rebuilds the conclusion drop-down. The name
    // and the AND / OR choice are left as they are.
    void renderDecisionBuilder();
    // Redraws the list of saved rules.
    void renderDecisionRules();

    // The controls, for tests.
    QLineEdit* nameField() const { return name_; }
    QComboBox* modeList() const { return mode_; }
    QComboBox* resultList() const { return result_; }
    QPushButton* addConditionButton() const { return addCondition_; }
    QPushButton* saveButton() const { return save_; }
    const std::vector<panels::ConditionRow>& conditionRows() const { return rows_; }
    panels::RuleCardList* ruleList() const { return ruleList_; }

private:
    // What a condition row was built from. A redraw that finds the same for every row, and
    // the same questions to choose from, keeps the rows it has: they would be built alike, and
    // rebuilding them would lay the whole tab out again.
    struct RowSource {
        std::string questionId;
        std::string op;
        std::string value;
        std::vector<std::string> answers;
        bool operator==(const RowSource&) const = default;
    };
    std::vector<RowSource> rowSources() const;
    void rebuildRows();
    void saveRule();

    EditorState& state_;
    EditorHooks& ui_;
    panels::ChoiceModel* questions_;
    panels::ChoiceModel* results_;
    QLineEdit* name_;
    QComboBox* mode_;
    QVBoxLayout* rowsLayout_;
    QWidget* rowsBox_;
    std::vector<panels::ConditionRow> rows_;
    std::vector<RowSource> builtFrom_;
    QPushButton* addCondition_;
    QComboBox* result_;
    QPushButton* save_;
    panels::RuleCardList* ruleList_;
};

}  // namespace kvarelo
