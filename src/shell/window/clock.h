// Waiting: the only place window events run, on the wall clock or a test's.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace anzan {

// How waiting works, and the rule that keeps it safe.
//
// The game is straight-line code: Load runs the title loop and every game
// inside it, called from main before any event loop exists. The only places
// window events are delivered are Clock::waitFor, reached through
// Form1::waitMs, and Clock::waitUntil, through which the ask waits for OK;
// both let the event dispatcher run until the time is up or OK was clicked.
// So event handling is nested in the game, never the game in an event
// handler, and at most one wait runs at a time.
//
// The rule: what runs inside a wait only records. Painting shows the
// surface; the key filters note presses and releases, and which keys are
// still on their way to the window; the answer box takes typing; Click sets
// okClicked and notes the keys before it; Unload sets a flag and interrupts
// the wait; losing the focus clears the key record. No handler draws on the surface,
// touches the game's state, waits, or throws, and nothing posts work that
// would. The game reads those records after the wait returns, so between two
// of its steps nothing else can change anything, and no wait can start
// inside another: RealClock has one alarm, and it stops the program at a wait
// that starts inside another.
//
// This rules out three things. A pause: a handler cannot stop the game, only
// note a key, which the game would have to look for after every wait. A
// dialog: its exec() runs an event loop of its own, outside the clock, which
// the tests' clock cannot jump over. A wait inside a wait: a handler that
// waits runs game time from inside a step of the game, half done beneath it.
// The game needs none of them, and without them it reads top to bottom, one
// step after another, and a whole game plays in a test on the virtual clock.
//
// A close: closeEvent calls Unload, which ends the running wait at once.
// The wait then throws GameEnded once the handler has returned, on the
// game's own stack, and every later wait does the same; the game unwinds to main,
// which returns 0. Nothing of the game runs after the window is gone.
//
// We tried running the game as coroutines on one event loop instead
// (QCoro). Every routine that waits and every caller of one, down to the
// caption in the presentation library, would become a task awaited at each
// call, a close would still have to be passed up by hand at every await (or
// thrown, as now), and the tests, which play a game synchronously on the
// virtual clock, would all have to run an event loop until the task ends.
// Waiting inside the game under the rule above is simpler to read and to
// test.

// Time as the game's pauses see it. Window events run only inside
// waitFor and waitUntil, so a handler can never slip in between two steps of
// the game.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; monotonic, never wraps.
    virtual qint64 nowMs() const = 0;

    // Lets window events run until at least `ms` milliseconds have passed.
    // `meanwhile` runs first, inside the wait's time, as the window's own
    // painting does: a frame that paints before it waits 10 ms still comes
    // every 10 ms. Returns false when interrupt() ended the wait early.
    virtual bool waitFor(qint64 ms, const std::function<void()>& meanwhile = {}) = 0;

    // Lets window events run until an event handler has set `done`, however
    // long that takes; returns as soon as the handler has run. Returns false
    // when interrupt() ended the wait first.
    virtual bool waitUntil(const bool& done) = 0;

    // Ends the wait in progress at once; called from an event handler.
    virtual void interrupt() = 0;
};

class Alarm;

// The wall clock. A wait sleeps in the event dispatcher until its alarm (a
// timer descriptor set to the wait's end on Linux, a precise Qt timer
// elsewhere: platform/alarm_*.cpp) or a window event wakes it, so the
// processor rests while the window stays alive.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    qint64 nowMs() const override;
    bool waitFor(qint64 ms, const std::function<void()>& meanwhile = {}) override;
    bool waitUntil(const bool& done) override;
    void interrupt() override;

private:
    QElapsedTimer elapsed_;
    std::unique_ptr<Alarm> alarm_;
    bool waiting_ = false; // for the check that no wait starts inside another
    bool interrupted_ = false;
};

} // namespace anzan
