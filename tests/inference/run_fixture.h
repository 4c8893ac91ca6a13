// A stand-in for the consultation screen that writes down what it is asked to draw, and small
// builders for the documents the consultation tests walk.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "inference/run_view.h"
#include "model/records.h"

namespace kvarelo::testing {

class FakeRunView : public RunView {
public:
    std::string chosenStartQuestionId() override { return start; }
    void applyScreenDesign(const Node& block) override { log.push_back("design " + block.id); }
    void renderRunQuestion(const Node& question) override {
        log.push_back("question " + question.id);
    }
    void renderRunConclusion(const Node& conclusion, const DecisionRule* rule) override {
        log.push_back("conclusion " + conclusion.id + " rule=" + (rule ? rule->name : "-"));
    }
    void renderRunDeadEnd(const Node& question, const Node& answer) override {
        log.push_back("deadEnd " + question.id + " " + answer.id);
    }
    void renderRunMessage(const std::string& title, const std::string& text) override {
        log.push_back("message " + title + " | " + text);
    }
    void renderRunStartMessage() override { log.push_back("startMessage"); }

    // What was asked since the last call, oldest first.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::string start;
    std::vector<std::string> log;
};

// Builds a document in place, block by block and link by link, in list order.
class DocumentBuilder {
public:
    explicit DocumentBuilder(EditorState& s) : s_(s) {}

    DocumentBuilder& question(const std::string& id, const std::string& text = "",
                              bool required = false) {
        Node n;
        n.id = id;
        n.type = "question";
        n.text = text.empty() ? id : text;
        n.inputType = "single";
        n.required = required;
        s_.nodes.push_back(std::move(n));
        return *this;
    }
    // An offered answer of the question, with its automatic link.
    DocumentBuilder& answer(const std::string& id, const std::string& questionId,
                            const std::string& text) {
        Node n;
        n.id = id;
        n.type = "answer";
        n.text = text;
        n.inputType = "option";
        n.parentQuestionId = questionId;
        s_.nodes.push_back(std::move(n));
        return link(questionId, id, text, true);
    }
    DocumentBuilder& conclusion(const std::string& id, const std::string& text = "") {
        Node n;
        n.id = id;
        n.type = "answer";
        n.text = text.empty() ? id : text;
        n.inputType = "result";
        s_.nodes.push_back(std::move(n));
        return *this;
    }
    DocumentBuilder& link(const std::string& from, const std::string& to,
                          const std::string& condition = "", bool isAuto = false) {
        FlowRule r;
        r.id = "link" + std::to_string(s_.rules.size() + 1);
        r.from = from;
        r.to = to;
        r.condition = condition;
        r.label = isAuto ? condition : "Nastavi";
        r.autoLink = isAuto;
        s_.rules.push_back(std::move(r));
        return *this;
    }
    // A conclusion rule; its name is its id. Conditions are {questionId, operator, value}.
    DocumentBuilder& rule(const std::string& id, const std::string& mode,
                          std::initializer_list<std::vector<std::string>> conditions,
                          const std::string& resultNodeId) {
        DecisionRule r;
        r.id = id;
        r.name = id;
        r.mode = mode;
        for (const auto& c : conditions) {
            DecisionCondition dc;
            dc.questionId = c.at(0);
            dc.op = c.at(1);
            dc.value = c.at(2);
            r.conditions.push_back(std::move(dc));
        }
        r.resultNodeId = resultNodeId;
        s_.decisionRules.push_back(std::move(r));
        return *this;
    }

private:
    EditorState& s_;
};

}  // namespace kvarelo::testing
