#pragma once

// The tests' clock: time that jumps, so a whole game runs in a fraction of a second.

#include <functional>

#include "clock.h"

namespace anzan {

// A clock for tests: every wait jumps straight to its end, yet pending
// events are still delivered and onWait runs, so a scripted player can type,
// click or close the window inside any wait of a game.
class VirtualClock final : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    bool waitFor(qint64 ms, const std::function<void()>& meanwhile = {}) override;
    // Rounds of waiting in which no time passes, each like a wait of 0 ms,
    // until `done`. Gives up as if interrupted after kMaxRounds, so that a
    // test whose player never acts fails instead of hanging.
    bool waitUntil(const bool& done) override;
    void interrupt() override { interrupted_ = true; }

    static constexpr int kMaxRounds = 1000;

    // Runs at every wait, after the window has shown what was drawn and
    // with the clock already at the wait's end.
    std::function<void(qint64 nowMs)> onWait;

    // Number of waits so far, each round of waitUntil counted as one.
    int waits() const { return waits_; }

private:
    bool round(qint64 ms);

    qint64 now_ = 0;
    int waits_ = 0;
    bool interrupted_ = false;
};

} // namespace anzan
