// Draws frames for an instruction count under callgrind:
//   valgrind --tool=callgrind --toggle-collect='*renderFrames*' anzan-frames title [count]
//   valgrind --tool=callgrind --toggle-collect='*drawStage*' anzan-frames stage [count]
//   valgrind --tool=callgrind --toggle-collect='*renderFrames*' anzan-frames title-shown [count]
// "title-shown" also takes what changed after each frame, as the window does
// before it repaints.
// Only what the pattern names is counted; a full turn of warm-up frames
// before it fills Qt's font and glyph caches, as the game's first frames do.
// Each stage goes up on a new background, as in a game, where a stage is
// drawn once and never over itself.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scenes.h"
#include "surface.h"

using namespace anzan;

namespace {

struct Scene {
    bool stage = false;
    bool shown = false;
    QImage rooms[2]; // differ in one pixel, so no text print carries over
    SpeakerSheets sheets;
    SlotTable<Question> questions{};
    SheetHolder holder;
};

} // namespace

// Kept out of line so that callgrind can switch counting on around it.
#if defined(_MSC_VER)
__declspec(noinline)
#else
__attribute__((noinline))
#endif
void renderFrames(Surface& surface, Scene& scene, int frames)
{
    TitleMenu menu;
    for (int i = 0; i < frames; ++i) {
        if (scene.stage) {
            surface.setBackground(scene.rooms[i % 2]);
            bench::drawQuestion9Stage(surface, scene.holder, scene.sheets, scene.questions);
        } else {
            bench::drawTitle(surface, menu);
        }
        if (scene.shown)
            surface.takeChanged();
        else
            surface.takeDirty();
    }
}

int main(int argc, char** argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    Scene scene;
    scene.stage = argc > 1 && std::strcmp(argv[1], "stage") == 0;
    scene.shown = argc > 1 && std::strcmp(argv[1], "title-shown") == 0;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    if (!installGameFont())
        std::fputs("anzan-frames: warning: no Japanese gothic font\n", stderr);

    Surface surface;
    try {
        surface.setBackground(bench::backgroundPath());
        if (scene.stage) {
            scene.sheets = bench::loadSheets();
            scene.questions = bench::expertQuestions();
            scene.rooms[0] = loadPicture(bench::backgroundPath());
            scene.rooms[1] = scene.rooms[0].copy();
            scene.rooms[1].setPixel(0, 479, qRgb(1, 2, 3));
        }
    } catch (const PictureError& error) {
        std::fprintf(stderr, "anzan-frames: %s\n", error.what());
        return 1;
    }
    TitleMenu warmUp;
    for (int i = 0; i < 20; ++i) {
        warmUp.coinAspect = 0.05 * i;
        if (scene.stage)
            bench::drawQuestion9Stage(surface, scene.holder, scene.sheets, scene.questions);
        else
            drawTitleFrame(surface, warmUp);
        if (scene.shown)
            surface.takeChanged();
    }
    renderFrames(surface, scene, frames);
    std::printf("%d %s frames drawn\n", frames, scene.stage ? "stage" : "title");
    return 0;
}
