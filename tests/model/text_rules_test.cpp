#include "model/text_rules.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace kvarelo {
namespace {

struct TrimCase {
    const char* text;
    const char* trimmed;
};

TEST(TrimText, RemovesExactlyTheListedWhiteSpaceAtBothEnds) {
    const TrimCase cases[] = {
        {"", ""},
        {"   ", ""},
        {" a ", "a"},
        {"a  b", "a  b"},  // inside stays
        {"\t\n\v\f\r a \r\n", "a"},
        {"\u00A0x\u00A0", "x"},
        {"\u1680x\u2000\u2001\u2005\u200A", "x"},
        {"\u202Fx\u205F\u3000", "x"},
        {"\u2028x\u2029\uFEFF", "x"},
        {"\u3000", ""},
        // Not white space for this purpose.
        {"\u0085x\u0085", "\u0085x\u0085"},
        {"\u180Ex\u180E", "\u180Ex\u180E"},
        {"\u200Bx\u200B", "\u200Bx\u200B"},
        {"  \u200B  ", "\u200B"},
        {" \U0001F600 ", "\U0001F600"},
        // Broken UTF-8: a lone lead byte or a stray continuation byte is never trimmed, even
        // the byte 0xA0 that ends the encoding of U+00A0.
        {"\xC3 a ", "\xC3 a"},
        {" a\xA0", "a\xA0"},
        {"\xA0 a", "\xA0 a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimText(c.text), c.trimmed) << "text: [" << c.text << "]";
        EXPECT_EQ(trimView(c.text), c.trimmed) << "text: [" << c.text << "]";
    }
}

struct LowerCase {
    const char* text;
    const char* lowered;
};

const LowerCase kLowerCases[] = {
    {"", ""},
    {"ABC xyz 123", "abc xyz 123"},
    {"ČĆŠŽĐ", "čćšžđ"},
    {"Ćao", "ćao"},
    {"I", "i"},        // never a dotless ı
    {"İ", "i\u0307"},  // the full mapping: two code points
    {"ΟΔΟΣ", "οδος"},  // final sigma
    {"ΣΑ", "σα"},      // a sigma inside a word stays σ
    {"ΟΔΟΣ ΟΔΟΣ.", "οδος οδος."},
    {"SS", "ss"},
    {"Straße", "straße"},    // lower-casing is not case folding
    {"C\u030C", "c\u030C"},  // no normalisation
    {"ПИТАЊЕ", "питање"},
};

TEST(LowerText, UsesTheFullDefaultMapping) {
    for (const auto& c : kLowerCases) EXPECT_EQ(lowerText(c.text), c.lowered) << c.text;
}

// Neither the process's C locale nor ICU's default locale may change the mapping; Turkish and
// Lithuanian are the ones whose own rules differ.
TEST(LowerText, IgnoresTheUsersLocale) {
    const icu::Locale before = icu::Locale::getDefault();
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"tr", "lt", "az"}) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
        std::setlocale(LC_ALL, "tr_TR.UTF-8");  // may be missing; ICU's default is what matters
        for (const auto& c : kLowerCases) EXPECT_EQ(lowerText(c.text), c.lowered) << name;
        EXPECT_EQ(lowerText("IJ\u0300"), "ij\u0300") << name;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(before, status);
    std::setlocale(LC_ALL, cBefore.c_str());
}

struct NumberCase {
    const char* text;
    std::optional<double> value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TextToNumber, ReadsExactlyTheAllowedForms) {
    const NumberCase cases[] = {
        {"", 0.0},
        {"0", 0.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"+5", 5.0},
        {"-.5e-1", -0.05},
        {"1.e3", 1000.0},
        {"1E5", 1e5},
        {"1e+2", 100.0},
        {"010", 10.0},  // leading zeros are not base 8
        {"0.1", 0.1},
        {"9007199254740993", 9007199254740992.0},  // nearest double, ties to even
        {"0x1A", 26.0},
        {"0X1a", 26.0},
        {"0b101", 5.0},
        {"0B11", 3.0},
        {"0o17", 15.0},
        {"0O7", 7.0},
        {"0x1fffffffffffff", 9007199254740991.0},
        {"0x20000000000001", 9007199254740992.0},  // 2^53 + 1 rounds to even
        {"0x20000000000003", 9007199254740996.0},  // 2^53 + 3 rounds up
        {"Infinity", kInf},
        {"+Infinity", kInf},
        {"-Infinity", -kInf},
        {"1e309", kInf},
        {"-1e309", -kInf},
        {"1e-400", 0.0},
        // Not numbers.
        {".", std::nullopt},
        {"+", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"5e-", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"-0x10", std::nullopt},
        {"+0x10", std::nullopt},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"0b102", std::nullopt},
        {"0o8", std::nullopt},
        {"0x1.8", std::nullopt},
        {"1 000", std::nullopt},
        {"1_000", std::nullopt},
        {"1.234.5", std::nullopt},  // '1.234,5' after its comma became a point
        {"1,5", std::nullopt},      // the comma step belongs to the caller
        {"12abc", std::nullopt},
        {"NaN", std::nullopt},
        {"infinity", std::nullopt},
        {"INFINITY", std::nullopt},
        {"Inf", std::nullopt},
        {" 5", std::nullopt},      // the caller trims
        {"\u0663", std::nullopt},  // ARABIC-INDIC DIGIT THREE
        {"\uFF11", std::nullopt},  // FULLWIDTH DIGIT ONE
        {"\u096B", std::nullopt},  // DEVANAGARI DIGIT FIVE
    };
    for (const auto& c : cases) {
        const std::optional<double> got = textToNumber(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << "text: [" << c.text << "]";
        if (got) {
            EXPECT_EQ(*got, *c.value) << "text: [" << c.text << "]";
        }
    }
}

TEST(TextToNumber, HugeBasePrefixedIntegersBecomeInfinite) {
    EXPECT_EQ(textToNumber("0x" + std::string(300, 'f')), kInf);
    EXPECT_EQ(textToNumber("0b1" + std::string(1100, '0')), kInf);
    // Leading zeros cost nothing.
    EXPECT_EQ(textToNumber("0x" + std::string(500, '0') + "1"), 1.0);
}

TEST(TextToNumber, DecimalPointIsAPointWhateverTheLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "sr_RS.UTF-8", "fr_FR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, name)) continue;
        EXPECT_EQ(textToNumber("1.5"), 1.5) << name;
        EXPECT_EQ(textToNumber("1.5e1"), 15.0) << name;
    }
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace kvarelo
