#include "clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

namespace anzan {

namespace {
constexpr qint64 kLongSleepMs = 50;
constexpr qint64 kLastSleepMs = 20;
} // namespace

RealClock::RealClock()
{
    elapsed_.start();
}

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

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);

    QEventLoop* const outer = std::exchange(loop_, &loop);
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
        timer.start(static_cast<int>(std::min<qint64>(stepMs, INT_MAX)));
        loop.exec();
        // Quit by someone other than the timer: the application is shutting
        // down. Going round again would only spin.
        if (timer.isActive()) {
            interrupted_ = true;
            break;
        }
    }
    loop_ = outer;
    return !interrupted_;
}

void RealClock::interrupt()
{
    interrupted_ = true;
    if (loop_)
        loop_->quit();
}

bool VirtualClock::waitFor(qint64 ms)
{
    ++waits_;
    interrupted_ = false;
    QCoreApplication::processEvents();
    now_ += std::max<qint64>(ms, 0);
    if (onWait)
        onWait(now_);
    if (!interrupted_)
        QCoreApplication::processEvents();
    return !interrupted_;
}

} // namespace anzan
