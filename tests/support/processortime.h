// The processor time this process has used, for the tests that a wait leaves the processor idle.
#pragma once

namespace anzan::testing {

// Milliseconds of processor time used so far by every thread of the
// process, from an arbitrary start (processortime_<system>.cpp): Windows'
// std::clock counts wall time instead.
double processorMs();

} // namespace anzan::testing
