// Starts a program and times it from exec to the moment its window on the X
// server shows the title: the window is mapped and the title's rows hold at
// least `--dark` near-black pixels (the title text; the background has
// almost none), yet no more than half of them (a window not painted yet is
// black all over). It polls the server's copy of the window every millisecond,
// so it sees what a player would see, give or take a poll:
//   anzan-startup-probe [--dark N] [--timeout S] program [args...]
// Prints "pid <pid>", "mapped_ms <t>" and "title_ms <t>" and leaves the
// program running; the caller ends it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) == Success && data) {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The program's viewable top-level window, looking one level below the root
// as well, for a window manager's frame.
Window findWindow(Display* display, Window parent, long pid, Atom pidAtom, int depth)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = count; i-- > 0 && !found;) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (windowPid(display, children[i], pidAtom) == pid && attributes.width >= 320)
            found = children[i];
        else if (depth > 0)
            found = findWindow(display, children[i], pid, pidAtom, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

// Near-black pixels in the rows of the title (y 20..170, x 40..600), and in
// `area` the number of pixels looked at.
long darkPixels(Display* display, Window window, long& area)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return -1;
    const int width = std::min(attributes.width, 600) - 40;
    const int height = std::min(attributes.height, 170) - 20;
    area = static_cast<long>(width) * std::max(height, 0);
    if (width <= 0 || height <= 0)
        return 0;
    // In bands of at most 128 kB: a reply larger than the socket's buffer
    // took the server 3 ms here instead of 0.4, which made every look that
    // late and kept the server busy while the program starts.
    const int band = std::max(1, 128 * 1024 / (4 * width));
    long dark = 0;
    for (int top = 0; top < height; top += band) {
        const int rows = std::min(band, height - top);
        XImage* image = XGetImage(display, window, 40, 20 + top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(rows), AllPlanes, ZPixmap);
        if (!image)
            return -1;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned long r = (pixel >> 16) & 0xFF;
                const unsigned long g = (pixel >> 8) & 0xFF;
                const unsigned long b = pixel & 0xFF;
                dark += r < 64 && g < 64 && b < 64;
            }
        }
        XDestroyImage(image);
    }
    return dark;
}

} // namespace

int main(int argc, char** argv)
{
    long darkNeeded = 10000;
    double timeoutMs = 20000;
    int first = 1;
    while (first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0) {
        if (std::strcmp(argv[first], "--dark") == 0)
            darkNeeded = std::atol(argv[first + 1]);
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = 1000 * std::atof(argv[first + 1]);
        else
            break;
        first += 2;
    }
    if (first >= argc) {
        std::fputs("usage: anzan-startup-probe [--dark N] [--timeout S] program [args...]\n", stderr);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("anzan-startup-probe: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Window root = DefaultRootWindow(display);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        // Keep the caller's pipe on our own output only, so that reading it
        // ends when the probe does.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(argv[first], argv + first);
        std::perror("anzan-startup-probe: exec");
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(pid));
    std::fflush(stdout);

    double mappedMs = -1;
    long dark = 0;
    while (nowMs() - start < timeoutMs) {
        const Window window = findWindow(display, root, pid, pidAtom, 1);
        if (window) {
            const double seen = nowMs() - start;
            if (mappedMs < 0)
                mappedMs = seen;
            long area = 0;
            dark = darkPixels(display, window, area);
            if (dark >= darkNeeded && 2 * dark <= area) {
                std::printf("mapped_ms %.1f\ntitle_ms %.1f\ndark_pixels %ld\n", mappedMs, nowMs() - start, dark);
                XCloseDisplay(display);
                return 0;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fputs("anzan-startup-probe: the program ended before showing its title\n", stderr);
            return 1;
        }
        usleep(1000);
    }
    std::fprintf(stderr, "anzan-startup-probe: no title after %.0f ms (last count %ld dark pixels)\n", timeoutMs, dark);
    kill(pid, SIGTERM);
    return 1;
}
