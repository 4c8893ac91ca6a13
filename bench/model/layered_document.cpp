/*
 * Generates a questionnaire as a near-square grid of five-block groups, with positions and links
 * both computed from the group number and nothing random. Blocks are appended before links, since
 * an automatic link copies its target's text. Links run from a lower block index to a higher one,
 * so the network has no cycles.
 */
#include "model/layered_document.h"

#include <cmath>
#include <string>

#include "model/screen_design.h"

namespace kvarelo::bench {
namespace {

// A group takes two columns (the question, then its answers and conclusion) and one row band
// of four stacked cards.
constexpr double kColumn = 320;
constexpr double kStack = 150;
constexpr double kBand = 4 * kStack;
constexpr double kMargin = 40;

}  // namespace

EditorState generateLayeredDocument(size_t blocks) {
    EditorState s;
    const size_t groups = (blocks + 4) / 5;
    // For 10,000 blocks there are 2,000 groups, so 45 columns and 45 rows, the last row holding 20
    // groups. The minimum of 1 keeps the divisions by columns valid when blocks is 0.
    const size_t columns = std::max<size_t>(1, size_t(std::ceil(std::sqrt(double(groups)))));
    const size_t rows = (groups + columns - 1) / columns;
    // The number in an id is also the block's index in s.nodes; link() relies on this, so the
    // order of appending must match.
    const auto id = [](size_t i) { return "n" + std::to_string(i); };
    s.nodes.reserve(groups * 5);
    for (size_t g = 0; g < groups; ++g) {
        const double left = kMargin + double(g % columns) * 2 * kColumn;
        // In a 45-column grid, group 46 is in column 1, row 1: left is 680 and top 640. Its
        // question sits at y = 790, level with the second answer.
        const double top = kMargin + double(g / columns) * kBand;
        Node q;
        q.id = id(g * 5);
        q.type = "question";
        q.text = "Pitanje " + std::to_string(g + 1) + ": koliko često koristite ovaj alat?";
        q.inputType = "single";
        q.required = g % 2 == 0;
        q.x = left;
        q.y = top + kStack;
        q.key = "field_" + std::to_string(g * 5);
        s.nodes.push_back(std::move(q));
        for (size_t k = 1; k <= 4; ++k) {
            Node n;
            n.id = id(g * 5 + k);
            n.type = "answer";
            n.x = left + kColumn;
            n.y = top + double(k - 1) * kStack;
            n.key = "field_" + std::to_string(g * 5 + k);
            if (k < 4) {
                n.text = k == 1 ? "Svaki dan" : k == 2 ? "Ponekad" : "Nikad";
                n.inputType = "option";
                n.parentQuestionId = id(g * 5);
            } else {
                n.text = "Zaključak " + std::to_string(g + 1) + ": preporuka za dalje";
                n.inputType = "result";
            }
            s.nodes.push_back(std::move(n));
        }
    }
    const auto link = [&](size_t from, size_t to, bool isAuto) {
        FlowRule r;
        r.id = "rule_" + std::to_string(s.rules.size());
        r.from = id(from);
        r.to = id(to);
        r.autoLink = isAuto;
        r.label = isAuto ? s.nodes[to].text : "";
        r.condition = isAuto ? s.nodes[to].text : "";
        s.rules.push_back(std::move(r));
    };
    s.rules.reserve(groups * 6);
    for (size_t g = 0; g < groups; ++g) {
        const size_t q = g * 5;
        for (size_t k = 1; k <= 3; ++k) link(q, q + k, true);
        const size_t column = g % columns;
        const size_t row = g / columns;
        const bool lastColumn = column + 1 == columns || g + 1 == groups;
        const size_t right = g + 1;
        // Falls back to the right-hand neighbour when no group exists diagonally below. With 2,000
        // groups in 45 columns, group 0 reaches group 46, but group 1960 would need 2006 and takes
        // 1961.
        const size_t downRight = row + 1 < rows && right + columns < groups ? right + columns : right;
        // At the right edge, or in the last group, there is no next column to lead to, so the
        // answer ends at its own conclusion.
        link(q + 1, lastColumn ? q + 4 : right * 5, false);
        link(q + 2, lastColumn ? q + 4 : downRight * 5, false);
        link(q + 3, q + 4, false);
    }
    ensureScreenDesign(s);
    s.counter = static_cast<long long>(s.nodes.size()) + 1;
    return s;
}

}  // namespace kvarelo::bench
