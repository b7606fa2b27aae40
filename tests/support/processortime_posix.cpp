// The processor time this process has used, as the C library counts it on POSIX systems.
#include "processortime.h"

#include <ctime>

namespace anzan::testing {

double processorMs()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace anzan::testing
