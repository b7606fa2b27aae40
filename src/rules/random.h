// Where every draw of the game comes from, so that tests can script it.
#pragma once

#include <cstdint>
#include <random>

namespace anzan {

// Every draw of the game passes through this interface, so tests can script
// the exact values drawn and count the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The integer part of (a uniform value in [0, 1) x k): 0 <= result < k, for k >= 1.
    virtual int randomBelow(int k) = 0;
};

// The integer part of unit x k for a unit value in [0, 1), kept below k even
// where the product rounds up; 0 for k < 1.
int scaleBelow(double unit, int k);

// The game's own stream of uniform values, seeded from the clock once at start-up.
class GameRandom final : public RandomSource {
public:
    void seedRandom();
    void seed(std::uint64_t value);
    // A uniform value in [0, 1) with 53 random bits.
    double nextUnit();
    int randomBelow(int k) override;

private:
    std::mt19937_64 engine_{0};
};

} // namespace anzan
