// The least a title at full cadence can cost on this machine: a Qt program
// with the game's process settings and clock that shows a window of the
// game's size and does nothing but the title's 10 ms waits, drawing and
// sending nothing. scripts/measure.sh measures it beside the title, so the
// title's figure can be read against the machine's own cost of a hundred
// wake-ups a second. Runs until it is killed or its window is closed:
//   anzan-idle-floor
#include <QApplication>
#include <QWidget>

#include <memory>

#include "clock.h"
#include "startapplication.h"

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = anzan::startApplication(argc, argv); // as the game does

    QWidget window;
    window.setWindowTitle(QStringLiteral("anzan-idle-floor"));
    window.setFixedSize(640, 480);
    window.show();

    anzan::RealClock clock;
    while (window.isVisible() && clock.waitFor(10)) {
    }
    return 0;
}
