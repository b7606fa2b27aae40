// Reading the leading number of what the player typed.
#include "readnumber.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <version>

#ifndef __cpp_lib_to_chars
#include <clocale>
#include <cstdlib>
#if defined(__APPLE__) || defined(__FreeBSD__)
#include <xlocale.h>
#endif
#endif

namespace anzan {

namespace {

constexpr char32_t malformed = 0xFFFFFFFF;

// Decodes the UTF-8 character at pos and moves past it (at least one byte).
char32_t decodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80)
        return lead;

    int extra = 0;
    char32_t c = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else {
        return malformed;
    }

    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size())
            return malformed;
        const unsigned char next = byte(pos);
        if (next < low || next > high)
            return malformed;
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (next & 0x3F);
        ++pos;
    }
    return c;
}

// The ASCII twin of a character, or '\0' for one that never goes on a number.
char foldToAscii(char32_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= 0xFF01 && c <= 0xFF5E) // full-width forms of '!'..'~'
        return static_cast<char>(c - 0xFEE0);
    switch (c) {
    case 0x3000: // ideographic blank
        return ' ';
    case 0x2212: // minus sign
    case 0x30FC: // the long mark an input method types for the minus key
        return '-';
    default:
        return '\0';
    }
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters of the text folded to ASCII, blanks left out; '\0' once the
// text ends or turns malformed.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    char peek()
    {
        if (!fetched_) {
            current_ = fetch();
            fetched_ = true;
        }
        return current_;
    }

    void advance() { fetched_ = false; }

private:
    char fetch()
    {
        while (pos_ < text_.size()) {
            const char c = foldToAscii(decodeUtf8(text_, pos_));
            if (c != ' ' && c != '\t' && c != '\n')
                return c;
        }
        return '\0';
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    char current_ = '\0';
    bool fetched_ = false;
};

constexpr double infinity = std::numeric_limits<double>::infinity();

#ifndef __cpp_lib_to_chars
// For a library without from_chars for double (libc++ before 20). The C
// library's strtod rounds as exactly, but reads the decimal point of the
// process locale, which Qt takes from the desktop; a "C" locale object keeps
// a German "," out of it. Out of range it gives infinity, or zero or the
// nearest tiny double, as from_chars does here.
double nearestInCLocale(const char* text)
{
#ifdef _WIN32
    static const _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(text, nullptr, c);
#else
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return strtod_l(text, nullptr, c);
#endif
}
#endif

// Integers after "&H" (4 bits a digit) or "&O" (3 bits a digit), 32 bits wide
// and read as signed, as the old toolkits' long integers were.
double readRadix(Cursor& in, int bitsPerDigit)
{
    const int base = 1 << bitsPerDigit;
    std::uint32_t value = 0;
    bool overflow = false;
    for (;;) {
        const char c = upper(in.peek());
        int digit = -1;
        if (isDigit(c))
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= base)
            break;
        in.advance();
        if (value > (std::numeric_limits<std::uint32_t>::max() >> bitsPerDigit))
            overflow = true;
        else
            value = (value << bitsPerDigit) | static_cast<std::uint32_t>(digit);
    }
    if (overflow)
        return infinity;
    return static_cast<std::int32_t>(value);
}

// The significant digits of a decimal number and where its point stands:
// value = 0.<digits> x 10^pointPos. Only the first digits are kept; the rest
// only tell whether anything non-zero follows, which is all that rounding to
// a double can depend on beyond the first 768 digits.
class Significand {
public:
    Significand() { digits_.reserve(keptDigits + 1); }

    void integerDigit(char d)
    {
        if (digits_.empty() && d == '0')
            return;
        keep(d);
        ++pointPos_;
    }

    void fractionDigit(char d)
    {
        if (digits_.empty() && d == '0') {
            --pointPos_;
            return;
        }
        keep(d);
    }

    double toDouble(bool negative, long long exponent)
    {
        const double zero = negative ? -0.0 : 0.0;
        if (digits_.empty())
            return zero;
        const double huge = negative ? -infinity : infinity;
        // Far beyond either end of the doubles: no need to convert.
        const long long scale = pointPos_ + exponent;
        if (scale > 400)
            return huge;
        if (scale < -400)
            return zero;

        std::string text = "0." + digits_;
        if (droppedNonZero_)
            text += '1';
        text += 'e';
        text += std::to_string(scale);
#ifdef __cpp_lib_to_chars
        double value = 0;
        const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
        if (error == std::errc::result_out_of_range)
            return scale > 0 ? huge : zero;
#else
        const double value = nearestInCLocale(text.c_str());
#endif
        return negative ? -value : value;
    }

private:
    static constexpr std::size_t keptDigits = 800;

    void keep(char d)
    {
        if (digits_.size() < keptDigits)
            digits_ += d;
        else if (d != '0')
            droppedNonZero_ = true;
    }

    std::string digits_;
    bool droppedNonZero_ = false;
    long long pointPos_ = 0; // bounded by the text's length
};

double readDecimal(Cursor& in)
{
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }

    Significand significand;
    while (isDigit(in.peek())) {
        significand.integerDigit(in.peek());
        in.advance();
    }
    if (in.peek() == '.') {
        in.advance();
        while (isDigit(in.peek())) {
            significand.fractionDigit(in.peek());
            in.advance();
        }
    }

    // An exponent past this is out of range whatever the digits; stop growing
    // it so that an endless run of exponent digits cannot overflow.
    constexpr long long exponentCap = 1'000'000'000'000LL;
    long long exponent = 0;
    const char marker = upper(in.peek());
    if (marker == 'E' || marker == 'D') {
        in.advance();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.advance();
        }
        while (isDigit(in.peek())) {
            exponent = std::min(exponent * 10 + (in.peek() - '0'), exponentCap);
            in.advance();
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    return significand.toDouble(negative, exponent);
}

} // namespace

double readNumber(std::string_view text)
{
    Cursor in(text);
    if (in.peek() == '&') {
        in.advance();
        const char radix = upper(in.peek());
        in.advance();
        if (radix == 'H')
            return readRadix(in, 4);
        if (radix == 'O')
            return readRadix(in, 3);
        return 0.0;
    }
    return readDecimal(in);
}

} // namespace anzan
