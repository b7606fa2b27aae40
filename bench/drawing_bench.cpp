// Time of the drawing that the game does on every frame and every screen,
// on the offscreen platform with the real pictures:
//   anzan-bench [Google Benchmark options]
// Each benchmark runs ten repetitions and reports their mean, median and spread.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bubble.h"
#include "caption.h"
#include "scenes.h"
#include "screentexts.h"
#include "stage.h"
#include "surface.h"

using namespace anzan;

namespace {

Surface titleSurface()
{
    Surface surface;
    surface.setBackground(bench::backgroundPath());
    return surface;
}

// The stage, the bubbles and the captions are drawn once on a screen, never
// over themselves as a loop would: each iteration starts on a new background
// (two that differ in one corner pixel take turns), so no text is copied
// from an earlier iteration. Putting it up is not timed.
class FreshScreen {
public:
    FreshScreen()
    {
        pictures_[0] = loadPicture(bench::backgroundPath());
        pictures_[1] = pictures_[0].copy();
        pictures_[1].setPixel(pictures_[1].width() - 1, pictures_[1].height() - 1, qRgb(1, 2, 3));
    }

    void putUp(benchmark::State& state, Surface& surface)
    {
        state.PauseTiming();
        surface.setBackground(pictures_[next_]);
        surface.takeDirty();
        next_ ^= 1;
        state.ResumeTiming();
    }

private:
    QImage pictures_[2];
    int next_ = 0;
};

void BM_TitleFrame(benchmark::State& state)
{
    Surface surface = titleSurface();
    TitleMenu menu;
    for (auto _ : state) {
        bench::drawTitle(surface, menu);
        benchmark::DoNotOptimize(surface.takeDirty());
    }
}

// The frame as the game shows it: drawn, then compared with what the window
// already shows, so that only what moved is repainted.
void BM_TitleFrameShown(benchmark::State& state)
{
    Surface surface = titleSurface();
    TitleMenu menu;
    for (auto _ : state) {
        bench::drawTitle(surface, menu);
        benchmark::DoNotOptimize(surface.takeChanged());
    }
}

void BM_StageQuestion9(benchmark::State& state)
{
    Surface surface = titleSurface();
    const SpeakerSheets sheets = bench::loadSheets();
    const auto questions = bench::expertQuestions();
    SheetHolder holder;
    FreshScreen screen;
    for (auto _ : state) {
        screen.putUp(state, surface);
        bench::drawQuestion9Stage(surface, holder, sheets, questions);
        benchmark::DoNotOptimize(surface.takeDirty());
    }
}

void BM_Bubble(benchmark::State& state, const QString& text)
{
    Surface surface = titleSurface();
    FreshScreen screen;
    for (auto _ : state) {
        screen.putUp(state, surface);
        drawBubble(surface, 80, 440, text);
        benchmark::DoNotOptimize(surface.takeDirty());
    }
}

// The whole caption without its pauses; per_char is the time of one character.
void BM_Caption(benchmark::State& state, const QString& text)
{
    Surface surface = titleSurface();
    const auto noWait = [](int) {};
    const auto length = static_cast<double>(text.toUcs4().size());
    FreshScreen screen;
    for (auto _ : state) {
        screen.putUp(state, surface);
        animateCaption(surface, text, Qt::red, noWait);
        benchmark::DoNotOptimize(surface.takeDirty());
    }
    state.counters["per_char"] =
        benchmark::Counter(length, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Bench>
void tune(Bench* bench)
{
    bench->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!installGameFont())
        std::fputs("anzan-bench: warning: no Japanese gothic font; text times mean little\n", stderr);

    try {
        bench::loadSheets();
    } catch (const PictureError& error) {
        std::fprintf(stderr, "anzan-bench: %s (build the target pictures)\n", error.what());
        return 1;
    }

    tune(benchmark::RegisterBenchmark("TitleFrame", BM_TitleFrame));
    tune(benchmark::RegisterBenchmark("TitleFrameShown", BM_TitleFrameShown));
    tune(benchmark::RegisterBenchmark("StageQuestion9", BM_StageQuestion9));
    tune(benchmark::RegisterBenchmark("Bubble/ask", BM_Bubble, qtText(kAskLine)));
    tune(benchmark::RegisterBenchmark("Bubble/question", BM_Bubble, QStringLiteral("10の２乗")));
    tune(benchmark::RegisterBenchmark("Caption/GameOver", BM_Caption, QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ")));
    tune(benchmark::RegisterBenchmark("Caption/rank", BM_Caption, QStringLiteral("問題外")));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
