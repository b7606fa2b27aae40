// Reading the leading number of what the player typed.
#pragma once

#include <string_view>

namespace anzan {

// Reads the leading number of what the player typed (UTF-8). Never throws;
// text without a number reads as 0.
//
// - Blanks, tabs and line feeds are skipped wherever they stand, so "1 2" is 12.
// - A decimal number: optional sign, digits, optional point and fraction,
//   optional exponent (E or D, either case, optional sign, digits).
// - "&H" and "&O" lead a hexadecimal or octal integer of 32 bits, read as
//   signed: "&HFFFFFFFF" is -1, "&O37777777777" is -1, "&H7FFFFFFF" is 2147483647.
// - What an input method types counts like its ASCII twin: full-width digits,
//   letters, signs, point and ampersand (U+FF01..U+FF5E), the ideographic
//   blank U+3000, and the minus signs U+2212 and U+30FC.
// - Reading stops at the first character that cannot go on the number,
//   malformed UTF-8 included.
// - A number too large for a double, or an "&H"/"&O" value wider than
//   32 bits, reads as infinity, which no answer equals. One too small to
//   tell from zero reads as zero (or the nearest tiny double), as any
//   decimal reads as its nearest double.
// - Linear in the length of the text, however long its run of digits.
double readNumber(std::string_view text);

} // namespace anzan
