// The rank a game ends with, by level and progress.
#include "rank.h"

#include <array>
#include <span>

namespace anzan {

namespace {

// A rank holds for every progress up to and including `upTo`.
struct Band {
    int upTo;
    const char* text;
};

// Rows must stay in ascending `upTo`, since rankText takes the first one that covers the progress.
// The last row ends at 10, the highest progress rankText lets through.
constexpr std::array<Band, 4> beginnerBands{{
    {2, "へなちょこプー"},
    {5, "極々平凡"},
    {9, "高記憶力の持ち主"},
    {10, "初級マスター"},
}};

constexpr std::array<Band, 5> intermediateBands{{
    {2, "問題外"},
    {4, "中級一歩手前"},
    {6, "中級クラス"},
    {9, "中級の達人"},
    {10, "中級マスター"},
}};

constexpr std::array<Band, 5> advancedBands{{
    {2, "ヘボいも"},
    {4, "丙(へい)"},
    {6, "乙(おつ)"},
    {9, "甲(こう)"},
    {10, "上級マスター"},
}};

constexpr std::array<Band, 5> expertBands{{
    {2, "スライムレベル"},
    {5, "凡人レベル"},
    {7, "秀才レベル"},
    {9, "暗算童子レベル"},
    {10, "百算仙人レベル"},
}};

std::span<const Band> bandsFor(Difficulty difficulty)
{
    switch (difficulty) {
    case 0:
        return beginnerBands;
    case 1:
        return intermediateBands;
    case 2:
        return advancedBands;
    case 3:
        return expertBands;
    default:
        // An unknown level gives an empty span, so rankText's loop runs zero times and no rank
        // comes back.
        return {};
    }
}

} // namespace

std::optional<std::string> rankText(Difficulty difficulty, int progress)
{
    // Without the lower bound, a progress of 0 or 1 would pass `progress <= 2` and earn the lowest
    // rank.
    if (progress < 2 || progress > 10)
        return std::nullopt;
    for (const Band& band : bandsFor(difficulty)) {
        // Beginner level, progress 6: 2 and 5 are too small, 9 fits, so the rank is "高記憶力の持ち主".
        if (progress <= band.upTo)
            return std::string(band.text);
    }
    return std::nullopt;
}

} // namespace anzan
