// Dialogs that answer "Uvezi JSON" with a given file and turn every other question down.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "model/editor_hooks.h"

namespace kvarelo::bench {

class OpenDialogs : public Dialogs {
public:
    OpenDialogs() = default;
    explicit OpenDialogs(std::string file) : path(std::move(file)) {}

    std::optional<std::string> chooseJsonToOpen() override { return path; }
    std::optional<std::string> chooseSaveLocation(const std::string&) override { return {}; }
    bool confirm(const std::string&) override { return false; }
    std::optional<std::string> chooseImageFile() override { return {}; }

    std::string path;
};

}  // namespace kvarelo::bench
