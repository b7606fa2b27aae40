// The heap as the system's allocator lays it out, where nothing is known of it.
#include "heap.h"

namespace anzan {

bool keepHeapInHugePages(std::size_t) { return false; }

} // namespace anzan
