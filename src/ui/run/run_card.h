// The contents of the consultation card, one builder for each screen the consultation draws.
// Each gives a new widget that the view puts into the card in place of the last one; its
// buttons hand the user's choices to the actions given.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "model/records.h"

namespace kvarelo {

struct CardActions {
    std::function<void(const std::string& questionId, const std::string& answerId)> choose;
    std::function<void(const std::string& questionId, const std::string& value)> submit;
    std::function<void()> back;
    std::function<void()> restart;
};

// A question's screen in its design d: step line, title, additional text, image, the answer
// buttons or the answer field with "Nastavi", the answers so far and "← Nazad".
QWidget* questionScreen(const EditorState& s, const Node& question, const ScreenDesign& d,
                        const CardActions& actions);

// A conclusion's screen in its design d: "Rezultat", the rule that led there when one did, the
// additional text, the result box, the image, the answers so far, "← Nazad" and
// "Pokreni ponovo".
QWidget* conclusionScreen(const EditorState& s, const Node& conclusion,
                          const DecisionRule* matchedRule, const ScreenDesign& d,
                          const CardActions& actions);

// The chosen offered answer leads nowhere: "Nedovršena grana", in the card's present text
// colour.
QWidget* deadEndScreen(const EditorState& s, const Node& answer, const QColor& textColour,
                       const CardActions& actions);

// A message with its title as the step line, in the card's present text colour.
QWidget* messageScreen(const EditorState& s, const QString& title, const QString& text,
                       const QColor& textColour, const CardActions& actions);

// Only the empty-state box with the text: the initial card and the start message.
QWidget* emptyScreen(const QString& text);

// The control a keyboard user continues with on a screen: the answer field, else the first
// answer button, else the first enabled button; null when there is none.
QWidget* primaryControl(QWidget* screen);

// The parts of the consultation's look that no design changes: the step line, notes, history,
// the rule line, the plain result box and the buttons of the view. Set once on the view.
QString consultationStyleSheet();

}  // namespace kvarelo
