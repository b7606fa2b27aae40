// How the game writes a number: its digits, and its signed form.
#pragma once

#include <string>

namespace anzan {

// Decimal digits in ASCII, led by '-' when negative: 7 -> "7", -7 -> "-7".
std::string digitsForm(long long value);
// As digitsForm, with one ASCII blank ahead of a non-negative number: 7 -> " 7".
std::string signedForm(long long value);

} // namespace anzan
