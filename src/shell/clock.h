#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

class QEventLoop;

namespace anzan {

// Time as the game's pauses see it. Window events run only inside
// waitFor, so a handler can never slip in between two steps of the game.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; monotonic, never wraps.
    virtual qint64 nowMs() const = 0;

    // Lets window events run until at least `ms` milliseconds have passed.
    // Returns false when interrupt() ended the wait early.
    virtual bool waitFor(qint64 ms) = 0;

    // Ends the wait in progress at once; called from an event handler.
    virtual void interrupt() = 0;
};

// The wall clock. A wait blocks in a nested event loop until a precise
// timer fires, so the processor rests while the window stays alive.
class RealClock final : public Clock {
public:
    RealClock();

    qint64 nowMs() const override;
    bool waitFor(qint64 ms) override;
    void interrupt() override;

private:
    QElapsedTimer elapsed_;
    QEventLoop* loop_ = nullptr;
    bool interrupted_ = false;
};

// A clock for tests: every wait jumps straight to its end, yet pending
// events are still delivered and onWait runs, so a scripted player can type,
// click or close the window inside any wait of a game.
class VirtualClock final : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    bool waitFor(qint64 ms) override;
    void interrupt() override { interrupted_ = true; }

    // Runs at every wait, after the window has shown what was drawn and
    // with the clock already at the wait's end.
    std::function<void(qint64 nowMs)> onWait;

    // Number of waits so far.
    int waits() const { return waits_; }

private:
    qint64 now_ = 0;
    int waits_ = 0;
    bool interrupted_ = false;
};

} // namespace anzan
