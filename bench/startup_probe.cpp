// Starts a program and times it from exec to the moment its window on the X
// server shows the title: the window is mapped and the title's rows hold at
// least `--dark` near-black pixels (the title text; the background has
// almost none), yet no more than half of them, and none of the rows is
// near-black all across (what is not painted yet is black). It sees what a
// player would see, as the server has it:
//   anzan-startup-probe [--dark N] [--timeout S] program [args...]
// Prints "pid <pid>", "mapped_ms <t>" and "title_ms <t>" and leaves the
// program running; the caller ends it.
//
// It listens rather than polls. The server tells it when a window is mapped
// (the root's substructure) and when the program's window is drawn on
// (Damage), and it reads pixels only then. Looking every millisecond, as it
// once did, kept the probe and the server busy all through the start, on
// the cores the program being measured needs.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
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

// The two highest bits of a colour channel's mask: both clear means the
// channel is below a quarter of its range (64 of 256).
unsigned long topTwoBits(unsigned long mask) { return mask & ~(mask >> 2); }

// What a look at the rows of the title (y 20..170, x 40..600) found.
struct Look {
    long dark = 0;         // near-black pixels
    long area = 0;         // pixels looked at
    bool blankRow = false; // a row near-black all across: not painted yet
};

// One request, so the look is of one moment: the server answers it whole
// before it draws anything else. Only the two highest bits of each channel
// are read, six planes, a reply small enough for the socket to take at
// once (a reply larger than its buffer made every look late).
Look lookAtTitle(Display* display, Window window)
{
    Look look;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual)
        return look;
    const int width = std::min(attributes.width, 600) - 40;
    const int height = std::min(attributes.height, 170) - 20;
    look.area = static_cast<long>(width) * std::max(height, 0);
    if (width <= 0 || height <= 0)
        return look;
    const unsigned long planes = topTwoBits(attributes.visual->red_mask) |
                                 topTwoBits(attributes.visual->green_mask) |
                                 topTwoBits(attributes.visual->blue_mask);
    XImage* image = XGetImage(display, window, 40, 20, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), planes, XYPixmap);
    if (!image) {
        look.blankRow = true;
        return look;
    }
    // A pixel is near-black when none of its planes has its bit set. Where
    // a row's bytes run in the order of its bits, the planes' rows are
    // combined byte by byte; XGetPixel otherwise.
    const bool bytewise = image->bitmap_unit == 8 || image->byte_order == image->bitmap_bit_order;
    const long planeBytes = static_cast<long>(image->bytes_per_line) * image->height;
    std::vector<unsigned char> combined(static_cast<std::size_t>(image->bytes_per_line));
    for (int y = 0; y < height; ++y) {
        long darkInRow = 0;
        if (bytewise) {
            std::fill(combined.begin(), combined.end(), 0);
            for (int plane = 0; plane < image->depth; ++plane) {
                const auto* row = reinterpret_cast<const unsigned char*>(image->data) + plane * planeBytes +
                                  static_cast<long>(y) * image->bytes_per_line;
                for (std::size_t i = 0; i < combined.size(); ++i)
                    combined[i] |= row[i];
            }
            for (int x = 0; x < width; ++x) {
                const int bit = x + image->xoffset;
                const int shift = image->bitmap_bit_order == LSBFirst ? bit % 8 : 7 - bit % 8;
                darkInRow += ((combined[static_cast<std::size_t>(bit / 8)] >> shift) & 1) == 0;
            }
        } else {
            for (int x = 0; x < width; ++x)
                darkInRow += XGetPixel(image, x, y) == 0;
        }
        look.dark += darkInRow;
        look.blankRow = look.blankRow || darkInRow == width;
    }
    XDestroyImage(image);
    return look;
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
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("anzan-startup-probe: the X server has no Damage extension\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Window root = DefaultRootWindow(display);
    // Windows mapped, framed or moved at the top.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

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

    Window window = 0;
    double mappedMs = -1;
    long dark = 0;
    // Whether the window may show something not yet looked at.
    bool look = false;
    // Whether to look for the window: a window manager may map the program's
    // window inside its frame, which the root does not hear of, so also
    // whenever the server has been quiet for a while.
    bool mapped = false;
    while (nowMs() - start < timeoutMs) {
        while (XPending(display)) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent&>(event).damage, None, None);
                look = true;
            } else if (event.type == MapNotify || event.type == ReparentNotify) {
                mapped = true;
            }
        }
        if (!window && std::exchange(mapped, false)) {
            window = findWindow(display, root, pid, pidAtom, 1);
            if (window) {
                mappedMs = nowMs() - start;
                // Asked for before the first look, so that nothing drawn
                // after it goes unnoticed.
                XDamageCreate(display, window, XDamageReportNonEmpty);
                look = true;
            }
        }
        if (window && look) {
            look = false;
            const Look seen = lookAtTitle(display, window);
            dark = seen.dark;
            if (!seen.blankRow && dark >= darkNeeded && 2 * dark <= seen.area) {
                std::printf("mapped_ms %.1f\ntitle_ms %.1f\ndark_pixels %ld\n", mappedMs, nowMs() - start, dark);
                XCloseDisplay(display);
                return 0;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fputs("anzan-startup-probe: the program ended before showing its title\n", stderr);
            return 1;
        }
        // Until the server says something, or now and then to see whether
        // the program is still there.
        XFlush(display);
        if (!XPending(display)) {
            pollfd server{ConnectionNumber(display), POLLIN, 0};
            mapped = mapped || poll(&server, 1, 50) == 0;
        }
    }
    std::fprintf(stderr, "anzan-startup-probe: no title after %.0f ms (last count %ld dark pixels)\n", timeoutMs, dark);
    kill(pid, SIGTERM);
    return 1;
}
