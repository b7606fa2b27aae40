#include "clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace anzan {

namespace {

constexpr qint64 kLongSleepMs = 50;
constexpr qint64 kLastSleepMs = 20;

// Sleeps until a timer, the window system or a posted event has something,
// then handles it. Straight to the dispatcher: a nested event loop would
// cost an object and a wake-up of its own at every wait.
void handleEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

// The one timer of the waits, made once: the title waits a hundred times a
// second.
class RealClock::Alarm final : public QObject {
public:
    void set(int ms)
    {
        id_ = startTimer(ms, Qt::PreciseTimer);
        rang_ = id_ == 0; // no dispatcher to time it: do not sleep for ever
    }
    void cancel()
    {
        if (id_ != 0)
            killTimer(std::exchange(id_, 0));
    }
    bool rang() const { return rang_; }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != id_)
            return;
        cancel();
        rang_ = true;
    }

private:
    int id_ = 0;
    bool rang_ = false;
};

RealClock::RealClock() : alarm_(std::make_unique<Alarm>())
{
    elapsed_.start();
}

RealClock::~RealClock() = default;

qint64 RealClock::nowMs() const
{
    return elapsed_.elapsed();
}

bool RealClock::waitFor(qint64 ms)
{
    // Counted in nanoseconds, so a wait is never a part of a millisecond short.
    const qint64 deadlineNs = elapsed_.nsecsElapsed() + std::max<qint64>(ms, 0) * 1'000'000;
    interrupted_ = false;
    if (ms <= 0) {
        // Nothing to wait for: still let the window catch up once.
        QCoreApplication::processEvents();
        return true;
    }

    // A handler that waits inside a wait gets an alarm of its own.
    std::unique_ptr<Alarm> nested;
    Alarm* alarm = alarm_.get();
    const bool outer = std::exchange(waiting_, true);
    if (outer) {
        nested = std::make_unique<Alarm>();
        alarm = nested.get();
    }
    for (;;) {
        const qint64 remainingNs = deadlineNs - elapsed_.nsecsElapsed();
        if (remainingNs <= 0 || interrupted_)
            break;
        // The kernel lets a sleep end late by up to a thousandth of its
        // length, 2 ms of a 2 s look: a long wait first sleeps to a little
        // short of its end, then the rest, which ends on time.
        qint64 stepMs = (remainingNs + 999'999) / 1'000'000;
        if (stepMs > kLongSleepMs)
            stepMs -= std::max(kLastSleepMs, stepMs / 500);
        alarm->set(static_cast<int>(std::min<qint64>(stepMs, INT_MAX)));
        while (!alarm->rang() && !interrupted_)
            handleEvents();
        alarm->cancel();
    }
    waiting_ = outer;
    return !interrupted_;
}

bool RealClock::waitUntil(const bool& done)
{
    interrupted_ = false;
    QCoreApplication::processEvents();
    // Only an event can set the flag, so sleep until one comes: no timer.
    while (!done && !interrupted_)
        handleEvents();
    return !interrupted_;
}

void RealClock::interrupt()
{
    interrupted_ = true;
    // Called from a handler, the dispatcher returns anyway; from anywhere
    // else, this makes it return.
    if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
}

bool VirtualClock::round(qint64 ms)
{
    ++waits_;
    QCoreApplication::processEvents();
    now_ += ms;
    if (onWait)
        onWait(now_);
    if (!interrupted_)
        QCoreApplication::processEvents();
    return !interrupted_;
}

bool VirtualClock::waitFor(qint64 ms)
{
    interrupted_ = false;
    return round(std::max<qint64>(ms, 0));
}

bool VirtualClock::waitUntil(const bool& done)
{
    interrupted_ = false;
    for (int rounds = 0; rounds < kMaxRounds; ++rounds) {
        if (!round(0))
            return false;
        if (done)
            return true;
    }
    return false;
}

} // namespace anzan
