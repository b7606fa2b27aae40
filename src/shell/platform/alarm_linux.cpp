// The alarm that ends a wait on Linux: a timer descriptor.
#include "alarm.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <utility>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include "timeralarm.h"

namespace anzan {

namespace {

// A timer descriptor rings to the nanosecond without a Qt timer, whose
// remaining time the dispatcher rounds up to whole milliseconds: a 10 ms
// wait set 0.4 ms before the dispatcher sleeps would end 0.4 ms late, and a
// long one would end late by the kernel's slack. Where there is none to be
// had, a Qt timer stands in.
class TimerfdAlarm final : public QObject, public Alarm {
public:
    explicit TimerfdAlarm(const QElapsedTimer& clock)
        : clock_(clock), fallback_(clock, TimerAlarm::OnRing::Nothing)
    {
    }
    ~TimerfdAlarm() override
    {
        delete notifier_;
        if (fd_ >= 0)
            ::close(fd_);
    }

    void set(qint64 deadlineNs) override
    {
        rang_ = false;
        usingFallback_ = !setPrecisely(deadlineNs);
        if (usingFallback_)
            fallback_.set(deadlineNs);
    }
    void cancel() override
    {
        fallback_.cancel();
        // Disarming also takes back a ring not yet read.
        if (std::exchange(armed_, false)) {
            const itimerspec never{};
            ::timerfd_settime(fd_, 0, &never, nullptr);
        }
    }
    bool rang() const override { return usingFallback_ ? fallback_.rang() : rang_; }

private:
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

    const QElapsedTimer& clock_;
    TimerAlarm fallback_;
    bool usingFallback_ = false;
    int fd_ = -1;
    bool triedFd_ = false;
    bool armed_ = false;
    bool rang_ = false;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace

std::unique_ptr<Alarm> makeAlarm(const QElapsedTimer& clock)
{
    return std::make_unique<TimerfdAlarm>(clock);
}

} // namespace anzan
