// Stand-ins for the window and its dialogs that record what the operations ask of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/editor_hooks.h"

namespace kvarelo::testing {

// Drawing and scrolling requests land in one list in the order they come, while status messages go
// to a second one, so a test can check what was redrawn apart from what was said.
class FakeHooks : public EditorHooks {
public:
    void render() override { calls.push_back("render"); }
    void renderNodes() override { calls.push_back("renderNodes"); }
    void renderAfterTextEdit() override { calls.push_back("renderAfterTextEdit"); }
    void renderEdges() override { calls.push_back("renderEdges"); }
    void renderSelection() override { calls.push_back("renderSelection"); }
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void fitAll() override { calls.push_back("fitAll"); }
    // The list gets only the word "scroll"; the target goes to its own field, where a later scroll
    // overwrites it.
    void scrollBoardSmoothlyTo(double left, double top) override {
        calls.push_back("scroll");
        scrolledTo = {left, top};
    }

    // The latest status message, or "" when none was shown.
    std::string lastStatus() const { return statuses.empty() ? "" : statuses.back(); }
    void reset() {
        calls.clear();
        statuses.clear();
    }

    std::vector<std::string> calls;
    std::vector<std::string> statuses;
    std::optional<std::pair<double, double>> scrolledTo;
};

// Answers at once from what the test put in the fields beforehand. Left at their defaults, the
// three choosers return nullopt and confirm returns false.
class FakeDialogs : public Dialogs {
public:
    std::optional<std::string> chooseJsonToOpen() override {
        ++openRequests;
        return openPath;
    }
    std::optional<std::string> chooseSaveLocation(const std::string& suggestedName) override {
        suggested = suggestedName;
        // Runs after the suggested name is recorded and before savePath is read, so the callback
        // may still change the answer. The check is needed because calling an empty std::function
        // throws.
        if (whileChoosing) whileChoosing();
        return savePath;
    }
    bool confirm(const std::string& question) override {
        questions.push_back(question);
        return answerYes;
    }
    std::optional<std::string> chooseImageFile() override {
        ++imageRequests;
        return imagePath;
    }

    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    // What happens while the save dialog is open.
    std::function<void()> whileChoosing;
    bool answerYes = false;
    int openRequests = 0;
    std::optional<std::string> imagePath;
    int imageRequests = 0;
    std::string suggested;
    std::vector<std::string> questions;
};

}  // namespace kvarelo::testing
