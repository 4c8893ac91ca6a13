// The DESIGN sidebar's image file chooser: asks for an image file, reads it whole into a data URL
// in the background and hands the result on. A later choice, or clearing the chooser, supersedes
// a reading still under way; afterwards the chooser is empty again, so that the same file can be
// chosen once more.
#pragma once

#include <QThreadPool>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "model/editor_hooks.h"

class QLabel;
class QPushButton;

namespace kvarelo {

class ImageChooser : public QWidget {
public:
    explicit ImageChooser(QWidget* parent = nullptr);
    ~ImageChooser() override;

    // Where the file chooser comes from.
    void useDialogs(std::function<Dialogs&()> dialogs) { dialogs_ = std::move(dialogs); }
    // Called with the data URL, or nothing when the file could not be read, and with the tag
    // given to choose().
    using Done = std::function<void(const std::optional<std::string>& dataUrl,
                                    const std::string& tag)>;
    void onRead(Done done) { done_ = std::move(done); }

    // Asks for a file and starts reading it; the tag comes back with the result. (What the
    // button does; its owner connects it, knowing the tag.)
    void choose(const std::string& tag);
    // Empties the chooser and drops a reading under way.
    void clear();
    bool reading() const { return ticket_ != 0; }

    QPushButton* button() const { return button_; }

private:
    void finished(unsigned long long ticket, const std::optional<std::string>& dataUrl,
                  const std::string& tag);

    std::function<Dialogs&()> dialogs_;
    Done done_;
    QPushButton* button_;
    QLabel* chosen_;
    unsigned long long ticket_ = 0;  // the reading under way; 0 for none
    unsigned long long nextTicket_ = 1;
    // Last, so that it is destroyed first: it waits for a reading under way, which posts its
    // result to this widget.
    QThreadPool readers_;
};

}  // namespace kvarelo
