// The game's levels, a row each: the title's entry, what its questions ask, the ranks a game ends with.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "gamefacts.h"
#include "gamestate.h"
#include "question.h"

namespace anzan {

// Up to Capacity items, as many as a row lists. Listing more stops the
// build: at() then throws while kLevels is made at compile time.
template <typename T, std::size_t Capacity>
class ShortList {
public:
    constexpr ShortList(std::initializer_list<T> items)
    {
        for (const T& item : items)
            items_.at(size_++) = item;
    }

    constexpr std::size_t size() const { return size_; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }

private:
    std::array<T, Capacity> items_{};
    std::size_t size_ = 0;
};

// The rank of every progress after the band before, up to and including `upTo`.
struct RankBand {
    int upTo = 0;
    std::string_view text; // UTF-8
};

// A game that ends with a lower progress (three failures in question 1) has no rank.
inline constexpr int kFirstRankedProgress = 2;

struct Level {
    std::string_view name; // the title's entry, UTF-8
    // The kinds its questions ask. A question draws one of them, randomBelow
    // of their number, in this order; a level of one kind draws none.
    ShortList<OpKind, static_cast<std::size_t>(OpKind::Square) + 1> kinds; // each kind once at most
    // Whether a difference may stay below zero; if not, the pair is drawn again.
    bool negativeDifferences;
    // From kFirstRankedProgress on, by rising progress.
    ShortList<RankBand, kQuestionCount> ranks;
};

// Row d is Difficulty d and the title's row d, from the top.
inline constexpr Level kLevels[] = {
    {"初　級",
     {OpKind::Add},
     false,
     {{2, "へなちょこプー"}, {5, "極々平凡"}, {9, "高記憶力の持ち主"}, {10, "初級マスター"}}},
    {"中　級",
     {OpKind::Add, OpKind::Subtract},
     false,
     {{2, "問題外"}, {4, "中級一歩手前"}, {6, "中級クラス"}, {9, "中級の達人"}, {10, "中級マスター"}}},
    {"上　級",
     {OpKind::Add, OpKind::Subtract, OpKind::Multiply, OpKind::Divide},
     false,
     {{2, "ヘボいも"}, {4, "丙(へい)"}, {6, "乙(おつ)"}, {9, "甲(こう)"}, {10, "上級マスター"}}},
    {"達　人",
     {OpKind::Add, OpKind::Subtract, OpKind::Multiply, OpKind::Divide, OpKind::Square},
     true,
     {{2, "スライムレベル"}, {5, "凡人レベル"}, {7, "秀才レベル"}, {9, "暗算童子レベル"}, {10, "百算仙人レベル"}}},
};

inline constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

// Each level asks something, and has a rank for every progress a game ends
// with from kFirstRankedProgress to kLastProgress, with no gap.
static_assert([] {
    for (const Level& level : kLevels) {
        if (level.kinds.size() == 0)
            return false;
        int from = kFirstRankedProgress;
        for (const RankBand& band : level.ranks) {
            if (band.upTo < from)
                return false;
            from = band.upTo + 1;
        }
        if (from != kLastProgress + 1)
            return false;
    }
    return true;
}());

} // namespace anzan
