// Draws title frames for an instruction count under callgrind:
//   valgrind --tool=callgrind --toggle-collect='*renderTitleFrames*' anzan-title-frames [frames]
// Only renderTitleFrames is counted; the warm-up frames before it fill Qt's
// font and glyph caches, as the game's first frames do.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "scenes.h"
#include "surface.h"

using namespace anzan;

// Kept out of line so that callgrind can switch counting on around it.
__attribute__((noinline)) void renderTitleFrames(Surface& surface, int frames)
{
    double aspect = 0.5;
    double step = 0.1;
    for (int i = 0; i < frames; ++i) {
        bench::drawTitle(surface, 0, aspect);
        surface.takeDirty();
        aspect += step;
        if (aspect <= 0.1 || aspect >= 0.9)
            step = -step;
    }
}

int main(int argc, char** argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    if (!installGameFont())
        std::fputs("anzan-title-frames: warning: no Japanese gothic font\n", stderr);

    Surface surface;
    try {
        surface.setBackground(bench::backgroundPath());
    } catch (const PictureError& error) {
        std::fprintf(stderr, "anzan-title-frames: %s\n", error.what());
        return 1;
    }
    // One full coin turn, so every aspect has been drawn once.
    for (int i = 0; i < 20; ++i)
        bench::drawTitle(surface, 0, 0.05 * i);
    renderTitleFrames(surface, frames);
    std::printf("%d title frames drawn\n", frames);
    return 0;
}
