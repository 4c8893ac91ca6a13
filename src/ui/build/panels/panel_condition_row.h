// One condition row of the conclusion rule being composed: the question, the operator, the value
// (a list of the question's offered answers for "=" and "≠", else a text field) and "×".
#pragma once

#include <vector>

#include "model/records.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvarelo::panels {

class ChoiceModel;

struct ConditionRow {
    QFrame* frame = nullptr;
    QComboBox* question = nullptr;
    QComboBox* op = nullptr;
    QComboBox* valueList = nullptr;   // for "=" and "≠" on a question with offered answers
    QLineEdit* valueField = nullptr;  // otherwise
    QPushButton* remove = nullptr;

    // The row's control that has the keyboard focus, by position (0 to 3), or -1.
    int focusedPart() const;
    void focusPart(int part) const;
};

// Builds the row's controls showing the condition; `questions` gives the question list's entries
// and `answers` the offered answers of the row's question (empty when it names none).
ConditionRow buildConditionRow(QWidget* parent, ChoiceModel* questions, const DecisionCondition& c,
                               const std::vector<const Node*>& answers);

}  // namespace kvarelo::panels
