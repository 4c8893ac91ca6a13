// What the consultation asks of the consultation screen. The RUN view implements it; tests fake
// it. Every consultation step ends with exactly one of the render calls below.
#pragma once

#include <string>

#include "model/records.h"

namespace kvarelo {

class RunView {
public:
    virtual ~RunView() = default;

    // The id of the question chosen in the start question list; empty when the list offers no
    // question.
    virtual std::string chosenStartQuestionId() = 0;

    // Applies the saved design of the block (the default design when it has none) to the view's
    // page colour and to the card. Called for the block at which resolving the current block
    // stops, before that block's screen or "Kraj grane" message is drawn; not called for "Kraj",
    // the dead-end card, "Grana nije završena" or the start message, which keep the colours
    // of the screen before them.
    virtual void applyScreenDesign(const Node& block) = 0;

    // The screen of the question that is now the current block. The step number, the recorded
    // answers and whether Back is possible are read from the state's RunState at the call.
    virtual void renderRunQuestion(const Node& question) = 0;

    // The screen of the conclusion that is now the current block. `matchedRule` is the
    // conclusion rule named by RunState.matchedDecisionRuleId when that rule exists, else null.
    virtual void renderRunConclusion(const Node& conclusion, const DecisionRule* matchedRule) = 0;

    // The dead-end card: the chosen offered answer of the question leads nowhere.
    virtual void renderRunDeadEnd(const Node& question, const Node& answer) = 0;

    // A message card with a title (shown as the step line) and a text.
    virtual void renderRunMessage(const std::string& title, const std::string& text) = 0;

    // "Nema definisanog početnog pitanja." in place of the card's content.
    virtual void renderRunStartMessage() = 0;
};

}  // namespace kvarelo
