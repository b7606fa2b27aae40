// The processor time this process has used, from GetProcessTimes: the C
// runtime's clock() is wall time on Windows.
#include "processortime.h"

#include <windows.h>

namespace anzan {

double processorSeconds()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    // In units of 100 ns.
    const auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

} // namespace anzan
