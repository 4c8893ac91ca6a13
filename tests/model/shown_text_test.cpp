/*
 * Checks the cut that keeps a displayed text within kShownBytes bytes. A text up to that length
 * passes through shownText unchanged, and shownLine gives the same result as singleLine. A longer
 * text is cut at a character boundary and gets the ellipsis kMore, whose bytes come on top of the
 * limit.
 */
#include "model/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/screen_texts.h"

namespace kvarelo {
namespace {

const std::string kMore = "…";

// Whether the text is whole UTF-8: no character cut off at its end.
bool endsOnACharacter(const std::string& t) {
    size_t i = t.size();
    size_t continuation = 0;
    while (i > 0 && (static_cast<unsigned char>(t[i - 1]) & 0xC0) == 0x80) --i, ++continuation;
    // Nothing but continuation bytes means a character without its start, so only an empty text
    // passes here.
    if (i == 0) return continuation == 0;
    const auto lead = static_cast<unsigned char>(t[i - 1]);
    // The lead byte tells how many bytes the character needs. "ž" is C5 BE: one continuation byte
    // and a lead of length 2, so it is whole; cut after C5, the count is 0 where 1 is needed.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return continuation == length - 1;
}

TEST(ShownText, ATextUpToTheLimitIsShownWhole) {
    const std::string cases[] = {
        "",
        "Koji je tvoj najviši stepen obrazovanja?\n",
        std::string(kShownBytes, 'a'),
        std::string(kShownBytes - 2, 'a') + "ž",  // ends exactly at the limit
        " a\r\n\u2028b  ",
    };
    for (const std::string& t : cases) {
        EXPECT_EQ(shownText(t), t);
        EXPECT_EQ(shownLine(t), singleLine(t));
    }
}

TEST(ShownText, ALongerTextShowsItsBeginningWholeCharactersAndAnEllipsis) {
    // Each two-, three- and four-byte character straddling the limit, at every offset.
    for (const std::string wide : {"ž", "→", "😀"}) {
        for (size_t pad = 0; pad < wide.size(); ++pad) {
            std::string t(kShownBytes - pad, 'a');
            for (int i = 0; i < 10; ++i) t += wide;
            SCOPED_TRACE(wide + " after " + std::to_string(t.size()));
            const std::string shown = shownText(t);
            ASSERT_GE(shown.size(), kMore.size());
            const std::string head = shown.substr(0, shown.size() - kMore.size());
            EXPECT_EQ(shown.substr(head.size()), kMore);
            EXPECT_LE(head.size(), kShownBytes);
            // The cut may give up only the character that does not fit. With a four-byte character
            // and pad 3, the head is kShownBytes - 3 long.
            EXPECT_GT(head.size(), kShownBytes - wide.size());
            EXPECT_EQ(t.compare(0, head.size(), head), 0);
            EXPECT_TRUE(endsOnACharacter(head));
        }
    }
}

TEST(ShownText, ALongTextOnOneLineIsTheBeginningOfItsSingleLine) {
    std::string t;
    while (t.size() < 3 * kShownBytes) t += "prvi red\r\n\tdrugi  red\u2029";
    const std::string line = shownLine(t);
    const std::string head = line.substr(0, line.size() - kMore.size());
    EXPECT_EQ(line.substr(head.size()), kMore);
    EXPECT_EQ(singleLine(t).compare(0, head.size(), head), 0);
    EXPECT_EQ(head.find('\n'), std::string::npos);
    EXPECT_LE(line.size(), kShownBytes + kMore.size());
}

}  // namespace
}  // namespace kvarelo
