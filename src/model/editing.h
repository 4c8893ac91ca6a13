// The operations by which BUILD changes the document: adding and removing blocks, making and
// deleting flow links, the block editor's edits, the link selection and clearing everything.
// Each changes the state in place, then asks the window for the redraw and status message it
// needs.
#pragma once

#include <string>

#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

// "＋ Novo pitanje" (type "question") and "＋ Samostalni odgovor / rezultat" (type "answer"; any
// other type also makes a conclusion). Selects the new block.
void addNode(EditorState& s, EditorHooks& ui, const std::string& type);

// Adds an offered answer with its automatic link; nothing for a blank text or a non-question.
void addAnswerToQuestion(EditorState& s, EditorHooks& ui, const std::string& questionId,
                         const std::string& answerText);
// "＋ Da / Ne": adds "Da" and "Ne" where the question lacks them. Nothing for a non-question.
void addYesNo(EditorState& s, EditorHooks& ui, const std::string& questionId);
// "＋ 1 / 2 / 3": adds "1", "2" and "3" where the question lacks them.
void addOneTwoThree(EditorState& s, EditorHooks& ui, const std::string& questionId);

// The "×" on a card: removes the block (a question with its offered answers), its links, and
// what of the conclusion rules depended on it.
void removeNode(EditorState& s, EditorHooks& ui, const std::string& id);
// The "×" beside an offered answer in the block editor: removes it and its links only, and
// leaves the conclusion rules alone. Nothing for a block that is not an offered answer.
void removeOfferedAnswer(EditorState& s, EditorHooks& ui, const std::string& answerId);

// What the flow links panel's form holds when "＋ Dodaj vezu" is pressed.
struct FlowLinkForm {
    std::string fromId;     // "OD BLOKA"; empty when not chosen
    std::string toId;       // "DO BLOKA"; empty when not chosen
    std::string condition;  // "Oznaka veze"
    std::string label;      // "Naziv veze"
};
// "＋ Dodaj vezu". A choice naming a block that is gone counts as not chosen. Returns true when a
// link was made: the form then empties its two text fields and keeps both block choices.
bool addRule(EditorState& s, EditorHooks& ui, const FlowLinkForm& form);

// The end of a drag from a card's handle onto another card.
void createConnectionByDrag(EditorState& s, EditorHooks& ui, const std::string& fromId,
                            const std::string& toId);
// Deletes a link; an automatic link's offered answer is detached and becomes a conclusion.
void deleteRuleConnection(EditorState& s, EditorHooks& ui, const std::string& ruleId);

// Selects a block as a click on its card does, with the redraw of the selection; an id that
// names no block changes nothing.
void selectNode(EditorState& s, EditorHooks& ui, const std::string& id);

// The link selection on the board. Selecting a link that is not there selects none.
void selectEdge(EditorState& s, EditorHooks& ui, const std::string& ruleId);
void clearSelectedEdge(EditorState& s, EditorHooks& ui);
void deleteSelectedEdge(EditorState& s, EditorHooks& ui);

// The block editor's four fields, acting on the given block; the answer type and the required
// flag belong to questions only.
void setNodeText(EditorState& s, EditorHooks& ui, const std::string& nodeId,
                 const std::string& text);
void setNodeKey(EditorState& s, EditorHooks& ui, const std::string& nodeId, const std::string& key);
void setNodeInputType(EditorState& s, EditorHooks& ui, const std::string& nodeId,
                      const std::string& inputType);
void setNodeRequired(EditorState& s, EditorHooks& ui, const std::string& nodeId, bool required);

// "Obriši sve": after a yes to "Obrisati sve blokove i pravila?", empties the document.
void clearDocument(EditorState& s, EditorHooks& ui, Dialogs& dialogs);

}  // namespace kvarelo
