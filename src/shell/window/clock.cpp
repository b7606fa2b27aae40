// Waiting: the only place window events run, on the wall clock or a test's.
#include "clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

// Marks a wait as running for as long as it runs. Only a handler could start
// a wait inside another, and the rule in clock.h forbids it: where a change
// breaks the rule, the program stops at the inner wait, in every build, as
// its one alarm set again would end the outer wait at the wrong time.
class OneWait {
public:
    explicit OneWait(bool& waiting) : waiting_(waiting)
    {
        // Said on stderr itself: Qt's own log goes to the debugger on
        // Windows unless stderr is a console.
        if (waiting_) {
            std::fputs("anzan-doji: RealClock: a wait inside a wait\n", stderr);
            std::abort();
        }
        waiting_ = true;
    }
    ~OneWait() { waiting_ = false; }
    OneWait(const OneWait&) = delete;
    OneWait& operator=(const OneWait&) = delete;

private:
    bool& waiting_;
};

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
    const OneWait one(waiting_);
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

    // Set before `meanwhile`, so the time it takes is part of the wait.
    alarm_->set(deadlineNs);
    if (meanwhile)
        meanwhile();
    for (;;) {
        while (!alarm_->rang() && !interrupted_)
            handleEvents();
        alarm_->cancel();
        if (deadlineNs - elapsed_.nsecsElapsed() <= 0 || interrupted_)
            break;
        alarm_->set(deadlineNs);
    }
    return !interrupted_;
}

bool RealClock::waitUntil(const bool& done)
{
    const OneWait one(waiting_);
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
