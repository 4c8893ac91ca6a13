#include "ui/build/board/board_text_lines.h"

#include <QFontMetricsF>
#include <QHash>
#include <memory>
#include <optional>
#include <unordered_map>

namespace kvarelo::board {
namespace {

// Shaping whole words keeps the kerning inside them; what is left between a word and a space is
// far less than this, and a line that ends closer to its width than this is laid out.
constexpr double kMargin = 2;
// Words kept per font; the widths are forgotten past this many (numbers of thousands of blocks
// would otherwise pile up).
constexpr qsizetype kKeptWords = 20000;

bool asciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

struct FontWords {
    QFontMetricsF metrics;
    double space;
    QHash<QString, double> widths;
    // Each digit's advance, and what the font adds between any two digits side by side (its
    // kerning, in the same 64ths of a pixel as the advances), each measured when first needed:
    // most texts have few numbers of two digits or more.
    std::optional<double> digits[10];
    std::optional<double> pairs[10][10];

    explicit FontWords(const QFont& f) : metrics(f), space(metrics.horizontalAdvance(u' ')) {}

    double digit(int d) {
        if (!digits[d]) digits[d] = metrics.horizontalAdvance(QString(QChar(u'0' + d)));
        return *digits[d];
    }
    double betweenDigits(int a, int b) {
        if (!pairs[a][b]) {
            const QChar pair[] = {QChar(u'0' + a), QChar(u'0' + b)};
            pairs[a][b] = metrics.horizontalAdvance(QString(pair, 2)) - digit(a) - digit(b);
        }
        return *pairs[a][b];
    }

    double width(QStringView word) {
        // Numbers make most words of a large document different from one another ("pitanje_12",
        // "12:", …). A word with a run of digits is measured in parts, each kept: the word up to
        // the run's first digit, and the run's last digit with what follows it; between them each
        // further digit's advance and its kerning with the digit before.
        qsizetype last = word.size();
        while (last > 0 && !asciiDigit(word[last - 1])) --last;
        qsizetype first = last;
        while (first > 0 && asciiDigit(word[first - 1])) --first;
        if (last - first >= 2) {
            double w = width(word.first(first + 1));
            for (qsizetype k = first + 1; k < last; ++k) {
                const int before = word[k - 1].unicode() - u'0';
                const int d = word[k].unicode() - u'0';
                w += betweenDigits(before, d) + digit(d);
            }
            if (last < word.size())
                w += width(word.sliced(last - 1)) - digit(word[last - 1].unicode() - u'0');
            return w;
        }
        const QString key = word.toString();
        const auto found = widths.constFind(key);
        if (found != widths.cend()) return *found;
        if (widths.size() >= kKeptWords) widths.clear();
        const double w = metrics.horizontalAdvance(key);
        widths.insert(key, w);
        return w;
    }
};

FontWords& wordsOf(const QFont& font) {
    static std::unordered_map<QString, std::unique_ptr<FontWords>> fonts;
    // Cards ask for their two fonts in turns: the last two are found without a key.
    static QFont recent[2];
    static FontWords* recentWords[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k)
        if (recentWords[k] && recent[k] == font) return *recentWords[k];
    auto& slot = fonts[font.key()];
    if (!slot) slot = std::make_unique<FontWords>(font);
    recent[1] = recent[0];
    recentWords[1] = recentWords[0];
    recent[0] = font;
    recentWords[0] = slot.get();
    return *slot;
}

// Letters and digits of Latin and Cyrillic: no line may break inside a run of them.
bool wordLetter(QChar c) {
    const char16_t u = c.unicode();
    return c.isLetterOrNumber() && (u < 0x250 || (u >= 0x400 && u < 0x530));
}

// Signs that join the letters around them (the word goes on across them): the cards' meta lines
// hold keys with underscores, and middle dots between their parts.
bool joiningSign(char16_t u) {
    return u == u'.' || u == u',' || u == u':' || u == u';' || u == u'\'' || u == u'"' ||
           u == u'_' || u == u'\u00b7';
}

// Signs that may end a word, where a line may break after them only at a space.
bool closingSign(char16_t u) { return u == u'?' || u == u'!'; }

}  // namespace

double wordWidth(QStringView word, const QFont& font) { return wordsOf(font).width(word); }

int wrappedLineCount(const QString& text, const QFont& font, double width) {
    if (text.isEmpty()) return 0;
    if (text.front() == u' ') return -1;
    FontWords& words = wordsOf(font);
    int lines = 1;
    double line = 0;  // the width of the words on the line, with the spaces between them
    qsizetype spaces = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] == u' ') {
            ++spaces;
            ++i;
            continue;
        }
        const qsizetype start = i;
        for (; i < n && text[i] != u' '; ++i) {
            const char16_t u = text[i].unicode();
            if (wordLetter(text[i]) || joiningSign(u)) continue;
            // "?" and "!" only where the word ends.
            if (closingSign(u) && (i + 1 == n || text[i + 1] == u' ')) continue;
            return -1;
        }
        const double w = words.width(QStringView(text).sliced(start, i - start));
        // A word longer than a line is broken inside.
        if (w > width - kMargin) return -1;
        if (line == 0) {
            line = w;
        } else {
            const double joined = line + double(spaces) * words.space + w;
            if (joined <= width - kMargin) {
                line = joined;
            } else if (joined > width + kMargin) {
                ++lines;
                line = w;
            } else {
                return -1;
            }
        }
        spaces = 0;
    }
    return lines;
}

}  // namespace kvarelo::board
