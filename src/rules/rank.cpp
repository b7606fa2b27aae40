// The rank a game ends with, by level and progress.
#include "rank.h"

#include "levels.h"

namespace anzan {

std::optional<std::string> rankText(Difficulty difficulty, int progress)
{
    if (difficulty < 0 || difficulty >= kLevelCount || progress < kFirstRankedProgress)
        return std::nullopt;
    for (const RankBand& band : kLevels[difficulty].ranks) {
        if (progress <= band.upTo)
            return std::string(band.text);
    }
    return std::nullopt;
}

} // namespace anzan
