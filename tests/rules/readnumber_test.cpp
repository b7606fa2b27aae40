/*
 * Checks how readNumber turns typed text into a double, by comparing results with tables of text
 * and expected value. One parameterized test runs every table, and each table covers one kind of
 * input. The decimal, full-width and beyond-doubles tables are named arrays because the locale
 * test walks them again under a decimal comma. Megabyte-long inputs are built at run time and have
 * a test of their own.
 */
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "readnumber.h"

namespace anzan {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// The text is only viewed, so a case must be built from a literal or other storage that outlives
// the test run. The view carries its length, which lets a case hold an embedded NUL.
struct ReadCase {
    std::string_view typed;
    double value;
};

// Names the case after its text: control characters and bytes that are not
// plain two- or three-byte UTF-8 are escaped, so test names stay printable.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    const std::string_view t = c.typed;
    // The bounds check comes first, so a sequence cut short at the end of the text counts as
    // malformed instead of being read past its end.
    const auto continuation = [&](std::size_t i) {
        return i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80;
    };
    *os << '"';
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto byte = static_cast<unsigned char>(t[i]);
        // Stays 0 for a byte to be escaped. Lead bytes C0 and C1 start only overlong forms, E0 can
        // start one, and ED can start a surrogate, so none of them is passed through. A backslash
        // is escaped too, or it would look like the start of an escape.
        std::size_t length = 0;
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            length = 1;
        else if (byte >= 0xC2 && byte <= 0xDF && continuation(i + 1))
            length = 2;
        else if (byte >= 0xE1 && byte <= 0xEF && byte != 0xED && continuation(i + 1) && continuation(i + 2))
            length = 3;
        if (length == 0) {
            static const char hex[] = "0123456789abcdef";
            *os << "\\x" << hex[byte >> 4] << hex[byte & 15];
            // Only this one byte is consumed, and the next is judged afresh: a cut-short E3 80
            // prints as two escapes.
            continue;
        }
        *os << t.substr(i, length);
        i += length - 1;
    }
    *os << '"';
}

class ReadNumberTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTable, Reads)
{
    // The comparison is exact, so the result must be the very double the compiler makes of the
    // expected literal. The sign of a zero goes unchecked, since -0.0 equals 0.0.
    EXPECT_EQ(readNumber(GetParam().typed), GetParam().value);
}

using namespace std::string_view_literals;

// Blanks vanish even between digits, so "1 2" is 12, but a carriage return ends the number.
// Reading keeps the longest valid start: "5e+" drops its unfinished exponent and gives 5, and text
// with no valid start gives 0. D marks an exponent just as E does.
const ReadCase decimalCases[] = {
    ReadCase{"", 0}, ReadCase{"5", 5}, ReadCase{"05", 5}, ReadCase{"5.0", 5}, ReadCase{" 5", 5},
    ReadCase{"5abc", 5}, ReadCase{"1 2", 12}, ReadCase{"-7", -7}, ReadCase{"+7", 7},
    ReadCase{"\t\n 4 2 ", 42}, ReadCase{"- 7", -7}, ReadCase{"3.25", 3.25}, ReadCase{".5", 0.5},
    ReadCase{"5.", 5}, ReadCase{"1e3", 1000}, ReadCase{"1E+3", 1000}, ReadCase{"25e-2", 0.25},
    ReadCase{"1d3", 1000}, ReadCase{"1D-1", 0.1}, ReadCase{"2 e 3", 2000}, ReadCase{"5e", 5},
    ReadCase{"5e+", 5}, ReadCase{"5ex", 5}, ReadCase{"5ee3", 5}, ReadCase{"1.2.3", 1.2},
    ReadCase{"7-", 7}, ReadCase{"--5", 0}, ReadCase{"+-5", 0}, ReadCase{"abc", 0},
    ReadCase{"x5", 0}, ReadCase{"-", 0}, ReadCase{".", 0}, ReadCase{"e5", 0},
    ReadCase{"5\r6", 5}, ReadCase{"5,6", 5}};
INSTANTIATE_TEST_SUITE_P(Decimal, ReadNumberTable, ::testing::ValuesIn(decimalCases));

// Three different characters serve as a minus here: the full-width hyphen, the mathematical minus
// sign and the long vowel mark. A doubled sign still gives 0, as in ASCII.
const ReadCase fullWidthCases[] = {
    ReadCase{"５", 5}, ReadCase{"１２", 12}, ReadCase{"1２", 12}, ReadCase{"－７", -7},
    ReadCase{"−７", -7}, ReadCase{"ー７", -7}, ReadCase{"＋８", 8}, ReadCase{"３．５", 3.5},
    ReadCase{"　４　２　", 42}, ReadCase{"１Ｅ２", 100}, ReadCase{"１ｅ－２", 0.01},
    ReadCase{"１ｄ２", 100}, ReadCase{"５円", 5}, ReadCase{"−−７", 0}};
INSTANTIATE_TEST_SUITE_P(FullWidth, ReadNumberTable, ::testing::ValuesIn(fullWidthCases));

// Values are read as 32-bit two's complement: 80000000 is -2147483648 and FFFFFFFF is -1, while
// anything wider is infinity. Leading zeros do not count towards the width. E is a hex digit here
// and not an exponent, so "&H1E3" is 483, and a sign before the ampersand gives 0.
INSTANTIATE_TEST_SUITE_P(
    HexAndOctal, ReadNumberTable,
    ::testing::Values(
        ReadCase{"&H10", 16}, ReadCase{"&h1f", 31}, ReadCase{"&HFF", 255},
        ReadCase{"&H7FFFFFFF", 2147483647.0}, ReadCase{"&H80000000", -2147483648.0},
        ReadCase{"&HFFFFFFFF", -1}, ReadCase{"&H00000000000000FF", 255},
        ReadCase{"&H100000000", inf}, ReadCase{"&O17", 15}, ReadCase{"&o777", 511},
        ReadCase{"&O17777777777", 2147483647.0}, ReadCase{"&O37777777777", -1},
        ReadCase{"&O40000000000", inf}, ReadCase{"&O19", 1}, ReadCase{"&O8", 0},
        ReadCase{"&H", 0}, ReadCase{"&HG", 0}, ReadCase{"&", 0}, ReadCase{"&X1", 0},
        ReadCase{"&H1.5", 1}, ReadCase{"&H1E3", 0x1E3}, ReadCase{"-&H10", 0},
        ReadCase{" & H 1 F ", 31}, ReadCase{"＆Ｈ１Ｆ", 31}, ReadCase{"＆ｈｆｆ", 255},
        ReadCase{"＆Ｏ１７", 15}));

// "2e-324" is less than half the smallest denormal, so it rounds to 0. The exponents of 23 digits
// overflow a 64-bit integer, yet a zero mantissa must still give 0.
const ReadCase beyondDoublesCases[] = {
    ReadCase{"1e400", inf}, ReadCase{"-1e400", -inf}, ReadCase{"1.8e308", inf},
    ReadCase{"1.7976931348623157e308", DBL_MAX}, ReadCase{"1e-400", 0},
    ReadCase{"4.9e-324", std::numeric_limits<double>::denorm_min()}, ReadCase{"2e-324", 0},
    ReadCase{"1e99999999999999999999999", inf}, ReadCase{"0e99999999999999999999999", 0}};
INSTANTIATE_TEST_SUITE_P(BeyondDoubles, ReadNumberTable, ::testing::ValuesIn(beyondDoublesCases));

// Literals are split after an escape because a following digit would be taken as part of it. The
// sv suffix keeps the text after the NUL, which a plain C string would lose.
INSTANTIATE_TEST_SUITE_P(
    MalformedText, ReadNumberTable,
    ::testing::Values(
        ReadCase{"5\xff" "6", 5},              // not UTF-8
        ReadCase{"5\xe3\x80", 5},              // an ideographic blank cut short
        ReadCase{"5\xe3\x80" "6", 5},
        ReadCase{"\xc0\xb5", 0},               // '5' in an overlong form
        ReadCase{"\xed\xa0\x80" "5", 0},       // a lone surrogate
        ReadCase{"5\0" "6"sv, 5},              // an embedded NUL ends the number
        ReadCase{"\x80" "5", 0}));

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A megabyte of pasted text reads in one pass and keeps its meaning.
TEST(ReadNumber, EndlessRunsOfDigits)
{
    const std::size_t mega = 1 << 20;
    const std::string zeros = repeated("0", mega);

    EXPECT_EQ(readNumber(repeated("9", mega)), inf);
    EXPECT_EQ(readNumber("-" + repeated("9", mega)), -inf);
    EXPECT_EQ(readNumber(repeated("１", mega)), inf);
    // Digits and exponent must be weighed together: 1 with 1048576 zeros is beyond any double, but
    // the exponent brings it back to exactly 1.
    EXPECT_EQ(readNumber("1" + zeros + "e-" + std::to_string(mega)), 1.0);
    EXPECT_EQ(readNumber("0." + zeros + "1"), 0.0);
    EXPECT_EQ(readNumber("0." + zeros + "1e" + std::to_string(mega + 1)), 1.0);
    EXPECT_EQ(readNumber(zeros + "42"), 42.0);
    EXPECT_EQ(readNumber("1e" + repeated("9", mega)), inf);
    EXPECT_EQ(readNumber("1e-" + repeated("9", mega)), 0.0);
    EXPECT_EQ(readNumber("5" + repeated("x", mega)), 5.0);
    EXPECT_EQ(readNumber(repeated(" ", mega) + "7"), 7.0);
    EXPECT_EQ(readNumber("&H" + repeated("F", mega)), inf);
    EXPECT_EQ(readNumber("&H" + zeros + "1"), 1.0);

    // Halfway between two doubles: the digits far past the first hundreds
    // still decide the rounding.
    const std::string halfway = "9007199254740993." + repeated("0", 2000);
    // The text is 2^53 + 1, where doubles are 2 apart. An exact tie goes to the even neighbour,
    // 9007199254740992; a single 1 in the 2001st decimal place lifts it to 9007199254740994.
    EXPECT_EQ(readNumber(halfway), 9007199254740992.0);
    EXPECT_EQ(readNumber(halfway + "1"), 9007199254740994.0);
}

// Qt hands the desktop's locale to the C library, and a German desktop
// writes three and a quarter "3,25". The build names such a locale where it
// can make or find one.
TEST(ReadNumber, IgnoresTheProcessLocale)
{
#ifndef ANZAN_COMMA_LOCALE
    // CI installs the locale sources, so there a missing locale is a fault.
    const char* ci = std::getenv("CI");
    // FAIL returns from the test, so the skip below is reached only outside CI.
    if (ci && std::string_view(ci) == "true")
        FAIL() << "the build found no locale with a decimal comma (Debian: locales)";
    GTEST_SKIP() << "the build found no locale with a decimal comma (Debian: locales)";
#else
    // The name is copied before the locale changes, because a later setlocale call may overwrite
    // the string it returned. The destructor restores it even when an ASSERT leaves the test
    // early.
    struct Restore {
        std::string name = std::setlocale(LC_NUMERIC, nullptr);
        ~Restore() { std::setlocale(LC_NUMERIC, name.c_str()); }
    } restore;
    ASSERT_NE(std::setlocale(LC_NUMERIC, ANZAN_COMMA_LOCALE), nullptr) << ANZAN_COMMA_LOCALE;
    // The locale really changes what the C library reads.
    ASSERT_EQ(std::strtod("3.25", nullptr), 3.0);
    ASSERT_EQ(std::strtod("3,25", nullptr), 3.25);

    // The arrays differ in length and so in type; spans give them one type to loop over.
    for (const auto& table : {std::span<const ReadCase>(decimalCases), std::span<const ReadCase>(fullWidthCases),
                              std::span<const ReadCase>(beyondDoublesCases)}) {
        for (const ReadCase& c : table)
            EXPECT_EQ(readNumber(c.typed), c.value) << c.typed;
    }
    const std::string halfway = "9007199254740993." + repeated("0", 2000);
    EXPECT_EQ(readNumber(halfway), 9007199254740992.0);
    EXPECT_EQ(readNumber(halfway + "1"), 9007199254740994.0);
#endif
}

} // namespace
} // namespace anzan
