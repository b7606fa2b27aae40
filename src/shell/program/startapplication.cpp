// How Qt starts: the heap, the session bus and Qt's environment set up around it, then the application.
#include "startapplication.h"

#include <QApplication>

#include "platform/heap.h"
#include "sessionbus.h"

namespace anzan {

namespace {

void prepareProcess()
{
    // Before the libraries' first pictures. What start-up takes fits in it;
    // what later screens add comes in plain pages, so that the peak does not
    // grow in steps of 2 MB (24 MB here put it at 50 MB).
    keepHeapInHugePages(16 * 1024 * 1024);
    // Before Qt first reaches for the bus, which on X11 it does at start-up.
    keepSessionBusFromAutolaunching();
    // On X11, Qt hands a repaint to the server in shared memory and then
    // waits for the server (a round trip through Qt's reader thread) before
    // it paints the same pixels again; the title repaints its discs a
    // hundred times a second. Sent over the socket, a small repaint costs
    // less and needs no answer. A value the user set wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void prepareApplication()
{
    // A steady caret in the answer box: each blink repainted the box through
    // its style sheet and the window, twice a second while the player
    // thinks, which cost more than the whole wait for OK otherwise does.
    QApplication::setCursorFlashTime(0);
    // Lets desktops (Wayland in particular) match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("anzan-doji"));
}

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, Preparation preparation)
{
    const bool prepared = preparation == Preparation::AsTheGame;
    if (prepared)
        prepareProcess();
    auto application = std::make_unique<QApplication>(argc, argv);
    if (prepared)
        prepareApplication();
    return application;
}

} // namespace anzan
