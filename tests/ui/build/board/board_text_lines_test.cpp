// Cards count the lines of their texts from the widths of the words; every count given must be
// the one a full layout makes, and the texts a questionnaire mostly holds must be counted
// without one.
#include "ui/build/board/board_text_lines.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextLayout>

#include "model/board_geometry.h"
#include "ui/build/board/board_look.h"

namespace kvarelo::testing {
namespace {

using board::wrappedLineCount;

// The card's content width: inside the border and the padding.
constexpr double kWidth = kCardWidth - 2 - 2 * board::kBodyPad;

int laidOutLines(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

struct Case {
    const char* name;
    QString text;
    bool counted;  // counted without a layout
};

TEST(CardTextLines, CountsAgreeWithAFullLayout) {
    const QString w60(60, u'w');
    const std::vector<Case> cases = {
        {"empty", "", true},
        {"short", "Da", true},
        {"question", "Pitanje 12: koliko često koristite ovaj alat?", true},
        {"three lines", "Zaključak 7: preporuka za dalje, uz kratko objašnjenje zašto baš ova",
         true},
        {"Serbian letters", "Čađ, šljiva, žuč i ćevapi: đak", true},
        {"Cyrillic", "Колико често користите овај алат?", true},
        {"trailing spaces", "Ponekad   ", true},
        {"double spaces", "Svaki  dan  i  svake  noći  kad  god  je  to  moguće", true},
        {"word longer than a line", w60, false},
        {"long word after a short", "Da " + w60, false},
        {"line feed", "Prvi red\nDrugi red", false},
        {"carriage return and line feed", "Prvi red\r\nDrugi red", false},
        {"line separator", QStringLiteral("Prvi red\u2028Drugi red"), false},
        {"meta line", "multiple · pitanje_12 · 3 odgovora · obavezno", true},
        {"conclusion's meta line", "zaključak · preporuka_za_dalje", true},
        {"middle dots and underscores inside words", "a·b_c·d __init__ ·_· x", true},
        {"key longer than a line", "zaključak · " + QString(40, u'k') + "_" + QString(40, u'k'),
         false},
        {"leading space", " Da", false},
        {"hyphen", "dobro-loše", false},
        {"slash", "da/ne", false},
        {"no-break space", QStringLiteral("10\u00a0km"), false},
        {"question mark inside a word", "zašto?zato", false},
        {"Chinese", QStringLiteral("你经常使用这个工具吗"), false},
        {"Arabic", QStringLiteral("كم مرة تستخدم هذه الأداة"), false},
        {"emoji", QStringLiteral("Odlično 👍 ide"), false},
        {"combining mark", QStringLiteral("e\u0301"), false},
    };
    for (const QFont& font : {board::textFont(), board::metaFont()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(font.pixelSize()) + " px");
            const int counted = wrappedLineCount(c.text, font, kWidth);
            if (counted >= 0) {
                EXPECT_EQ(counted, c.text.isEmpty() ? 0 : laidOutLines(c.text, font, kWidth));
            }
            if (font == board::textFont()) {
                EXPECT_EQ(counted >= 0, c.counted);
            }
        }
    }
}

// Lines ending at every width: words of one to twelve letters in turns, grown a letter at a time,
// so that some line ends at each pixel near the edge. Any count given is the layout's.
TEST(CardTextLines, LinesEndingNearTheEdgeAreCountedRightOrLaidOut) {
    int counted = 0;
    for (const QFont& font : {board::textFont(), board::metaFont()}) {
        for (int grow = 0; grow < 120; ++grow) {
            QString text;
            for (int k = 0; k <= grow; ++k) {
                if (!text.isEmpty()) text += u' ';
                QString word(1 + (k * 7 + grow) % 12, QChar(u'a' + k % 26));
                // Keys and meta lines join parts with underscores and middle dots.
                if (word.size() > 2 && k % 3 == 1) word[word.size() / 2] = u'_';
                if (word.size() > 2 && k % 3 == 2) word[word.size() / 2] = QChar(0x00b7);
                text += word;
            }
            const int lines = wrappedLineCount(text, font, kWidth);
            if (lines < 0) continue;
            ++counted;
            EXPECT_EQ(lines, laidOutLines(text, font, kWidth)) << text.toStdString();
        }
    }
    EXPECT_GT(counted, 0);
}

// Numbered words, as large documents are full of ("Pitanje 48213", "pitanje_48213"): runs of
// digits of every length after letters, an underscore or nothing, in lines ending at every width.
TEST(CardTextLines, NumberedWordsAreCountedAsTheLayoutLaysThemOut) {
    const QString digits = QStringLiteral("31415926535897932384626433832795");
    for (const QFont& font : {board::textFont(), board::metaFont()}) {
        for (int grow = 0; grow < 160; ++grow) {
            QString text;
            for (int k = 0; k <= grow / 4; ++k) {
                if (!text.isEmpty()) text += u' ';
                const qsizetype run = 1 + (k * 5 + grow) % 9;
                const QString number = digits.mid((k * 3 + grow) % 20, run);
                switch ((k + grow) % 4) {
                    case 0: text += QStringLiteral("Pitanje ") + number; break;
                    case 1: text += QStringLiteral("pitanje_") + number; break;
                    case 2: text += number; break;
                    default: text += QStringLiteral("x") + number + QStringLiteral("1"); break;
                }
            }
            const int lines = wrappedLineCount(text, font, kWidth);
            if (lines < 0) continue;
            EXPECT_EQ(lines, laidOutLines(text, font, kWidth)) << text.toStdString();
        }
        EXPECT_EQ(wrappedLineCount(QStringLiteral("Pitanje 48213"), font, kWidth), 1);
    }
}

// Each numbered word measures exactly what the font's metrics give for it, kerning between its
// digits included.
TEST(CardTextLines, NumberedWordsMeasureWhatTheFontGives) {
    const QString digits = QStringLiteral("07170770314159265358979323846264338327950");
    for (const QFont& font : {board::textFont(), board::metaFont()}) {
        const QFontMetricsF metrics(font);
        for (qsizetype from = 0; from + 1 < digits.size(); ++from) {
            for (qsizetype run = 1; from + run <= digits.size() && run <= 12; ++run) {
                for (const QString& before : {QString(), QStringLiteral("pitanje_"),
                                              QStringLiteral("Odgovor"), QStringLiteral("x7")}) {
                    for (const QString& after : {QString(), QStringLiteral(":"),
                                                 QStringLiteral("."), QStringLiteral("_a7b"),
                                                 QStringLiteral("?"), QStringLiteral("ka")}) {
                        const QString word = before + digits.mid(from, run) + after;
                        EXPECT_EQ(board::wordWidth(word, font), metrics.horizontalAdvance(word))
                            << word.toStdString() << " at " << font.pixelSize() << " px";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kvarelo::testing
