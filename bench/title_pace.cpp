// Runs the real title screen (Load with the wall clock) and measures
// it from inside, without touching its pacing:
//   anzan-title-pace [seconds]
// A clock wrapper sees every wait of the title loop; each 10 ms wait starts
// one frame, so the distance between wait starts is the frame period. Paint
// events of the window are counted as they arrive. After the title, a few
// 2000 ms waits measure the long waits. Needs a display (xcb, or windows
// under Wine) or offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "clock.h"
#include "form1.h"
#include "game.h"
#include "gameended.h"
#include "load.h"
#include "startapplication.h"
#include "processortime.h"

using namespace anzan;

namespace {

// Passes every wait to the real clock; notes when it began and how long it
// really lasted, and ends the program once the measuring time is up.
class WatchingClock final : public Clock {
public:
    WatchingClock(RealClock& real, double warmUpS, double measureS)
        : real_(real), warmUpNs_(static_cast<qint64>(warmUpS * 1e9)),
          endNs_(static_cast<qint64>((warmUpS + measureS) * 1e9))
    {
        wall_.start();
    }

    qint64 nowMs() const override { return real_.nowMs(); }
    void interrupt() override { real_.interrupt(); }
    bool waitUntil(const bool& done) override { return real_.waitUntil(done); }

    bool waitFor(qint64 ms, const std::function<void()>& meanwhile) override
    {
        const qint64 start = wall_.nsecsElapsed();
        if (start >= warmUpNs_ && !measuring_) {
            measuring_ = true;
            cpuStart = processorSeconds();
            paintsAtStart = paints;
        }
        if (start >= endNs_) {
            cpuEnd = processorSeconds();
            paintsAtEnd = paints;
            return false; // as if the window were closed: the title loop unwinds
        }
        if (measuring_ && lastEnd_ > 0)
            betweenMs.push_back(static_cast<double>(start - lastEnd_) / 1e6);
        const bool going = real_.waitFor(ms, meanwhile);
        lastEnd_ = wall_.nsecsElapsed();
        if (measuring_) {
            starts.push_back(start);
            if (ms == 10)
                overshootMs.push_back(static_cast<double>(wall_.nsecsElapsed() - start) / 1e6 - 10);
        }
        return going;
    }

    std::vector<qint64> starts;
    std::vector<double> overshootMs;
    std::vector<double> betweenMs; // the frame's own work, between two waits
    double cpuStart = 0;
    double cpuEnd = 0;
    int paints = 0;
    int paintsAtStart = 0;
    int paintsAtEnd = 0;

private:
    RealClock& real_;
    QElapsedTimer wall_;
    qint64 warmUpNs_;
    qint64 endNs_;
    bool measuring_ = false;
    qint64 lastEnd_ = 0;
};

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int& count_;
};

double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = startApplication(argc, argv); // as the game does
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;

    RealClock real;
    WatchingClock clock(real, 1.0, seconds);
    Form1 form(clock);
    Game game;
    PaintCounter counter(clock.paints);
    form.installEventFilter(&counter);
    try {
        Load(form, game);
    } catch (const GameEnded&) {
    } catch (const std::exception& error) {
        std::fprintf(stderr, "anzan-title-pace: %s\n", error.what());
        return 1;
    }

    const auto& starts = clock.starts;
    if (starts.size() < 2) {
        std::fputs("anzan-title-pace: the title loop made no frames\n", stderr);
        return 1;
    }
    const double spanS = static_cast<double>(starts.back() - starts.front()) / 1e9;
    const double frames = static_cast<double>(starts.size() - 1);
    const double cpu = clock.cpuEnd - clock.cpuStart;
    std::printf("title screen on %s for %.1f s\n", qPrintable(QGuiApplication::platformName()), spanS);
    std::printf("  frames %.0f, %.2f per second, mean period %.3f ms\n", frames, frames / spanS,
                1000 * spanS / frames);
    std::printf("  paint events %d\n", clock.paintsAtEnd - clock.paintsAtStart);
    std::printf("  10 ms waits: mean overshoot %.3f ms, max %.3f ms\n", mean(clock.overshootMs),
                clock.overshootMs.empty() ? 0.0
                                          : *std::max_element(clock.overshootMs.begin(), clock.overshootMs.end()));
    std::printf("  between waits (drawing a frame): mean %.3f ms\n", mean(clock.betweenMs));
    std::printf("  processor %.3f s of %.3f s (%.2f %% of a core)\n", cpu, spanS, 100 * cpu / spanS);

    // Long waits, as the game's looks and end captions make them.
    std::vector<double> longOvershoot;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer one;
        one.start();
        real.waitFor(2000);
        longOvershoot.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6 - 2000);
    }
    std::printf("  2000 ms waits x3: mean overshoot %.3f ms, max %.3f ms\n", mean(longOvershoot),
                *std::max_element(longOvershoot.begin(), longOvershoot.end()));
    return 0;
}
