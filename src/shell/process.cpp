// What the process sets up around Qt: the heap, the session bus, Qt's environment.
#include "process.h"

#include <QApplication>

#include "sessionbus.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace anzan {

#if defined(__linux__) && defined(__GLIBC__)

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

#else

bool keepHeapInHugePages(std::size_t) { return false; }

#endif

void prepareProcess()
{
    // Before the libraries' first pictures. What start-up takes fits in it;
    // what later screens add comes in plain pages, so that the peak does not
    // grow in steps of 2 MB (24 MB here put it at 50 MB).
    keepHeapInHugePages(16 * 1024 * 1024);
    // Before Qt first reaches for the bus, which on X11 it does at start-up.
    keepSessionBusFromAutolaunching();
    // On X11, Qt hands a repaint to the server in shared memory and then
    // waits for the server (a round trip through Qt's reader thread) before
    // it paints the same pixels again; the title repaints its discs a
    // hundred times a second. Sent over the socket, a small repaint costs
    // less and needs no answer. A value the user set wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void prepareApplication()
{
    // A steady caret in the answer box: each blink repainted the box through
    // its style sheet and the window, twice a second while the player
    // thinks, which cost more than the whole wait for OK otherwise does.
    QApplication::setCursorFlashTime(0);
    // Lets desktops (Wayland in particular) match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("anzan-doji"));
}

} // namespace anzan
