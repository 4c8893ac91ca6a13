// Making and deleting flow links, and the link selection on the board.
#include <algorithm>

#include "model/editing.h"
#include "model/queries.h"
#include "model/text_rules.h"
#include "model/uid.h"

namespace kvarelo {

bool addRule(EditorState& s, EditorHooks& ui, const FlowLinkForm& form) {
    // A choice that names a block no longer there counts as not chosen.
    if (!findNode(s, form.fromId) || !findNode(s, form.toId)) {
        ui.showStatus("Izaberi izvorni i ciljni blok.");
        return false;
    }
    if (form.fromId == form.toId) {
        ui.showStatus("Blok ne može voditi sam u sebe.");
        return false;
    }
    FlowRule link;
    link.id = uid("rule");
    link.from = form.fromId;
    link.to = form.toId;
    link.condition = trimText(form.condition);
    link.label = trimText(form.label);
    link.autoLink = false;
    s.rules.push_back(std::move(link));
    ui.render();
    ui.showStatus("Pravilo je dodato.");
    return true;
}

void createConnectionByDrag(EditorState& s, EditorHooks& ui, const std::string& fromIdArg,
                            const std::string& toIdArg) {
    // Copied: the ids may come from the drag record or the blocks, which the redraw may touch.
    const std::string fromId = fromIdArg;
    const std::string toId = toIdArg;
    if (fromId == toId) {
        ui.showStatus("Blok ne može voditi sam u sebe.");
        return;
    }
    const Node* from = findNode(s, fromId);
    const Node* to = findNode(s, toId);
    if (!from || !to) return;
    const bool linked = std::any_of(s.rules.begin(), s.rules.end(), [&](const FlowRule& r) {
        return r.from == fromId && r.to == toId;
    });
    if (linked) {
        ui.showStatus("Ova dva bloka su već povezana.");
        return;
    }

    FlowRule link;
    link.id = uid("rule");
    link.from = fromId;
    link.to = toId;
    link.autoLink = isQuestion(*from) && isOfferedAnswer(*to) && parentOf(*to) == fromId;
    if (link.autoLink) {
        link.condition = to->text;
        link.label = to->text;
    } else {
        link.label = "Nastavi";
    }
    const std::string status = "Povezano: " + from->text + " → " + to->text;
    s.rules.push_back(std::move(link));
    ui.render();
    ui.showStatus(status);
}

void deleteRuleConnection(EditorState& s, EditorHooks& ui, const std::string& ruleIdArg) {
    // Copied: the caller may pass the selection or the link's own id, both of which go.
    const std::string ruleId = ruleIdArg;
    const auto link = std::find_if(s.rules.begin(), s.rules.end(),
                                   [&](const FlowRule& r) { return r.id == ruleId; });
    // The empty id is an id like any other here (a file may hold a link with it).
    if (link == s.rules.end()) return;

    // Without its automatic link an offered answer is no longer its question's choice: it
    // becomes a conclusion and keeps its text, key, position and links onward.
    if (link->autoLink) {
        Node* target = findNode(s, link->to);
        if (target && isOfferedAnswer(*target) && parentOf(*target) == link->from) {
            target->parentQuestionId.reset();
            target->inputType = "result";
        }
    }
    s.rules.erase(link);
    s.selectedRuleId.clear();
    ui.render();
    ui.showStatus("Veza je obrisana.");
}

void selectEdge(EditorState& s, EditorHooks& ui, const std::string& ruleId) {
    // A link that is not there cannot be selected.
    s.selectedRuleId = findRule(s, ruleId) ? ruleId : std::string();
    ui.renderEdges();
}

void clearSelectedEdge(EditorState& s, EditorHooks& ui) {
    s.selectedRuleId.clear();
    ui.renderEdges();
}

void deleteSelectedEdge(EditorState& s, EditorHooks& ui) {
    if (!findRule(s, s.selectedRuleId)) {
        ui.showStatus("Prvo klikni na vezu.");
        return;
    }
    deleteRuleConnection(s, ui, s.selectedRuleId);
}

}  // namespace kvarelo
