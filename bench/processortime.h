// The processor time this process has used, each system's own way.
#pragma once

namespace anzan {

// User and system time of every thread so far, in seconds.
double processorSeconds();

} // namespace anzan
