// The RUN workspace: the start question list with "Pokreni" and "Restart" over the consultation
// card, which shows one screen of the questionnaire at a time in its saved design. The
// consultation decides what comes next; this view draws what it asks for and hands it the
// user's clicks and key presses.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

#include "inference/run_view.h"
#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/run/run_card.h"

class QComboBox;
class QPushButton;
class QScrollArea;

namespace kvarelo {

class RunPage;
class ScreenCard;

class ConsultationView : public QWidget, public RunView {
public:
    static constexpr int kColumnWidth = 760;
    static constexpr int kPadding = 30;

    // The view shows no status messages and asks for no redraws, so it keeps no hooks.
    ConsultationView(EditorState& state, EditorHooks& ui, QWidget* parent = nullptr);

    // Rebuilds the start question list, keeping the chosen question where it is still offered.
    void renderStartQuestions();
    // Puts the consultation card back to its initial text; the colours stay.
    void resetRunCard();

    // RunView
    std::string chosenStartQuestionId() override;
    // The design of a block colours the page and the card (applyRunScreenDesign), and is the
    // design the next screen is drawn in.
    void applyScreenDesign(const Node& block) override;
    void renderRunQuestion(const Node& question) override;
    void renderRunConclusion(const Node& conclusion, const DecisionRule* matchedRule) override;
    void renderRunDeadEnd(const Node& question, const Node& answer) override;
    void renderRunMessage(const std::string& title, const std::string& text) override;
    void renderRunStartMessage() override;

    // The pieces of the view, for the tests.
    QComboBox* startQuestions() const { return starts_; }
    ScreenCard* card() const { return card_; }
    QColor pageColour() const;
    QScrollArea* scrollArea() const { return scroll_; }

private:
    // Shows a new card content; a keyboard user working in the card carries on in the new one.
    void showScreen(QWidget* content);
    CardActions actions();

    EditorState& state_;
    QScrollArea* scroll_;
    RunPage* page_;
    QComboBox* starts_;
    QPushButton* start_;
    QPushButton* restart_;
    ScreenCard* card_;
    // The text colour the card has now, which screens without a design of their own keep.
    QColor textColour_;
    // The design applied last, in which the next question or conclusion is drawn.
    ScreenDesign design_;
    // The question whose screen was drawn last, as it was then: its answer field still answers
    // it after BUILD has removed the block.
    std::optional<Node> askedQuestion_;
};

}  // namespace kvarelo
