// An alarm on a precise Qt timer, for systems that offer nothing closer.
#pragma once

#include <QObject>

#include "alarm.h"

class QTimerEvent;

namespace anzan {

class TimerAlarm final : public QObject, public Alarm {
public:
    // Where the dispatcher hands a timer's tick on as a posted event
    // (Windows), it goes on to sleep after delivering it: there the ring
    // must wake it, or the wait sleeps until some other message comes.
    enum class OnRing { Nothing, WakeDispatcher };

    TimerAlarm(const QElapsedTimer& clock, OnRing onRing);

    void set(qint64 deadlineNs) override;
    void cancel() override;
    bool rang() const override { return rang_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    const QElapsedTimer& clock_;
    const OnRing onRing_;
    int id_ = 0;
    bool rang_ = false;
};

} // namespace anzan
