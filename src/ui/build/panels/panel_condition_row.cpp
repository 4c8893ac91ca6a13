#include "ui/build/panels/panel_condition_row.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "inference/decision_rules.h"
#include "ui/build/panels/panel_choice_model.h"
#include "ui/build/panels/panel_text.h"
#include "ui/looks/looks.h"

namespace kvarelo::panels {
namespace {

// 9 px of padding inside the border (the style sheet's border is already outside the layout's
// room); 7 px between cells and between the two lines.
constexpr int kPadding = 9;
constexpr int kGap = 7;
constexpr int kOperatorWidth = 86;
constexpr int kLabelBelow = 5;

// A field label with its control under it, the label without space above.
QVBoxLayout* cell(QLabel* label, QWidget* control) {
    auto* l = new QVBoxLayout();
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(label);
    l->addSpacing(kLabelBelow);
    l->addWidget(control);
    looks::label(label, control);
    return l;
}

}  // namespace

int ConditionRow::focusedPart() const {
    const QWidget* f = QApplication::focusWidget();
    if (!f) return -1;
    const QWidget* parts[] = {question, op, valueList ? static_cast<QWidget*>(valueList) : valueField,
                              remove};
    for (int i = 0; i < 4; ++i)
        if (parts[i] && (parts[i] == f || parts[i]->isAncestorOf(f))) return i;
    return -1;
}

void ConditionRow::focusPart(int part) const {
    QWidget* parts[] = {question, op, valueList ? static_cast<QWidget*>(valueList) : valueField,
                        remove};
    if (part >= 0 && part < 4 && parts[part]) parts[part]->setFocus();
}

ConditionRow buildConditionRow(QWidget* parent, ChoiceModel* questions, const DecisionCondition& c,
                               const std::vector<const Node*>& answers) {
    ConditionRow row;
    row.frame = new QFrame(parent);
    row.frame->setObjectName(QStringLiteral("conditionRow"));
    auto* layout = new QVBoxLayout(row.frame);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);

    // The question (a row naming a question that is gone shows none, yet keeps its id) and the
    // operator.
    row.question = looks::dropDown(row.frame);
    row.question->setModel(questions);
    row.question->setCurrentIndex(questions->rowOf(c.questionId));
    row.op = looks::dropDown(row.frame);
    row.op->setFixedWidth(kOperatorWidth);
    row.op->setMinimumContentsLength(1);
    for (std::string_view code : kDecisionOperators)
        row.op->addItem(QString::fromStdString(operatorLabel(code)),
                        QString::fromUtf8(code.data(), qsizetype(code.size())));
    row.op->setCurrentIndex(row.op->findData(QString::fromStdString(c.op)));
    auto* first = new QHBoxLayout();
    first->setSpacing(kGap);
    first->addLayout(cell(looks::fieldLabel(QStringLiteral("Pitanje"), row.frame), row.question),
                     1);
    first->addLayout(cell(looks::fieldLabel(QStringLiteral("Operator"), row.frame), row.op), 0);
    layout->addLayout(first);
    layout->addSpacing(kGap);

    // The value: one of the offered answers, by its text, where "=" and "≠" compare with one.
    QWidget* value;
    if (!answers.empty() && (c.op == "eq" || c.op == "neq")) {
        row.valueList = looks::dropDown(row.frame);
        row.valueList->addItem(QStringLiteral("— odgovor —"), QString());
        int chosen = 0;
        for (const Node* a : answers) {
            const QString text = QString::fromStdString(a->text);
            row.valueList->addItem(oneLine(text), text);
            // A stored value that no offered answer has any more shows none, yet is kept.
            if (chosen == 0 && a->text == c.value) chosen = row.valueList->count() - 1;
        }
        row.valueList->setCurrentIndex(chosen);
        value = row.valueList;
    } else {
        row.valueField = looks::textField(row.frame);
        row.valueField->setPlaceholderText(QStringLiteral("vrednost"));
        row.valueField->setText(QString::fromStdString(c.value));
        value = row.valueField;
    }
    row.remove = new QPushButton(QStringLiteral("×"), row.frame);
    row.remove->setObjectName(QStringLiteral("removeCondition"));
    row.remove->setToolTip(QStringLiteral("Obriši uslov"));
    row.remove->setAccessibleName(QStringLiteral("Obriši uslov"));
    row.remove->setCursor(Qt::PointingHandCursor);
    row.remove->setMinimumWidth(34);
    row.remove->setFixedHeight(38);
    auto* second = new QHBoxLayout();
    second->setSpacing(kGap);
    second->addLayout(
        cell(looks::fieldLabel(QStringLiteral("Vrednost / odgovor"), row.frame), value), 1);
    second->addWidget(row.remove, 0, Qt::AlignBottom);
    layout->addLayout(second);
    return row;
}

}  // namespace kvarelo::panels
