// Every character of the program's own texts is drawn from an installed font, never as a box.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <map>
#include <set>

namespace kvarelo::testing {
namespace {

// The characters inside the string literals of the program's sources, with a file each is in.
std::map<char32_t, QString> charactersOfTheProgram() {
    std::map<char32_t, QString> found;
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QDirIterator files(QStringLiteral(KVARELO_SOURCE_DIR), {QStringLiteral("*.cpp"),
                                                          QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (const QRegularExpressionMatch& m : literal.globalMatch(source))
            for (char32_t c : m.captured(1).toUcs4())
                if (c >= 0x20 && c != 0x7f && !found.contains(c)) found.emplace(c, f.fileName());
    }
    return found;
}

// Characters that only shape their neighbours and have no glyph of their own.
bool drawsNothing(char32_t c) {
    return c == 0xfe0f || c == 0xfe0e || c == 0x200d || (c >= 0x200b && c <= 0x200f);
}

TEST(Glyphs, EveryCharacterOfTheProgramsTextsHasAnInstalledFont) {
    std::vector<QRawFont> fonts;
    for (const QString& family : QFontDatabase::families()) {
        QRawFont raw = QRawFont::fromFont(QFont(family));
        if (raw.isValid()) fonts.push_back(raw);
    }
    ASSERT_FALSE(fonts.empty());

    const std::map<char32_t, QString> characters = charactersOfTheProgram();
    // The signs of the buttons and notes are among them.
    for (char32_t sign : {0x29c9, 0x1f3a8, 0x1f512, 0x2190, 0x2192, 0x2193, 0xff0b, 0x2212, 0xd7,
                          0x2026})
        EXPECT_TRUE(characters.contains(sign)) << std::hex << uint32_t(sign);

    std::string uncovered;
    for (const auto& [c, file] : characters) {
        if (drawsNothing(c)) continue;
        const bool covered = std::any_of(fonts.begin(), fonts.end(), [c](const QRawFont& f) {
            return f.supportsCharacter(uint(c));
        });
        if (!covered)
            uncovered += QStringLiteral("U+%1 \"%2\" (%3)\n")
                             .arg(uint(c), 4, 16, QLatin1Char('0'))
                             .arg(QString::fromUcs4(&c, 1), file)
                             .toStdString();
    }
    EXPECT_EQ(uncovered, "") << "no installed font draws these characters";
}

}  // namespace
}  // namespace kvarelo::testing
