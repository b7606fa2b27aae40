#pragma once

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "random.h"

namespace anzan::testing {

// Hands out scripted draws in order and records the k of every draw, so a
// test sees exactly how many draws an operation takes and over what range.
class ScriptedRandom final : public RandomSource {
public:
    void script(std::initializer_list<int> draws) { pending_.insert(pending_.end(), draws); }

    int randomBelow(int k) override
    {
        ranges_.push_back(k);
        if (pending_.empty()) {
            ADD_FAILURE() << "unscripted draw over " << k;
            return 0;
        }
        const int value = pending_.front();
        pending_.pop_front();
        EXPECT_GE(value, 0) << "scripted draw out of range for k = " << k;
        EXPECT_LT(value, k) << "scripted draw out of range for k = " << k;
        return value;
    }

    // The k of each draw since the last call, in order.
    std::vector<int> takeRanges() { return std::exchange(ranges_, {}); }
    std::size_t unusedDraws() const { return pending_.size(); }

private:
    std::deque<int> pending_;
    std::vector<int> ranges_;
};

} // namespace anzan::testing
