// The alarm that ends a wait, rung on time in each system's own way.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <memory>

namespace anzan {

// The one alarm of the waits, made once: the title waits a hundred times a
// second. It rings at a moment on the clock rather than after a number of
// whole milliseconds, so painting done inside a wait does not push its end
// back. A ring ends the event dispatcher's sleep.
class Alarm {
public:
    virtual ~Alarm() = default;

    // Rings when the clock reads `deadlineNs`, or a little later.
    virtual void set(qint64 deadlineNs) = 0;
    // Takes back a ring, rung or not.
    virtual void cancel() = 0;
    virtual bool rang() const = 0;
};

// The best alarm this system has, on `clock` (alarm_<system>.cpp).
std::unique_ptr<Alarm> makeAlarm(const QElapsedTimer& clock);

} // namespace anzan
