// How long a key takes from its press to the game's answer box. Starts a
// game from the title (Enter, once the title's cursor shows), waits for the
// first ask's box, then presses each key through XTest and times it until
// the server reports the box drawn on (Damage); releases it, and does the
// same for a BackSpace, so the box never fills. A screen reader in between
// holds every key back until it has seen it; this shows for how long.
//   anzan-key-latency <window id> <x> <y> <width> <height> <keys> [gap ms]
// The rectangle is the box, in the window's coordinates; <keys> are the
// characters to type, one press each; [gap ms] (150 unless given) is the pause
// after each key, as a person types. Prints one line "ms <t>" a press, then
// "keys <n> lost <n> median <t> p90 <t> max <t>".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

struct Box {
    int x, y, width, height;
    bool meets(const XRectangle& r) const
    {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

constexpr double kLostMs = 3000;

// Presses and releases the key, and returns the milliseconds from the press
// to the first drawing on the box, or a negative number when none came.
double timeKey(Display* display, int damageEvent, const Box& box, KeyCode code)
{
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const double pressed = nowMs();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    double drawn = -1;
    while (drawn < 0 && nowMs() - pressed < kLostMs) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (box.meets(damage.area) && drawn < 0)
                drawn = nowMs() - pressed;
        }
        if (drawn >= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return drawn;
}

void pause(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// Whether one point of the window passes the test of its colour.
bool pixelIs(Display* display, Window window, int x, int y, bool (*test)(int, int, int))
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const auto channel = [&](unsigned long mask) {
        int shift = 0;
        while (mask && !((mask >> shift) & 1))
            ++shift;
        return mask ? static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift)) : 0;
    };
    const bool is = test(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
    XDestroyImage(image);
    return is;
}

bool orange(int r, int g, int b) { return r > 240 && g > 100 && g < 160 && b < 40; }
bool white(int r, int g, int b) { return r > 245 && g > 245 && b > 245; }

// Waits up to `seconds` for the point to pass the test.
bool waitForPixel(Display* display, Window window, int x, int y, bool (*test)(int, int, int), int seconds)
{
    for (int tries = seconds * 20; tries > 0; --tries) {
        if (pixelIs(display, window, x, y, test))
            return true;
        pause(50);
    }
    return false;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 7) {
        std::fputs("usage: anzan-key-latency <window id> <x> <y> <width> <height> <keys> [gap ms]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("anzan-key-latency: cannot open the display\n", stderr);
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    int xtest[4] = {};
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        std::fputs("anzan-key-latency: the server lacks Damage or XTest\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const Box box{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    const std::string keys = argv[6];
    const int gap = argc > 7 ? std::atoi(argv[7]) : 150;
    const KeyCode backSpace = XKeysymToKeycode(display, XK_BackSpace);
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);

    // The title's cursor on the first level; Enter held as a player holds it.
    if (!waitForPixel(display, window, 240, 265, orange, 30)) {
        std::fputs("anzan-key-latency: the title never showed\n", stderr);
        return 1;
    }
    XTestFakeKeyEvent(display, enter, True, CurrentTime);
    XFlush(display);
    pause(100);
    XTestFakeKeyEvent(display, enter, False, CurrentTime);
    XFlush(display);
    if (!waitForPixel(display, window, box.x + box.width / 2, box.y + box.height / 2, white, 30)) {
        std::fputs("anzan-key-latency: the answer box never showed\n", stderr);
        return 1;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);

    std::vector<double> times;
    int lost = 0;
    for (const char c : keys) {
        const KeySym sym = c == '-' ? XK_minus : static_cast<KeySym>(static_cast<unsigned char>(c));
        for (const KeyCode code : {XKeysymToKeycode(display, sym), backSpace}) {
            const double ms = timeKey(display, damageEvent, box, code);
            if (ms < 0) {
                ++lost;
                std::printf("lost\n");
            } else {
                times.push_back(ms);
                std::printf("ms %.1f\n", ms);
            }
            pause(gap);
        }
    }
    std::printf("keys %zu lost %d median %.1f p90 %.1f max %.1f\n", times.size() + static_cast<std::size_t>(lost),
                lost, percentile(times, 0.5), percentile(times, 0.9),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
    XCloseDisplay(display);
    return lost == 0 ? 0 : 1;
}
