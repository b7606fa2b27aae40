// Plays one whole game of the expert level on the wall clock (Form1 with the
// real clock, on Xvfb or offscreen) and reports what it cost the process:
//   anzan-game-pace [think-ms]
// The player is the game tests' scripted player, answering every ask right
// from what the game asked: it types after `think-ms` (default 800) of the
// wait for OK and clicks 300 ms later. Processor time and voluntary context
// switches are summed over all of the process's threads from /proc.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "clock.h"
#include "form1.h"
#include "game.h"
#include "gameended.h"
#include "gamescreens.h"
#include "player.h"
#include "startapplication.h"
#include "startup.h"

using namespace anzan;

namespace {

struct Usage {
    double cpuS = 0;
    long long switches = 0;
};

// All threads: the scheduler's nanoseconds and the voluntary switches, each
// of which is one sleep and so one wake-up.
Usage processUsage()
{
    Usage usage;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            usage.cpuS += QString::fromLatin1(schedstat.readAll()).section(QLatin1Char(' '), 0, 0).toDouble() / 1e9;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:"))
                    usage.switches += line.mid(24).trimmed().toLongLong();
            }
        }
    }
    return usage;
}

// The process's peak resident memory, in kB (VmHWM); 0 if unknown.
long long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// The real clock, with the player acting inside each wait for OK as a person
// would: some time to think and type, then the click.
class PlayingClock final : public Clock {
public:
    PlayingClock(RealClock& real, int thinkMs) : real_(real), thinkMs_(thinkMs) {}

    qint64 nowMs() const override { return real_.nowMs(); }
    bool waitFor(qint64 ms, const std::function<void()>& meanwhile) override
    {
        return real_.waitFor(ms, meanwhile);
    }
    void interrupt() override { real_.interrupt(); }
    bool waitUntil(const bool& done) override
    {
        QTimer::singleShot(thinkMs_, [this] {
            player->act(); // types the answer
            QTimer::singleShot(300, [this] { player->act(); }); // clicks OK
        });
        return real_.waitUntil(done);
    }

    testing::ScriptedPlayer* player = nullptr;

private:
    RealClock& real_;
    int thinkMs_;
};

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = startApplication(argc, argv); // as the game does
    const int thinkMs = argc > 1 ? std::max(0, std::atoi(argv[1])) : 800;

    RealClock real;
    PlayingClock clock(real, thinkMs);
    Form1 form(clock);
    Game game;
    testing::ScriptedPlayer player(form, game.state(), [](const testing::Ask&) { return true; });
    player.pressEnterInBox = false;
    clock.player = &player;

    QElapsedTimer wall;
    Usage start;
    try {
        startUp(form, game.random());
        form.waitMs(500); // the window settles before the count starts
        start = processUsage();
        wall.start();
        runGame(form, game.state(), 3);
    } catch (const GameEnded&) {
        std::fputs("anzan-game-pace: the window was closed during the game\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "anzan-game-pace: %s\n", error.what());
        return 1;
    }
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const Usage end = processUsage();
    const double cpu = end.cpuS - start.cpuS;
    std::printf("expert game on %s: %zu asks in %.1f s\n", qPrintable(QGuiApplication::platformName()),
                player.asks().size(), seconds);
    std::printf("  processor %.3f s (%.3f %% of a core), %.1f wake-ups a second\n", cpu,
                100 * cpu / seconds, static_cast<double>(end.switches - start.switches) / seconds);
    std::printf("  peak memory %lld kB\n", peakKb());
    return 0;
}
