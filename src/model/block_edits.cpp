// The block editor's edits and clearing the whole document.
#include "model/editing.h"

#include "model/document_file.h"
#include "model/queries.h"

namespace kvarelo {

void setNodeText(EditorState& s, EditorHooks& ui, const std::string& nodeId,
                 const std::string& text) {
    Node* node = findNode(s, nodeId);
    if (!node) return;
    node->text = text;
    // The automatic link of an offered answer is labelled with the answer, so it follows it.
    if (isOfferedAnswer(*node)) {
        const std::string& question = parentOf(*node);
        for (FlowRule& r : s.rules) {
            if (r.autoLink && r.from == question && r.to == nodeId) {
                r.condition = text;
                r.label = text;
            }
        }
    }
    ui.renderAfterTextEdit();
}

void setNodeKey(EditorState& s, EditorHooks& ui, const std::string& nodeId,
                const std::string& key) {
    Node* node = findNode(s, nodeId);
    if (!node) return;
    node->key = key;
    ui.renderNodes();
}

void setNodeInputType(EditorState& s, EditorHooks& ui, const std::string& nodeIdArg,
                      const std::string& inputType) {
    const std::string nodeId = nodeIdArg;  // the additions below may move the blocks
    Node* node = findNode(s, nodeId);
    if (!node || !isQuestion(*node)) return;
    node->inputType = inputType;
    if (inputType == "boolean" && offeredAnswers(s, nodeId).empty()) {
        addYesNo(s, ui, nodeId);
        return;
    }
    ui.renderNodes();
}

void setNodeRequired(EditorState& s, EditorHooks& ui, const std::string& nodeId, bool required) {
    Node* node = findNode(s, nodeId);
    if (!node || !isQuestion(*node)) return;
    node->required = required;
    ui.renderNodes();
}

void clearDocument(EditorState& s, EditorHooks& ui, Dialogs& dialogs) {
    if (!dialogs.confirm("Obrisati sve blokove i pravila?")) return;
    // The counter, the zoom, the rules tab and the conclusion rule draft stay as they are.
    letGoOfDocument(s);
    s.selectedDesignNodeId.clear();
    s.designDraft.reset();
    s.designDirty = false;
    s.selectedNodeId.clear();
    s.selectedRuleId.clear();
    s.connectionDrag.reset();
    s.run = RunState{};
    ui.render();
}

}  // namespace kvarelo
