#include "model/screen_design.h"

#include "model/id_index.h"
#include "model/queries.h"

namespace kvarelo {

ScreenDesign defaultScreenDesign() { return ScreenDesign{}; }

void ensureScreenDesign(EditorState& s) {
    // Designs are typed records, so a stored design already carries every field: what a file
    // lacked was filled with its default when it was read.
    //
    // The screens' ids in a flat table, and the design of each looked up once: with every screen
    // already designed, as at each redraw, nothing is allocated.
    IdIndex screens(s.nodes);
    size_t distinct = 0;
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (!isScreen(n)) continue;
        if (screens.add(i) == i) ++distinct;
        s.screenDesign.try_emplace(n.id);
    }
    const auto isScreenId = [&](std::string_view id) {
        return screens.findEvenEmpty(id) != IdIndex::kNone;
    };
    if (s.screenDesign.size() != distinct) {
        std::erase_if(s.screenDesign,
                      [&](const auto& entry) { return !isScreenId(entry.first); });
    }

    if (s.selectedDesignNodeId.empty() || !isScreenId(s.selectedDesignNodeId)) {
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
