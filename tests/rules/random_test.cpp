/*
 * Checks how unit values in [0, 1) are scaled to whole numbers below k, and that GameRandom
 * repeats itself for a fixed seed, differs between clock seeds and spreads its draws evenly.
 */
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "random.h"

namespace anzan {
namespace {

TEST(ScaleBelow, StaysBelowKForTheLargestUnitValue)
{
    // The largest double below 1 is where rounding up to k would show: the product must still
    // truncate to k - 1, even for INT_MAX.
    const double largest = std::nextafter(1.0, 0.0);
    for (int k : {1, 2, 9, 10, 1'000'003, INT_MAX}) {
        EXPECT_EQ(scaleBelow(largest, k), k - 1) << "k = " << k;
        EXPECT_EQ(scaleBelow(0.0, k), 0) << "k = " << k;
    }
    // 0.5 * 9 = 4.5 is cut to 4, not rounded; a k of 0 gives 0.
    EXPECT_EQ(scaleBelow(0.5, 9), 4);
    EXPECT_EQ(scaleBelow(0.999, 10), 9);
    EXPECT_EQ(scaleBelow(0.5, 0), 0);
}

TEST(GameRandom, SameSeedGivesSameDraws)
{
    GameRandom a;
    GameRandom b;
    a.seed(12345);
    b.seed(12345);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(a.randomBelow(1000), b.randomBelow(1000)) << "draw " << i;
}

TEST(GameRandom, SeedingFromTheClockTwiceGivesTwoStreams)
{
    // Two starts of the game a moment apart must not ask the same questions.
    GameRandom first;
    first.seedRandom();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    GameRandom second;
    second.seedRandom();
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(first.nextUnit());
        b.push_back(second.nextUnit());
    }
    // The streams count as different if even one of the eight values differs, so a single chance
    // match does no harm.
    EXPECT_NE(a, b);
}

TEST(GameRandom, DrawsSpreadEvenlyOverTheRange)
{
    GameRandom random;
    random.seed(2024);
    std::array<int, 10> counts{};
    constexpr int draws = 100'000;
    for (int i = 0; i < draws; ++i) {
        const int p = random.randomBelow(10);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, 10);
        ++counts[p];
    }
    for (int p = 0; p < 10; ++p) {
        // Each value is expected 10,000 times and must stay strictly between 9,500 and 10,500. The
        // seed is fixed, so the result doesn't vary from run to run.
        EXPECT_GT(counts[p], draws / 10 * 95 / 100) << "value " << p;
        EXPECT_LT(counts[p], draws / 10 * 105 / 100) << "value " << p;
    }

    for (int i = 0; i < 1000; ++i) {
        const double unit = random.nextUnit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
    }
}

} // namespace
} // namespace anzan
