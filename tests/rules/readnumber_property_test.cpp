/*
 * Generates texts from seeded draws and checks what readNumber makes of them. Well-formed numbers
 * are compared with strtod, and loose ASCII mixtures with a regex-based reference; both are also
 * disguised with blanks and full-width characters, which must not change the value. Raw and
 * damaged bytes have no reference value, so only general properties are checked there. The draws
 * of one test share one engine, so adding or removing a draw changes the cases that follow it.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "readnumber.h"

// Randomised checks of readNumber against a plain reference. Bounded and
// seeded, so every run sees the same cases; a failure shows its input.
namespace anzan {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Escapes the backslash as well as unprintable bytes, so that a real backslash in the input cannot
// be taken for the start of an escape in the failure message.
std::string shown(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char shifted right would give a negative index into hex.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The reading of an ASCII text: blanks dropped, then the longest prefix the
// number grammar allows, converted by the C library.
double referenceRead(std::string_view ascii)
{
    std::string s;
    for (char c : ascii) {
        // A carriage return is not dropped, so it ends the number.
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;
    }

    // The 0* outside the group swallows leading zeros, so m[1] holds significant digits only and
    // padding does not count towards the length limit below.
    static const std::regex hex("&[hH]0*([0-9a-fA-F]*)");
    static const std::regex octal("&[oO]0*([0-7]*)");
    // Each part is optional, so this matches even an empty text, but an exponent needs a digit:
    // "5e+" yields just "5". Cutting the prefix out first also keeps strtod from reading forms of
    // its own, such as "0x1f".
    static const std::regex decimal("[+-]?[0-9]*(\\.[0-9]*)?([eEdD][+-]?[0-9]+)?");
    // Ties the match to the start of the text; otherwise "5&H1" would be found as hexadecimal.
    const auto flags = std::regex_constants::match_continuous;
    std::smatch m;
    if (std::regex_search(s, m, hex, flags) || std::regex_search(s, m, octal, flags)) {
        const std::string digits = m[1].str();
        const int base = s[1] == 'h' || s[1] == 'H' ? 16 : 8;
        if (digits.empty())
            return 0;
        // Twelve significant digits exceed 32 bits even in octal, where the smallest such value is
        // 2 to the 33rd. Stopping here also keeps stoull from throwing on long runs.
        if (digits.size() > 11)
            return inf;
        const unsigned long long value = std::stoull(digits, nullptr, base);
        if (value > 0xFFFFFFFFull)
            return inf;
        // The 32 bits are read as a signed number: &H7FFFFFFF stays 2147483647, while &HFFFFFFFF
        // becomes -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    if (!s.empty() && s[0] == '&')
        return 0;
    std::regex_search(s, m, decimal, flags);
    std::string number = m[0].str();
    for (char& c : number) {
        if (c == 'd' || c == 'D')
            c = 'e';
    }
    // strtod takes its decimal point from the current locale, so this reference holds only while
    // LC_NUMERIC uses a point.
    return std::strtod(number.c_str(), nullptr);
}

// What an input method may type for an ASCII character, the character itself included.
std::vector<std::string> twins(char c)
{
    // The plain character must stay first, because typed() takes forms[0] when it wants no
    // disguise.
    std::vector<std::string> forms{std::string(1, c)};
    if (c == ' ')
        forms.push_back("\u3000");
    if (c == '-') {
        forms.push_back("\u2212");
        forms.push_back("\u30FC");
    }
    if (c > ' ' && c < 0x7F) {
        // The full-width forms lie 0xFEE0 above ASCII. For '5', 0x35 becomes U+FF15, which the
        // three bytes below encode as EF 15 plus its middle byte: EF BC 95.
        const char32_t wide = static_cast<char32_t>(c) + 0xFEE0;
        forms.push_back({static_cast<char>(0xE0 | (wide >> 12)),
                         static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (wide & 0x3F))});
    }
    return forms;
}

class Fuzz {
public:
    explicit Fuzz(std::uint32_t seed) : engine_(seed) {}

    // Requires k of at least 1, since the distribution is undefined for an empty range. The
    // standard fixes the engine's sequence but not the distribution's, so another standard library
    // may draw other cases from the same seed.
    int below(int k) { return std::uniform_int_distribution<int>(0, k - 1)(engine_); }
    bool chance(int inK) { return below(inK) == 0; }
    char oneOf(std::string_view chars) { return chars[below(static_cast<int>(chars.size()))]; }

    std::string digits(int count)
    {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += static_cast<char>('0' + below(10));
        return out;
    }

    // A well-formed number in the grammar, sometimes with hundreds of digits.
    std::string number()
    {
        std::string out;
        if (!chance(3))
            out += oneOf("+-");
        // A run of 300 to 999 further digits takes some values past the largest double, so
        // infinity is covered too.
        const int longRun = chance(20) ? 300 + below(700) : 0;
        out += digits(below(6) + longRun);
        if (!chance(3)) {
            out += '.';
            out += digits(below(6) + (chance(20) ? 300 + below(700) : 0));
        }
        if (chance(2)) {
            out += oneOf("eEdD");
            if (chance(2))
                out += oneOf("+-");
            out += digits(below(4));
        }
        return out;
    }

    // Need not be a number at all: signs, points and exponent letters fall anywhere, and the
    // prefix may be "&x", which names no base.
    std::string asciiSoup()
    {
        std::string out;
        if (chance(3)) {
            out += '&';
            out += oneOf("hHoOx");
        }
        const int length = below(24);
        for (int i = 0; i < length; ++i)
            out += chance(2) ? oneOf("0123456789") : oneOf("+-.eEdDhHoO&aAfFgx \t\n");
        return out;
    }

    // The ASCII text as it might be typed: blanks in between, characters in
    // full width now and then.
    std::string typed(std::string_view ascii)
    {
        std::string out;
        for (char c : ascii) {
            // A loop rather than a single test, so that blanks also come in runs.
            while (chance(8))
                out += twins(' ')[below(2)] + (chance(4) ? "\t" : "");
            const std::vector<std::string> forms = twins(c);
            out += chance(3) ? forms[below(static_cast<int>(forms.size()))] : forms[0];
        }
        return out;
    }

    // Makes one to four random edits, which may split a multi-byte character or empty the text.
    std::string mutated(std::string text)
    {
        const int edits = 1 + below(4);
        for (int i = 0; i < edits; ++i) {
            // Always inside the text unless it is empty, so the truncating edit below removes at
            // least the last byte; the overwriting and erasing edits must check for an empty text.
            const int at = text.empty() ? 0 : below(static_cast<int>(text.size()));
            const char byte = chance(2) ? static_cast<char>(below(256)) : oneOf("\xEF\xBC\xBD\xE3\x80\x83\xE2\x88\x92");
            switch (below(4)) {
            case 0:
                if (!text.empty())
                    text[at] = byte;
                break;
            case 1:
                text.insert(text.begin() + at, byte);
                break;
            case 2:
                if (!text.empty())
                    text.erase(text.begin() + at);
                break;
            default:
                text.resize(at);
                break;
            }
        }
        return text;
    }

    std::string bytes()
    {
        // Built by length, so NUL bytes stay part of the text.
        std::string out(below(64), '\0');
        for (char& c : out)
            c = static_cast<char>(below(256));
        return out;
    }

private:
    std::mt19937 engine_;
};

constexpr int rounds = 4000;

TEST(ReadNumberProperty, WellFormedNumbersMatchTheCLibrary)
{
    Fuzz fuzz(7);
    for (int i = 0; i < rounds; ++i) {
        const std::string ascii = fuzz.number();
        std::string text = fuzz.typed(ascii);
        // Whatever follows the number and cannot go on it changes nothing.
        static const char* const tails[] = {"", "x", ",5", "#1", "/3", ("\xFF" "9"), "円", "\xE3\x80"};
        // The bound must equal the number of tails. None of them starts with a digit, sign, point
        // or exponent letter, because the number before it may be empty or break off after its
        // "e".
        text += tails[fuzz.below(8)];
        std::string forC = ascii;
        for (char& c : forC) {
            if (c == 'd' || c == 'D')
                c = 'e';
        }
        const double expected = std::strtod(forC.c_str(), nullptr);
        // Exact equality is intended: the result must be rounded to the same double as strtod's.
        // ASSERT stops at the first mismatch instead of printing thousands.
        ASSERT_EQ(readNumber(text), expected) << shown(text);
    }
}

TEST(ReadNumberProperty, AsciiSoupMatchesTheReference)
{
    Fuzz fuzz(11);
    for (int i = 0; i < rounds; ++i) {
        const std::string ascii = fuzz.asciiSoup();
        const double expected = referenceRead(ascii);
        ASSERT_EQ(readNumber(ascii), expected) << shown(ascii);
        // Disguising adds only blanks and equivalent characters, so the expected value of the
        // plain text still applies.
        const std::string text = fuzz.typed(ascii);
        ASSERT_EQ(readNumber(text), expected) << shown(text);
    }
}

// Any bytes at all: a value or an infinity, never NaN, and the end of the
// text acts as any other character that ends the number.
TEST(ReadNumberProperty, AnyBytesReadSafely)
{
    Fuzz fuzz(13);
    for (int i = 0; i < rounds; ++i) {
        const std::string text = i % 2 == 0 ? fuzz.bytes() : fuzz.mutated(fuzz.typed(fuzz.number()));
        const double value = readNumber(text);
        // Checked first because NaN is unequal to itself and would otherwise fail the next line
        // with a misleading message.
        ASSERT_FALSE(std::isnan(value)) << shown(text);
        ASSERT_EQ(readNumber(text + "x"), value) << shown(text);
    }
}

} // namespace
} // namespace anzan
