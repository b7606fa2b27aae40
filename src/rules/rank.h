// The rank a game ends with, by level and progress.
#pragma once

#include <optional>
#include <string>

#include "question.h"

namespace anzan {

// The rank shown at the end of a game, or none for a progress outside
// kFirstRankedProgress..kLastProgress.
std::optional<std::string> rankText(Difficulty difficulty, int progress);

} // namespace anzan
