/*
 * Lets time pass without sleeping: a wait adds its length to a counter and runs Qt's events around
 * that step.
 */
#include "virtualclock.h"

#include <QCoreApplication>

#include <algorithm>

namespace anzan {

bool VirtualClock::round(qint64 ms)
{
    ++waits_;
    QCoreApplication::processEvents();
    now_ += ms;
    if (onWait)
        onWait(now_);
    // Delivers events that onWait has just posted, unless the wait is already interrupted.
    if (!interrupted_)
        QCoreApplication::processEvents();
    return !interrupted_;
}

bool VirtualClock::waitFor(qint64 ms, const std::function<void()>& meanwhile)
{
    // Cleared before meanwhile runs, so an interruption raised there still counts.
    interrupted_ = false;
    if (meanwhile)
        meanwhile();
    return round(std::max<qint64>(ms, 0));
}

bool VirtualClock::waitUntil(const bool& done)
{
    interrupted_ = false;
    // Time stands still here; the limit on rounds keeps a condition that is never met from hanging
    // a test.
    for (int rounds = 0; rounds < kMaxRounds; ++rounds) {
        if (!round(0))
            return false;
        if (done)
            return true;
    }
    return false;
}

} // namespace anzan
