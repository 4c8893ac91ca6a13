// Copying a branch: the start block, everything a flow link leads to from it, and the offered
// answers of every question on the way, placed as a whole below the original.
#include "model/branch_copy.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/queries.h"
#include "model/uid.h"

namespace kvarelo {
namespace {

// Where a card's height is not measured it counts as this many board pixels.
constexpr double kEstimatedCardHeight = 120;
// The gap between the original branch and its copy.
constexpr double kCopyGap = 110;
// The copied start block comes to rest this far from the board view's top-left corner.
constexpr double kScrollMargin = 80;

// The document as numbered ids with the steps of the walk between them: each step is a flow
// link (from its source to its target) or an offered answer (from its question to it). Ids that
// name no block, such as the far end of a link to a removed block, get numbers too, so the walk
// passes through them like any other id. The ids are hashed once here; everything after works on
// numbers.
struct BranchGraph {
    std::vector<std::string_view> ids;  // by number
    std::vector<int> nodeNumber;        // for each block, the number of its id
    std::vector<int> parentNumber;      // for each block, its question's number, or -1
    std::vector<int> ruleFrom;          // for each link
    std::vector<int> ruleTo;
    std::vector<int> firstStep;  // per number, into `steps`; firstStep[n + 1] ends the range
    std::vector<int> steps;
};

// Views into the state's ids: valid until the blocks or links are changed.
BranchGraph buildGraph(const EditorState& s, std::string_view startId, int& startNumber) {
    BranchGraph g;
    std::unordered_map<std::string_view, int> numbers;
    numbers.reserve(s.nodes.size() + s.rules.size());
    auto numberOf = [&](std::string_view id) {
        const auto [it, added] = numbers.try_emplace(id, static_cast<int>(g.ids.size()));
        if (added) g.ids.push_back(id);
        return it->second;
    };
    g.nodeNumber.reserve(s.nodes.size());
    for (const Node& n : s.nodes) g.nodeNumber.push_back(numberOf(n.id));
    g.parentNumber.reserve(s.nodes.size());
    for (const Node& n : s.nodes)
        g.parentNumber.push_back(hasParent(n) ? numberOf(*n.parentQuestionId) : -1);
    g.ruleFrom.reserve(s.rules.size());
    g.ruleTo.reserve(s.rules.size());
    for (const FlowRule& r : s.rules) {
        g.ruleFrom.push_back(numberOf(r.from));
        g.ruleTo.push_back(numberOf(r.to));
    }
    startNumber = numberOf(startId);

    // The steps grouped by where they start.
    const size_t count = g.ids.size();
    g.firstStep.assign(count + 1, 0);
    for (int from : g.ruleFrom) ++g.firstStep[from + 1];
    for (int parent : g.parentNumber)
        if (parent >= 0) ++g.firstStep[parent + 1];
    for (size_t i = 0; i < count; ++i) g.firstStep[i + 1] += g.firstStep[i];
    g.steps.resize(g.firstStep[count]);
    std::vector<int> fill(g.firstStep.begin(), g.firstStep.end() - 1);
    for (size_t i = 0; i < g.ruleFrom.size(); ++i) g.steps[fill[g.ruleFrom[i]]++] = g.ruleTo[i];
    for (size_t i = 0; i < g.parentNumber.size(); ++i)
        if (g.parentNumber[i] >= 0) g.steps[fill[g.parentNumber[i]]++] = g.nodeNumber[i];
    return g;
}

// Makes room for `more` entries at once, growing geometrically so that repeated small copies in
// a large document do not move the whole list each time.
template <typename T>
void reserveMore(std::vector<T>& list, size_t more) {
    const size_t needed = list.size() + more;
    if (needed > list.capacity()) list.reserve(std::max(needed, list.capacity() * 2));
}

// The depth-first walk from the start: which numbers belong to the branch.
std::vector<char> walkBranch(const BranchGraph& g, int start) {
    std::vector<char> visited(g.ids.size(), 0);
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int id = stack.back();
        stack.pop_back();
        if (visited[id]) continue;
        visited[id] = 1;
        for (int i = g.firstStep[id]; i < g.firstStep[id + 1]; ++i)
            if (!visited[g.steps[i]]) stack.push_back(g.steps[i]);
    }
    return visited;
}

}  // namespace

std::unordered_set<std::string> collectBranchNodeIds(const EditorState& s,
                                                     const std::string& startId) {
    int start = 0;
    const BranchGraph g = buildGraph(s, startId, start);
    const std::vector<char> visited = walkBranch(g, start);
    std::unordered_set<std::string> branch;
    for (size_t i = 0; i < visited.size(); ++i)
        if (visited[i]) branch.emplace(g.ids[i]);
    return branch;
}

void duplicateBranch(EditorState& s, EditorHooks& ui, const std::string& startIdArg,
                     BranchDirection direction) {
    const std::string startId = startIdArg;  // the caller's id may live in the growing list
    if (!findNode(s, startId)) return;
    int start = 0;
    const BranchGraph g = buildGraph(s, startId, start);
    const std::vector<char> inBranch = walkBranch(g, start);

    // The blocks to copy, in node-list order.
    std::vector<size_t> originals;
    for (size_t i = 0; i < s.nodes.size(); ++i)
        if (inBranch[g.nodeNumber[i]]) originals.push_back(i);
    if (originals.empty()) return;

    double minY = s.nodes[originals.front()].y;
    double maxY = minY + kEstimatedCardHeight;
    for (size_t i : originals) {
        minY = std::min(minY, s.nodes[i].y);
        maxY = std::max(maxY, s.nodes[i].y + kEstimatedCardHeight);
    }
    double dx = 0;
    double dy = 0;
    switch (direction) {
        case BranchDirection::Down:
            dy = (maxY - minY) + kCopyGap;
            break;
    }

    // Every new id exists before the first copy, so that references inside the branch can be
    // carried over whatever the order of the blocks. An id with no new one is not copied.
    std::vector<std::string> newIdOf(g.ids.size());
    for (size_t i : originals) {
        std::string& newId = newIdOf[g.nodeNumber[i]];
        if (newId.empty()) newId = uid(s.nodes[i].type);
    }
    auto copied = [&](int number) { return !newIdOf[number].empty(); };

    // Only links among the copied blocks come along; nothing outside leads into the copy.
    std::vector<size_t> linksToCopy;
    for (size_t i = 0; i < s.rules.size(); ++i)
        if (copied(g.ruleFrom[i]) && copied(g.ruleTo[i])) linksToCopy.push_back(i);

    // Room is made first, so the originals stay where they are while the copies are appended.
    // From here on the graph's views of the ids may dangle; only its numbers are used.
    const std::string startCopyId = newIdOf[start];
    bool startPlaced = false;
    double startX = 0;
    double startY = 0;
    reserveMore(s.nodes, originals.size());
    for (size_t i : originals) {
        Node copy = s.nodes[i];
        copy.id = newIdOf[g.nodeNumber[i]];
        copy.x += dx;
        copy.y += dy;
        if (g.parentNumber[i] >= 0 && copied(g.parentNumber[i]))
            copy.parentQuestionId = newIdOf[g.parentNumber[i]];
        if (!copy.key.empty()) copy.key += "_copy_" + std::to_string(s.counter++);
        if (!startPlaced && g.nodeNumber[i] == start) {
            startPlaced = true;
            startX = copy.x;
            startY = copy.y;
        }
        s.nodes.push_back(std::move(copy));
    }
    reserveMore(s.rules, linksToCopy.size());
    for (size_t i : linksToCopy) {
        FlowRule link = s.rules[i];
        link.id = uid("rule");
        link.from = newIdOf[g.ruleFrom[i]];
        link.to = newIdOf[g.ruleTo[i]];
        s.rules.push_back(std::move(link));
    }

    s.selectedNodeId = startCopyId;
    ui.render();
    ui.scrollBoardSmoothlyTo(std::max(0.0, (startX - kScrollMargin) * s.zoom),
                             std::max(0.0, (startY - kScrollMargin) * s.zoom));
    ui.showStatus("Kopirana je cela grana (" + std::to_string(originals.size()) + " blokova).");
}

}  // namespace kvarelo
