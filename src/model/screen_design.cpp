#include "model/screen_design.h"

#include <unordered_set>

#include "model/queries.h"

namespace kvarelo {

ScreenDesign defaultScreenDesign() { return ScreenDesign{}; }

void ensureScreenDesign(EditorState& s) {
    // Designs are typed records, so a stored design already carries every field: what a file
    // lacked was filled with its default when it was read.
    std::unordered_set<std::string_view> screens;
    screens.reserve(s.nodes.size());
    for (const Node& n : s.nodes) {
        if (!isScreen(n)) continue;
        screens.insert(n.id);
        s.screenDesign.try_emplace(n.id);
    }
    if (s.screenDesign.size() != screens.size()) {
        std::erase_if(s.screenDesign,
                      [&](const auto& entry) { return !screens.count(entry.first); });
    }

    if (s.selectedDesignNodeId.empty() || !screens.count(s.selectedDesignNodeId)) {
        std::string next;
        auto roots = rootQuestions(s);
        if (!roots.empty()) {
            next = roots.front()->id;
        } else {
            for (const Node& n : s.nodes)
                if (isScreen(n)) {
                    next = n.id;
                    break;
                }
        }
        s.selectedDesignNodeId = next;
        s.designDraft.reset();
        s.designDirty = false;
    }
}

}  // namespace kvarelo
