/*
 * Builds a synthetic questionnaire in memory at the size the caller asks for. Blocks come first,
 * because links address them by index and copy their ids and texts. One random engine with a fixed
 * seed feeds the manual links and then the decision rules, so a different link count also shifts
 * the draws the rules get.
 */
#include "model/document_generator.h"

#include <random>

#include "model/queries.h"
#include "model/screen_design.h"

namespace kvarelo::bench {

EditorState generateDocument(const DocumentSize& size) {
    EditorState s;
    std::mt19937 random(7);
    s.nodes.reserve(size.blocks);
    // Blocks come in groups: a question, three offered answers, a conclusion.
    for (size_t i = 0; i < size.blocks; ++i) {
        Node n;
        const size_t group = i / 5;
        const size_t role = i % 5;
        n.id = "n" + std::to_string(i);
        // Groups stand 40 to a row. Block 207 is role 2 of group 41, so x = 400 + 120 = 520 and y
        // = 150 + 40 + 0.5 = 190.5.
        n.x = static_cast<double>((group % 40) * 400 + role * 60);
        n.y = static_cast<double>((group / 40) * 150 + role * 20) + 0.5;
        if (role == 0) {
            n.type = "question";
            n.text = "Pitanje broj " + std::to_string(group) + " o nečemu važnom?";
            n.inputType = "single";
            n.required = true;
        } else if (role < 4) {
            n.type = "answer";
            n.text = "Odgovor " + std::to_string(role);
            n.inputType = "option";
            n.parentQuestionId = "n" + std::to_string(group * 5);
        } else {
            n.type = "answer";
            n.text = "Zaključak " + std::to_string(group) + "\n";
            n.inputType = "result";
        }
        n.key = "field_" + std::to_string(i);
        s.nodes.push_back(std::move(n));
    }
    auto addLink = [&](size_t from, size_t to, bool isAuto) {
        FlowRule r;
        r.id = "rule_" + std::to_string(s.rules.size());
        r.from = s.nodes[from].id;
        r.to = s.nodes[to].id;
        r.autoLink = isAuto;
        r.label = isAuto ? s.nodes[to].text : "Nastavi";
        r.condition = isAuto ? s.nodes[to].text : "";
        s.rules.push_back(std::move(r));
    };
    // Stops once size.links is reached, so a small count leaves later answers unlinked. The
    // division finds the group's question: answer 7 is linked from block 5.
    for (size_t i = 0; i < s.nodes.size() && s.rules.size() < size.links; ++i)
        if (isOfferedAnswer(s.nodes[i])) addLink((i / 5) * 5, i, true);
    std::uniform_int_distribution<size_t> pick(0, size.blocks - 1);
    // Fills the remaining count. Self-links are drawn again, but repeated pairs and backward links
    // stay, so cycles can arise.
    while (s.rules.size() < size.links) {
        size_t from = pick(random), to = pick(random);
        if (from != to) addLink(from, to, false);
    }
    for (size_t i = 0; i < size.decisionRules; ++i) {
        DecisionRule r;
        r.id = "decision_" + std::to_string(i);
        r.name = "Pravilo " + std::to_string(i + 1);
        r.mode = i % 2 ? "any" : "all";
        for (int c = 0; c < 5; ++c)
            r.conditions.push_back({"n" + std::to_string((pick(random) / 5) * 5), "eq",
                                    "Odgovor " + std::to_string(c % 3 + 1), Json()});
        // With size.blocks a multiple of five this names a conclusion: a draw of 13 gives 2 * 5 +
        // 4, so n14.
        r.resultNodeId = "n" + std::to_string((pick(random) / 5) * 5 + 4);
        s.decisionRules.push_back(std::move(r));
    }
    ensureScreenDesign(s);
    // imageBytes counts base64 characters, not decoded bytes: 204,800 of them decode to 153,600
    // bytes.
    const std::string image = "data:image/png;base64," + std::string(size.imageBytes, 'A');
    size_t withImage = 0;
    for (const Node& n : s.nodes) {
        if (withImage >= size.designsWithImage) break;
        if (!isScreen(n)) continue;
        s.screenDesign[n.id].imageData = image;
        ++withImage;
    }
    s.counter = static_cast<long long>(s.nodes.size()) + 1;
    return s;
}

}  // namespace kvarelo::bench
