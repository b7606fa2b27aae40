// Measures how long the game's 10 ms waits really last, and how much of the
// processor they take: shell-wait-accuracy [count]
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "clock.h"
#include "form1.h"
#include "startapplication.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QApplication> app = anzan::startApplication(argc, argv); // as the game starts
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;

    anzan::RealClock clock;
    anzan::Form1 form(clock);
    form.resize(640, 480);
    form.show();
    form.waitMs(100);

    std::vector<double> lengths;
    lengths.reserve(count);
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < count; ++i) {
        // A frame's worth of drawing, so each wait has something to show.
        form.drawBubble(i % 600, 10, QStringLiteral("x"));
        QElapsedTimer one;
        one.start();
        form.waitMs(10);
        lengths.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
    }
    const double wallMs = static_cast<double>(total.nsecsElapsed()) / 1e6;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    std::sort(lengths.begin(), lengths.end());
    double sum = 0;
    for (double l : lengths)
        sum += l;
    std::printf("waitMs(10) x %d on %s\n", count, qPrintable(QGuiApplication::platformName()));
    std::printf("  mean %.3f ms, min %.3f, median %.3f, 99th %.3f, max %.3f\n", sum / count,
                lengths.front(), lengths[count / 2], lengths[count * 99 / 100], lengths.back());
    std::printf("  processor %.1f ms of %.1f ms wall (%.1f %%)\n", cpuMs, wallMs, 100 * cpuMs / wallMs);
    return 0;
}
