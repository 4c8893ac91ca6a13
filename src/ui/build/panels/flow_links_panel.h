// The rules panel's tab "Veze toka": the form that adds a manual flow link between two chosen
// blocks, and the list of all flow links with a delete button on each.
#pragma once

#include <QWidget>

#include "model/editor_hooks.h"
#include "model/records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvarelo {

namespace panels {
class ChoiceModel;
class FlowLinkList;
}  // namespace panels

class FlowLinksPanel : public QWidget {
public:
    FlowLinksPanel(EditorState& state, EditorHooks& ui, QWidget* parent = nullptr);

    // Refills both block lists of the form from the blocks, keeping their choices where
    // possible.
    void renderSelects();
    // Redraws the list of flow links.
    void renderRules();

    // The controls, for tests.
    QComboBox* fromList() const { return from_; }
    QComboBox* toList() const { return to_; }
    QLineEdit* conditionField() const { return condition_; }
    QLineEdit* labelField() const { return label_; }
    QPushButton* addButton() const { return add_; }
    panels::FlowLinkList* linkList() const { return list_; }
    QLabel* emptyList() const { return empty_; }
    // The id of the block chosen in a list; empty for "— izaberi blok —".
    std::string chosenId(const QComboBox* list) const;

private:
    void addLink();

    EditorState& state_;
    EditorHooks& ui_;
    panels::ChoiceModel* blocks_;
    QComboBox* from_;
    QLineEdit* condition_;
    QComboBox* to_;
    QLineEdit* label_;
    QPushButton* add_;
    QLabel* empty_;
    panels::FlowLinkList* list_;
};

}  // namespace kvarelo
