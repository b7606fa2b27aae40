// An alarm on a precise Qt timer, for systems that offer nothing closer.
#include "timeralarm.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace anzan {

namespace {

constexpr qint64 kLongSleepMs = 50;
constexpr qint64 kLastSleepMs = 20;

} // namespace

TimerAlarm::TimerAlarm(const QElapsedTimer& clock, OnRing onRing) : clock_(clock), onRing_(onRing) {}

void TimerAlarm::set(qint64 deadlineNs)
{
    rang_ = false;
    // The kernel lets a sleep end late by up to a thousandth of its
    // length, 2 ms of a 2 s look: a long wait first sleeps to a little
    // short of its end, then the rest, which ends on time.
    qint64 stepMs = (deadlineNs - clock_.nsecsElapsed() + 999'999) / 1'000'000;
    if (stepMs > kLongSleepMs)
        stepMs -= std::max(kLastSleepMs, stepMs / 500);
    id_ = startTimer(static_cast<int>(std::clamp<qint64>(stepMs, 0, INT_MAX)), Qt::PreciseTimer);
    rang_ = id_ == 0; // no dispatcher to time it: do not sleep for ever
}

void TimerAlarm::cancel()
{
    if (id_ != 0)
        killTimer(std::exchange(id_, 0));
}

void TimerAlarm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != id_)
        return;
    killTimer(std::exchange(id_, 0));
    rang_ = true;
    if (onRing_ == OnRing::WakeDispatcher) {
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher())
            dispatcher->wakeUp();
    }
}

} // namespace anzan
