// The alarm that ends a wait on Windows.
#include "alarm.h"

#include "timeralarm.h"

namespace anzan {

std::unique_ptr<Alarm> makeAlarm(const QElapsedTimer& clock)
{
    // Qt's Windows dispatcher posts a precise timer's tick, delivers it at
    // the start of its next round and then sleeps for a new message: a wait
    // with nothing else going on would never end.
    return std::make_unique<TimerAlarm>(clock, TimerAlarm::OnRing::WakeDispatcher);
}

} // namespace anzan
