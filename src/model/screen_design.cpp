#include "model/screen_design.h"

#include "model/fingerprint.h"
#include "model/id_index.h"
#include "model/queries.h"

namespace kvarelo {

ScreenDesign defaultScreenDesign() { return ScreenDesign{}; }

namespace {

// Whether the screen open in DESIGN is still a screen.
bool opensAScreen(const EditorState& s) {
    if (s.selectedDesignNodeId.empty()) return false;
    for (const Node& n : s.nodes)
        if (n.id == s.selectedDesignNodeId && isScreen(n)) return true;
    return false;
}

}  // namespace

void ensureScreenDesign(EditorState& s) {
    // Designs are typed records, so a stored design already carries every field: what a file
    // lacked was filled with its default when it was read.
    //
    // With the blocks' ids and kinds as they were when the designs were last brought in line, and
    // as many designs (designs are added for screens only, and taken away only here), the designs
    // are still in line: a pass over the blocks instead of a lookup of each screen's design.
    const uint64_t blocks = blocksFingerprint(s.nodes);
    if (s.designsInLine && s.designsInLine->blocks == blocks &&
        s.designsInLine->designs == s.screenDesign.size() && opensAScreen(s))
        return;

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
    s.designsInLine = DesignsInLine{blocks, s.screenDesign.size()};
}

}  // namespace kvarelo
