#pragma once

// A large document for tests: questions "q0", "q1", … ("Pitanje broj 0", …) in a grid of
// `columns` cards a row, each linked to the next by "r1", "r2", … ("Dalje 1", …).

#include <string>
#include <utility>
#include <vector>

#include "model/records.h"

namespace kvarelo::testing {

inline std::pair<std::vector<Node>, std::vector<FlowRule>> questionChain(size_t count,
                                                                         size_t columns = 50) {
    std::vector<Node> nodes;
    std::vector<FlowRule> rules;
    for (size_t i = 0; i < count; ++i) {
        Node n;
        n.id = "q" + std::to_string(i);
        n.type = "question";
        n.text = "Pitanje broj " + std::to_string(i);
        n.x = double(i % columns) * 260;
        n.y = double(i / columns) * 160;
        nodes.push_back(n);
        if (i > 0) {
            FlowRule r;
            r.id = "r" + std::to_string(i);
            r.from = nodes[i - 1].id;
            r.to = n.id;
            r.label = "Dalje " + std::to_string(i);
            rules.push_back(r);
        }
    }
    return {nodes, rules};
}

}  // namespace kvarelo::testing
