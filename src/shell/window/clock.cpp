// Waiting: the only place window events run, on the wall clock or a test's.
#include "clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <utility>

#include "platform/alarm.h"

namespace anzan {

namespace {

// Sleeps until a timer, the window system or a posted event has something,
// then handles it. Straight to the dispatcher: a nested event loop would
// cost an object and a wake-up of its own at every wait.
void handleEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

RealClock::RealClock()
{
    elapsed_.start();
    alarm_ = makeAlarm(elapsed_);
}

RealClock::~RealClock() = default;

qint64 RealClock::nowMs() const
{
    return elapsed_.elapsed();
}

bool RealClock::waitFor(qint64 ms, const std::function<void()>& meanwhile)
{
    // Counted in nanoseconds, so a wait is never a part of a millisecond short.
    const qint64 deadlineNs = elapsed_.nsecsElapsed() + std::max<qint64>(ms, 0) * 1'000'000;
    interrupted_ = false;
    if (ms <= 0) {
        if (meanwhile)
            meanwhile();
        // Nothing to wait for: still let the window catch up once.
        QCoreApplication::processEvents();
        return true;
    }

    // A handler that waits inside a wait gets an alarm of its own.
    std::unique_ptr<Alarm> nested;
    Alarm* alarm = alarm_.get();
    const bool outer = std::exchange(waiting_, true);
    if (outer) {
        nested = makeAlarm(elapsed_);
        alarm = nested.get();
    }
    // Set before `meanwhile`, so the time it takes is part of the wait.
    alarm->set(deadlineNs);
    if (meanwhile)
        meanwhile();
    for (;;) {
        while (!alarm->rang() && !interrupted_)
            handleEvents();
        alarm->cancel();
        if (deadlineNs - elapsed_.nsecsElapsed() <= 0 || interrupted_)
            break;
        alarm->set(deadlineNs);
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

} // namespace anzan
