// The block editor in the BUILD sidebar, under "Izabrani blok": the selected block's text, key
// and, for a question, its answer type, required flag and offered answers. A framed section.
#pragma once

#include <QFrame>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/looks/held_text.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kvarelo {

class Shell;

class BlockEditorPanel : public QFrame {
    Q_OBJECT

public:
    BlockEditorPanel(EditorState& state, EditorHooks& ui, Shell& shell, QWidget* parent = nullptr);

    // Rebuilds the panel for the selected block, discarding whatever its fields held; with no
    // selected block it shows the empty state. Typing in the fields never calls it, so the text
    // area keeps its focus and caret.
    void renderEditor();

    // The controls, for the window's wiring and for tests.
    QPlainTextEdit* textArea() const { return text_; }
    QLineEdit* keyField() const { return key_; }
    QComboBox* typeList() const { return type_; }
    QCheckBox* requiredBox() const { return required_; }
    QLineEdit* newAnswerField() const { return newAnswer_; }
    QPushButton* designButton() const { return design_; }
    // The texts of the listed offered answers, as shown.
    std::vector<QString> listedAnswers() const;

signals:
    // "🎨 Dizajniraj ovaj ekran": DESIGN should open on this screen.
    void designRequested(const QString& nodeId);

private:
    void buildControls();
    void fillAnswers(const std::string& questionId);
    void textEdited();
    void addTypedAnswer(bool byEnter);

    EditorState& state_;
    EditorHooks& ui_;
    Shell& shell_;
    // The block the panel was built for: every control acts on it.
    std::string nodeId_;

    QVBoxLayout* layout_;
    // Every control of the panel, each shown only for the kinds of block it belongs to.
    std::vector<QWidget*> controls_;
    // The controls laid out now, top to bottom.
    std::vector<QWidget*> shownControls_;
    QLabel* empty_;
    QLabel* badge_;
    QPushButton* design_;
    QLabel* textLabel_;
    QPlainTextEdit* text_;
    // What the text area holds of the block's text.
    looks::HeldText heldText_;
    QLabel* keyLabel_;
    QLineEdit* key_;
    QLabel* typeLabel_;
    QComboBox* type_;
    QWidget* requiredLine_;
    QCheckBox* required_;
    QLabel* answersHeading_;
    QWidget* answers_;
    QVBoxLayout* answersLayout_;
    // What the answer list shows now: a row for each offered answer, or the empty-state box.
    std::vector<QWidget*> answerRows_;
    // The id and text of each offered answer the rows were made for.
    std::vector<std::pair<std::string, std::string>> listedRows_;
    QWidget* newAnswerLine_;
    QLineEdit* newAnswer_;
    QPushButton* addAnswer_;
    QWidget* quickLine_;
    QPushButton* copyBranch_;
    QLabel* copyNote_;
    QLabel* answerNote_;
};

}  // namespace kvarelo
