// The alarm that ends a wait where a Qt timer's tick ends the dispatcher's sleep.
#include "alarm.h"

#include "timeralarm.h"

namespace anzan {

std::unique_ptr<Alarm> makeAlarm(const QElapsedTimer& clock)
{
    return std::make_unique<TimerAlarm>(clock, TimerAlarm::OnRing::Nothing);
}

} // namespace anzan
