// Waiting: the only place window events run, on the wall clock or a test's.
#include "clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>
#endif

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

// The one alarm of the waits, made once: the title waits a hundred times a
// second. It rings at a moment on the clock rather than after a number of
// whole milliseconds, so painting done inside a wait does not push its end
// back.
class RealClock::Alarm final : public QObject {
public:
    explicit Alarm(const QElapsedTimer& clock) : clock_(clock) {}
    ~Alarm() override
    {
#ifdef Q_OS_LINUX
        delete notifier_;
        if (fd_ >= 0)
            ::close(fd_);
#endif
    }

    // Rings when the clock reads `deadlineNs`, or a little later.
    void set(qint64 deadlineNs)
    {
        rang_ = false;
#ifdef Q_OS_LINUX
        if (setPrecisely(deadlineNs))
            return;
#endif
        // The kernel lets a sleep end late by up to a thousandth of its
        // length, 2 ms of a 2 s look: a long wait first sleeps to a little
        // short of its end, then the rest, which ends on time.
        qint64 stepMs = (deadlineNs - clock_.nsecsElapsed() + 999'999) / 1'000'000;
        if (stepMs > kLongSleepMs)
            stepMs -= std::max(kLastSleepMs, stepMs / 500);
        id_ = startTimer(static_cast<int>(std::clamp<qint64>(stepMs, 0, INT_MAX)), Qt::PreciseTimer);
        rang_ = id_ == 0; // no dispatcher to time it: do not sleep for ever
    }
    void cancel()
    {
        if (id_ != 0)
            killTimer(std::exchange(id_, 0));
#ifdef Q_OS_LINUX
        // Disarming also takes back a ring not yet read.
        if (std::exchange(armed_, false)) {
            const itimerspec never{};
            ::timerfd_settime(fd_, 0, &never, nullptr);
        }
#endif
    }
    bool rang() const { return rang_; }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == id_) {
            killTimer(std::exchange(id_, 0));
            rang_ = true;
        }
    }

private:
#ifdef Q_OS_LINUX
    // A timer descriptor rings to the nanosecond without a Qt timer, whose
    // remaining time the dispatcher rounds up to whole milliseconds: a 10 ms
    // wait set 0.4 ms before the dispatcher sleeps would end 0.4 ms late,
    // and a long one would end late by the kernel's slack. False where
    // there is none to be had.
    bool setPrecisely(qint64 deadlineNs)
    {
        if (!QCoreApplication::eventDispatcher())
            return false; // nothing would watch it
        if (fd_ < 0 && !triedFd_) {
            triedFd_ = true;
            fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
            if (fd_ >= 0) {
                notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read);
                // The ring is not read: the descriptor stays readable, unwatched,
                // until the next setting clears it, one system call fewer a frame.
                connect(notifier_, &QSocketNotifier::activated, this, [this] {
                    notifier_->setEnabled(false);
                    armed_ = false;
                    rang_ = true;
                });
            }
        }
        if (fd_ < 0)
            return false;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 atNs = static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec +
                            std::max<qint64>(deadlineNs - clock_.nsecsElapsed(), 1);
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(atNs / 1'000'000'000);
        when.it_value.tv_nsec = static_cast<long>(atNs % 1'000'000'000);
        // Setting it also clears a ring left unread, so it may be watched again.
        armed_ = ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
        notifier_->setEnabled(armed_);
        return armed_;
    }

    int fd_ = -1;
    bool triedFd_ = false;
    bool armed_ = false;
    QSocketNotifier* notifier_ = nullptr;
#endif
    const QElapsedTimer& clock_;
    int id_ = 0;
    bool rang_ = false;
};

RealClock::RealClock()
{
    elapsed_.start();
    alarm_ = std::make_unique<Alarm>(elapsed_);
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
        nested = std::make_unique<Alarm>(elapsed_);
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
