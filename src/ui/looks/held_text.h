// What a text area holds of a document text. A text up to kShownBytes is held whole; of a longer
// one the area holds only the beginning, which is all a text area can lay out without stalling
// the window, and what the user types there goes back in front of the rest, kept as it was.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kvarelo::looks {

class HeldText {
public:
    // What the area is to hold of this text; the rest is kept for whole().
    QString hold(std::string_view text);
    // The document's text after an edit, from what the area now holds.
    std::string whole(std::string held) const { return held + rest_; }

private:
    std::string rest_;
};

}  // namespace kvarelo::looks
