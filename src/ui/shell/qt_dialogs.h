/*
 * Declares the dialogs that answer the Dialogs questions, with nullopt from a file chooser when
 * the user picks nothing.
 */
#pragma once

#include "model/editor_hooks.h"

class QWidget;

namespace kvarelo {

// The platform's file choosers and question box.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> chooseJsonToOpen() override;
    std::optional<std::string> chooseSaveLocation(const std::string& suggestedName) override;
    bool confirm(const std::string& question) override;
    std::optional<std::string> chooseImageFile() override;

private:
    // Borrowed: it must outlive this object, which never deletes it.
    QWidget* parent_;
};

}  // namespace kvarelo
