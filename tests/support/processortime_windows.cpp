// The processor time this process has used, as Windows counts it.
#include "processortime.h"

#include <windows.h>

namespace anzan::testing {

double processorMs()
{
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // In units of 100 ns.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10'000.0;
}

} // namespace anzan::testing
