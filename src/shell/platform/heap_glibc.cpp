// The heap in huge pages, with glibc's allocator on Linux.
#include "heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace anzan {

namespace {

// Where the heap begins, or 0.
std::uintptr_t heapStart()
{
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return 0;
    std::uintptr_t start = 0;
    char line[512];
    while (start == 0 && std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0;
        if (std::strstr(line, "[heap]") && std::sscanf(line, "%lx-", &from) == 1)
            start = from;
    }
    std::fclose(maps);
    return start;
}

} // namespace

bool keepHeapInHugePages(std::size_t reserve)
{
    // One heap: the decoding threads' pictures land in the marked pages too.
    mallopt(M_ARENA_MAX, 1);
    // Pictures from the heap, not each mapped on its own (glibc's largest threshold).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Shrinking the heap would unmark it: what grows back is plain pages.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(reserve + 8 * 1024 * 1024));

    // volatile: a compiler may drop a malloc whose block is only freed.
    void* volatile block = std::malloc(reserve);
    std::free(block);
    // All of it, what the libraries took before main too: a block freed
    // there is handed out again before the reserve is reached.
    const std::uintptr_t start = heapStart();
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (block == nullptr || start == 0 || end <= start)
        return false; // not glibc's heap (a sanitizer's allocator), or no room
    return madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
}

} // namespace anzan
