// Prints the colour of pixels of a window as it shows on the X server:
//   game-window-pixels <window id> x,y [x,y ...]
// One line "r g b" per point, in window coordinates.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Shifts the mask down to bit 0 and scales the value so that a full channel gives 255, however
// many bits it has. With mask 0xF800 and pixel 0x8000, shift is 11, value 16 and top 31, so the
// result is 16 * 255 / 31 = 131, rounded down.
int channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask has no set bit to end the loop below, and top would be a zero divisor.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<int>(value * 255 / top);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: game-window-pixels <window id> x,y [x,y ...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("game-window-pixels: cannot open the display\n", stderr);
        return 1;
    }
    // Base 0 takes the id in decimal or, with 0x in front, in hexadecimal.
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fputs("game-window-pixels: no such window\n", stderr);
        return 1;
    }
    // One read of the whole window serves all the points, so their colours belong to the same
    // moment.
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                              ZPixmap);
    if (!image) {
        std::fputs("game-window-pixels: cannot read the window\n", stderr);
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        int x = 0;
        int y = 0;
        // A bad point gets no line on stdout; the points after it are still printed, and the exit
        // status becomes 2.
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= attributes.width ||
            y >= attributes.height) {
            std::fprintf(stderr, "game-window-pixels: bad point %s\n", argv[i]);
            status = 2;
            continue;
        }
        const unsigned long pixel = XGetPixel(image, x, y);
        std::printf("%d %d %d\n", channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                    channel(pixel, image->blue_mask));
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return status;
}
