#include "model/screen_levels.h"

#include <algorithm>
#include <string_view>

#include "model/fingerprint.h"
#include "model/id_index.h"
#include "model/packed_lists.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "model/visual_style.h"

namespace kvarelo {
namespace {

// The blocks and manual links indexed once by position, so that a walk over thousands of screens
// neither searches the lists nor hashes an id at every step. A block is known by the position of
// the first block with its id, which is the one the id names. Lists keep node-list and link-list
// order.
class ScreenGraph {
public:
    static constexpr int kNone = -1;

    explicit ScreenGraph(const EditorState& s) : nodes_(s.nodes), byId_(s.nodes) {
        const int n = int(nodes_.size());
        canonical_.resize(nodes_.size());
        for (int i = 0; i < n; ++i) canonical_[i] = byId_.add(i);

        // Offered answers by question, and manual link targets by source, as packed lists.
        std::vector<int> answerOwner(nodes_.size(), kNone);
        for (int i = 0; i < n; ++i)
            if (isOfferedAnswer(nodes_[i])) answerOwner[i] = find(*nodes_[i].parentQuestionId);
        packByOwner(nodes_.size(), answerOwner, [](int i) { return i; }, answersStart_, answers_);

        std::vector<int> linkFrom, linkTo;
        linkFrom.reserve(s.rules.size());
        linkTo.reserve(s.rules.size());
        for (const FlowRule& r : s.rules) {
            if (r.autoLink) continue;
            linkFrom.push_back(find(r.from));
            linkTo.push_back(find(r.to));
        }
        packByOwner(nodes_.size(), linkFrom, [&](int k) { return linkTo[size_t(k)]; }, targetsStart_,
                    targets_);
        seen_.assign(nodes_.size(), kNone);
        reachedByManualLink_.assign(nodes_.size(), false);
        for (int t : linkTo)
            if (t != kNone) reachedByManualLink_[t] = true;
    }

    // The start questions, as rootQuestions gives them: the questions no manual link leads
    // into (else every question), stably sorted by x + y. Found here from the links already
    // resolved, which saves hashing every link's target a second time.
    std::vector<int> startQuestions() const {
        std::vector<int> all, roots;
        for (int i = 0; i < int(nodes_.size()); ++i) {
            if (!isQuestion(nodes_[i])) continue;
            all.push_back(i);
            if (!reachedByManualLink_[canonical_[i]]) roots.push_back(i);
        }
        if (roots.empty()) roots = std::move(all);
        std::stable_sort(roots.begin(), roots.end(), [this](int a, int b) {
            return nodes_[a].x + nodes_[a].y < nodes_[b].x + nodes_[b].y;
        });
        return roots;
    }

    // The position of the block the id names, or kNone.
    int find(std::string_view id) const { return byId_.find(id); }
    int canonical(int position) const { return canonical_[position]; }
    const Node& node(int position) const { return nodes_[position]; }

    // Calls f with the position of each successor screen of the block at `from`, in order, once.
    template <typename F>
    void forEachSuccessor(int from, F&& f) {
        if (from == kNone || !isQuestion(nodes_[from])) return;
        const auto follow = [&](int source) {
            for (int k = targetsStart_[source]; k < targetsStart_[source + 1]; ++k) {
                const int t = targets_[k];
                if (t == kNone || !isScreen(nodes_[t]) || seen_[t] == from) continue;
                seen_[t] = from;
                f(t);
            }
        };
        for (int k = answersStart_[from]; k < answersStart_[from + 1]; ++k)
            follow(canonical_[answers_[k]]);
        follow(from);
    }

private:
    const std::vector<Node>& nodes_;
    IdIndex byId_;
    std::vector<int> canonical_;
    std::vector<int> answersStart_, answers_;
    std::vector<int> targetsStart_, targets_;
    std::vector<int> seen_;  // the block whose successors last met each block
    std::vector<bool> reachedByManualLink_;
};

std::string levelSavedMessage(int level) {
    return "Dizajn je sačuvan za nivo " + std::to_string(level + 1) + ".";
}

// The draft and the screen it belongs to; the draft is taken first because loading it
// normalises the designs, which may move the open screen.
struct OpenDraft {
    ScreenDesign* draft = nullptr;
    const Node* node = nullptr;
};
OpenDraft openDraft(EditorState& s) {
    OpenDraft o;
    o.draft = currentScreenDesign(s);
    o.node = currentDesignNode(s);
    return o;
}

// Writes the style over a screen's saved design (a default design when it has none).
void restyle(EditorState& s, const std::string& id, const VisualStyle& style) {
    const auto saved = s.screenDesign.find(id);
    const ScreenDesign base = saved == s.screenDesign.end() ? defaultScreenDesign() : saved->second;
    s.screenDesign[id] = applyStyleToDesign(base, style);
}

}  // namespace

std::vector<std::string> screenSuccessorIds(const EditorState& s, const std::string& id) {
    std::vector<std::string> out;
    ScreenGraph graph(s);
    graph.forEachSuccessor(graph.find(id), [&](int t) { out.push_back(graph.node(t).id); });
    return out;
}

namespace {

// The level of each screen, at the position of the block its id names (see ScreenGraph).
std::vector<int> levelsByPosition(const EditorState& s, ScreenGraph& graph,
                                  const std::vector<const Node*>& screens) {
    constexpr int kUnset = -1;
    std::vector<int> level(s.nodes.size(), kUnset);
    const auto positionOf = [&](const Node* n) {
        return graph.canonical(int(n - s.nodes.data()));
    };

    std::vector<int> roots = graph.startQuestions();
    if (roots.empty())  // no question at all: every conclusion starts a tree
        for (const Node* n : screens) roots.push_back(int(n - s.nodes.data()));

    // Breadth first from all roots at once: every screen gets its fewest steps from the
    // nearest root, and a loop cannot deepen it.
    std::vector<int> queue;
    queue.reserve(screens.size());
    for (const int r : roots) {
        const int p = graph.canonical(r);
        if (level[p] == 0) continue;
        level[p] = 0;
        queue.push_back(p);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int taken = queue[head];
        const int next = level[taken] + 1;
        graph.forEachSuccessor(taken, [&](int t) {
            if (level[t] != kUnset && level[t] <= next) return;
            level[t] = next;
            queue.push_back(t);
        });
    }

    // A rule's conclusion comes after the deepest question the rule tests, not after the first.
    for (const DecisionRule& rule : s.decisionRules) {
        int deepest = kUnset;
        for (const DecisionCondition& c : rule.conditions) {
            const int p = graph.find(c.questionId);
            if (p != ScreenGraph::kNone) deepest = std::max(deepest, level[p]);
        }
        const int result = graph.find(rule.resultNodeId);
        if (deepest == kUnset || result == ScreenGraph::kNone ||
            !isConclusion(graph.node(result)))
            continue;
        level[result] = std::max(level[result], deepest + 1);  // never lowered
    }

    // Screens nothing leads to: each on a level of its own after all others.
    int deepest = kUnset;
    for (const Node* n : screens) deepest = std::max(deepest, level[positionOf(n)]);
    for (const Node* n : screens) {
        int& l = level[positionOf(n)];
        if (l == kUnset) l = ++deepest;
    }

    return level;
}

}  // namespace

ScreenLevels calculateScreenLevels(const EditorState& s) {
    const std::vector<const Node*> screens = designableNodes(s);
    if (screens.empty()) return {};
    ScreenGraph graph(s);
    const std::vector<int> level = levelsByPosition(s, graph, screens);
    ScreenLevels out;
    out.reserve(screens.size());
    for (const Node* n : screens)
        out.emplace(n->id, level[size_t(graph.canonical(int(n - s.nodes.data())))]);
    return out;
}

std::optional<int> currentDesignLevel(const EditorState& s) {
    if (!currentDesignNode(s)) return std::nullopt;
    // Worked out for the one screen: a table of every screen's level would cost more than the
    // walk itself in a large document, and DESIGN asks at every redraw.
    const std::vector<const Node*> screens = designableNodes(s);
    const auto open = std::find_if(screens.begin(), screens.end(), [&](const Node* n) {
        return n->id == s.selectedDesignNodeId;
    });
    if (open == screens.end()) return std::nullopt;
    ScreenGraph graph(s);
    const std::vector<int> level = levelsByPosition(s, graph, screens);
    return level[size_t(graph.canonical(int(*open - s.nodes.data())))];
}

uint64_t screenLevelsFingerprint(const EditorState& s) {
    uint64_t print = blocksFingerprint(s.nodes);
    fold(print, s.rules.size());
    for (const FlowRule& r : s.rules) {
        fold(print, r.from);
        fold(print, r.to);
        fold(print, uint64_t(r.autoLink));
    }
    fold(print, s.decisionRules.size());
    for (const DecisionRule& rule : s.decisionRules) {
        fold(print, rule.conditions.size());
        for (const DecisionCondition& c : rule.conditions) fold(print, c.questionId);
        fold(print, rule.resultNodeId);
    }
    return print;
}

void copyCurrentDesignToAll(EditorState& s, EditorHooks& ui, DesignHooks& view) {
    const OpenDraft open = openDraft(s);
    if (!open.draft || !open.node) return;
    const ScreenLevels levels = calculateScreenLevels(s);
    const auto own = levels.find(open.node->id);
    if (own == levels.end()) {
        ui.showStatus("Nivo ovog ekrana nije mogao da se odredi.");
        return;
    }
    const int l = own->second;
    const std::string openId = open.node->id;

    s.screenDesign[openId] = cloneDesign(open.draft);
    const VisualStyle style = visualStyleFromDesign(*open.draft);
    int targets = 0;
    for (const Node* n : designableNodes(s)) {
        const auto it = levels.find(n->id);
        if (it == levels.end() || it->second != l) continue;
        ++targets;
        if (n->id != openId) restyle(s, n->id, style);
    }
    s.designDirty = false;

    view.renderDesignSaveState(levelSavedMessage(l));
    ui.showStatus("Dizajn je sačuvan za " + std::to_string(targets) + " ekran" +
                  (targets == 1 ? "" : "a") + " nivoa " + std::to_string(l + 1) + ".");
}

void saveDesignForWholeTree(EditorState& s, EditorHooks& ui, DesignHooks& view) {
    const OpenDraft open = openDraft(s);
    if (!open.draft || !open.node) return;
    const std::string openId = open.node->id;

    s.screenDesign[openId] = cloneDesign(open.draft);
    const VisualStyle style = visualStyleFromDesign(*open.draft);
    int screens = 0;
    for (const Node* n : designableNodes(s)) {
        ++screens;
        if (n->id != openId) restyle(s, n->id, style);
    }
    s.designDirty = false;

    view.renderDesignSaveState("Dizajn je sačuvan za celo stablo.");
    // "ekrana" stays as it is whatever the count.
    ui.showStatus("Dizajn je sačuvan za celo stablo (" + std::to_string(screens) + " ekrana).");
}

}  // namespace kvarelo
