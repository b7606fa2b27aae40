#pragma once

#include <string_view>

namespace anzan {

// Reads the leading number of what the player typed (UTF-8). Never throws;
// text without a number reads as 0.
double readNumber(std::string_view text);

} // namespace anzan
