// A text that changes whenever anything of the document or of the working state changes, so a
// test can show that a refused operation left everything exactly as it was.
#pragma once

#include <string>

#include "model/json_writer.h"
#include "model/records.h"

namespace kvarelo::testing {

inline std::string stateFingerprint(const EditorState& s) {
    std::string out = documentToJson(s, 0);
    out += "\nsel=" + s.selectedNodeId + " rule=" + s.selectedRuleId +
           " design=" + s.selectedDesignNodeId + " counter=" + std::to_string(s.counter) +
           " zoom=" + std::to_string(s.zoom) + " dirty=" + std::to_string(s.designDirty) +
           " draft=" + std::to_string(s.designDraft.has_value()) +
           " run=" + s.run.currentNodeId.value_or("-") + "/" +
           std::to_string(s.run.answers.size()) + "/" + std::to_string(s.run.history.size()) +
           " conds=" + std::to_string(s.decisionDraft.conditions.size()) +
           " designs=" + std::to_string(s.screenDesign.size());
    return out;
}

}  // namespace kvarelo::testing
