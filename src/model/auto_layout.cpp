// The column arrangement. Levels come from a longest-path relaxation over the flow links and the
// conclusion rules; blocks that only cycles reach get levels of their own after the rest.
#include "model/auto_layout.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/queries.h"

namespace kvarelo {
namespace {

constexpr int kNoLevel = -1;

// The layout graph. Its entries are the distinct block ids in node-list order (a read file may
// repeat an id; the repeats share the entry of the first block with it, as every search by id
// finds that first block).
struct LayoutGraph {
    std::vector<int> entryOfBlock;  // per block
    std::vector<int> blockOfEntry;  // per entry: its first block
    std::vector<std::vector<int>> targets;
    std::vector<int> inDegree;
};

LayoutGraph buildGraph(const EditorState& s) {
    LayoutGraph g;
    std::unordered_map<std::string_view, int> entryById;
    entryById.reserve(s.nodes.size());
    g.entryOfBlock.reserve(s.nodes.size());
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        const auto [it, added] =
            entryById.try_emplace(s.nodes[i].id, static_cast<int>(g.blockOfEntry.size()));
        if (added) g.blockOfEntry.push_back(static_cast<int>(i));
        g.entryOfBlock.push_back(it->second);
    }
    g.targets.resize(g.blockOfEntry.size());
    g.inDegree.assign(g.blockOfEntry.size(), 0);

    std::unordered_set<uint64_t> edges;
    const auto entry = [&](const std::string& id) {
        const auto it = entryById.find(id);
        return it == entryById.end() ? -1 : it->second;
    };
    const auto addEdge = [&](const std::string& fromId, const std::string& toId) {
        const int a = entry(fromId);
        const int b = entry(toId);
        if (a < 0 || b < 0 || a == b) return;
        if (!edges.insert((uint64_t(uint32_t(a)) << 32) | uint32_t(b)).second) return;
        g.targets[a].push_back(b);
        ++g.inDegree[b];
    };
    for (const FlowRule& r : s.rules) addEdge(r.from, r.to);
    for (const DecisionRule& rule : s.decisionRules)
        for (const DecisionCondition& c : rule.conditions) addEdge(c.questionId, rule.resultNodeId);
    return g;
}

std::vector<int> roots(const EditorState& s, const LayoutGraph& g) {
    std::vector<int> out;
    for (size_t e = 0; e < g.inDegree.size(); ++e)
        if (g.inDegree[e] == 0) out.push_back(static_cast<int>(e));
    if (!out.empty()) return out;
    for (size_t e = 0; e < g.blockOfEntry.size(); ++e)
        if (isQuestion(s.nodes[g.blockOfEntry[e]])) out.push_back(static_cast<int>(e));
    if (out.empty()) out.push_back(0);
    return out;
}

// The levels when the graph has no cycle: the longest path from any root, in one walk in
// topological order. That is where the relaxation ends too, whatever order it walks in, and
// neither its cap nor its pass limit is ever reached (no path is longer than the number of
// blocks less one). Gives nothing when the graph has a cycle.
std::vector<int> acyclicLevels(const LayoutGraph& g) {
    const size_t n = g.targets.size();
    std::vector<int> level(n, 0);
    std::vector<int> remaining = g.inDegree;
    std::vector<int> ready;
    for (size_t e = 0; e < n; ++e)
        if (remaining[e] == 0) ready.push_back(static_cast<int>(e));
    size_t done = 0;
    while (!ready.empty()) {
        const int a = ready.back();
        ready.pop_back();
        ++done;
        for (const int b : g.targets[a]) {
            level[b] = std::max(level[b], level[a] + 1);
            if (--remaining[b] == 0) ready.push_back(b);
        }
    }
    if (done != n) return {};
    return level;
}

// The relaxation itself, for graphs with cycles, where its result depends on the order of the
// walk. Each pass walks the entries in order and raises the targets of every entry that has a
// level; a raise made earlier in the same pass counts. Walking an entry whose level has not
// changed since its last walk raises nothing (its targets only ever rose since), so each pass
// visits only the entries raised since their last visit, in walk order: the passes, and so the
// levels, are exactly those of walking every entry.
void relaxWithCycles(const LayoutGraph& g, int limit, std::vector<int>& level) {
    // The entries waiting for this pass and for the next, one bit each: a pass scans its words
    // in walk order, so it costs the entries it visits plus one step per 64 entries, and an
    // entry raised ahead of the walk is met later in the same pass.
    const size_t n = g.targets.size();
    const size_t words = (n + 63) / 64;
    std::vector<uint64_t> thisPass(words, 0);
    std::vector<uint64_t> nextPass(words, 0);
    const auto mark = [](std::vector<uint64_t>& bits, size_t e) {
        bits[e / 64] |= uint64_t{1} << (e % 64);
    };
    bool any = false;
    for (size_t e = 0; e < n; ++e)
        if (level[e] != kNoLevel) {
            mark(thisPass, e);
            any = true;
        }

    for (int pass = 0; pass < limit && any; ++pass) {
        bool changed = false;
        for (size_t w = 0; w < words; ++w) {
            // Bits set in this word while it is being walked are taken up by the loop.
            while (thisPass[w] != 0) {
                const int bit = std::countr_zero(thisPass[w]);
                thisPass[w] &= thisPass[w] - 1;
                const int a = static_cast<int>(w * 64) + bit;
                const int raised = level[a] + 1;
                if (raised > limit) continue;
                for (const int b : g.targets[a]) {
                    if (level[b] != kNoLevel && raised <= level[b]) continue;
                    level[b] = raised;
                    changed = true;
                    mark(b > a ? thisPass : nextPass, static_cast<size_t>(b));
                }
            }
        }
        if (!changed) break;
        std::swap(thisPass, nextPass);
        any = std::any_of(thisPass.begin(), thisPass.end(), [](uint64_t v) { return v != 0; });
    }
}

int rankOf(const Node& n) {
    if (isQuestion(n)) return 0;
    if (isOfferedAnswer(n)) return 1;
    return 2;
}

}  // namespace

bool autoArrangeBlocks(EditorState& s) {
    if (s.nodes.empty()) return false;
    const LayoutGraph g = buildGraph(s);
    const size_t entries = g.targets.size();

    std::vector<int> level = acyclicLevels(g);
    if (level.empty()) {
        level.assign(entries, kNoLevel);
        for (const int r : roots(s, g)) level[r] = 0;
        relaxWithCycles(g, static_cast<int>(s.nodes.size()), level);

        // What no root reaches lies on or behind cycles: one level each, after the rest,
        // from left to right and top to bottom as the blocks stood.
        std::vector<int> unplaced;
        int highest = 0;
        for (size_t e = 0; e < entries; ++e) {
            if (level[e] == kNoLevel)
                unplaced.push_back(static_cast<int>(e));
            else
                highest = std::max(highest, level[e]);
        }
        std::stable_sort(unplaced.begin(), unplaced.end(), [&](int a, int b) {
            const Node& na = s.nodes[g.blockOfEntry[a]];
            const Node& nb = s.nodes[g.blockOfEntry[b]];
            if (na.x != nb.x) return na.x < nb.x;
            return na.y < nb.y;
        });
        for (const int e : unplaced) level[e] = ++highest;
    }

    // The columns run from 0 without gaps.
    std::vector<int> used = level;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<std::vector<int>> columns(used.size());
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        const int l = level[g.entryOfBlock[i]];
        const size_t column = std::lower_bound(used.begin(), used.end(), l) - used.begin();
        columns[column].push_back(static_cast<int>(i));
    }

    // Positions are computed from the old ones first, then written.
    std::vector<std::pair<double, double>> placed(s.nodes.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        std::vector<int>& column = columns[c];
        std::stable_sort(column.begin(), column.end(), [&](int a, int b) {
            const int ra = rankOf(s.nodes[a]);
            const int rb = rankOf(s.nodes[b]);
            if (ra != rb) return ra < rb;
            return s.nodes[a].y < s.nodes[b].y;
        });
        for (size_t row = 0; row < column.size(); ++row)
            placed[column[row]] = {kLayoutXStart + double(c) * kLayoutXGap,
                                   kLayoutYStart + double(row) * kLayoutYGap};
    }
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        s.nodes[i].x = placed[i].first;
        s.nodes[i].y = placed[i].second;
    }
    return true;
}

}  // namespace kvarelo
