// Where every draw of the game comes from, so that tests can script it.
#include "random.h"

#include <chrono>
#include <cmath>

namespace anzan {

int scaleBelow(double unit, int k)
{
    if (k < 1 || !(unit > 0.0))
        return 0;
    const double scaled = std::floor(unit * k);
    if (scaled >= k)
        return k - 1;
    return static_cast<int>(scaled);
}

void GameRandom::seedRandom()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
}

void GameRandom::seed(std::uint64_t value)
{
    engine_.seed(value);
}

double GameRandom::nextUnit()
{
    // The top 53 bits fill a double's mantissa exactly, so the value is never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int GameRandom::randomBelow(int k)
{
    return scaleBelow(nextUnit(), k);
}

} // namespace anzan
