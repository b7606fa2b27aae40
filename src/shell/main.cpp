#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "clock.h"
#include "form1.h"
#include "gameended.h"
#include "sessionbus.h"
#include "surface.h"

namespace {

// Offscreen and minimal platforms have no one to read a message box.
bool hasScreen()
{
    // Qt fills in the platform name when the QApplication is made, so this gives a true answer
    // only after that.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void reportPictureError(const anzan::PictureError& error)
{
    // Written whether or not a box follows, so an offscreen run still leaves a trace.
    std::fprintf(stderr, "anzan-doji: %s\n", error.what());
    if (hasScreen()) {
        QString text = QStringLiteral("画像ファイルを読み込めません。\n%1").arg(error.path());
        if (!error.reason().isEmpty())
            text += QStringLiteral("\n\n%1").arg(error.reason());
        QMessageBox::critical(nullptr, QStringLiteral("暗算童子"), text);
    }
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // Pictures come and go a megabyte at a time: every backdrop is read
    // again from its file. Once such a block has been freed, glibc raises its
    // threshold and serves the next ones from its heap, where they stay
    // after they are freed too. Fixed, it maps every block this large on its
    // own and hands it back when freed: 2 MB less at the peak of a game.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Before Qt first reaches for the bus, which on X11 it does at start-up.
    anzan::keepSessionBusFromAutolaunching();
    // On X11, Qt hands a repaint to the server in shared memory and then
    // waits for the server (a round trip through Qt's reader thread) before
    // it paints the same pixels again; the title repaints its discs a
    // hundred times a second. Sent over the socket, a small repaint costs
    // less and needs no answer. A value the user set wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // Qt's own event dispatcher rather than GLib's: every wait wakes it, and
    // GLib's prepares, checks and locks its sources on each wake-up, a sixth
    // of what the title costs. The game needs nothing that only runs on
    // GLib's loop. A value the user set wins.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    // A steady caret in the answer box: each blink repainted the box through
    // its style sheet and the window, twice a second while the player
    // thinks, which cost more than the whole wait for OK otherwise does.
    QApplication::setCursorFlashTime(0);
    // Lets desktops (Wayland in particular) match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("anzan-doji"));
    if (!anzan::installGameFont()) {
        std::fputs("anzan-doji: warning: no Japanese gothic font found (Debian: fonts-ipafont-gothic);"
                   " Japanese text will not show properly\n",
                   stderr);
    }

    anzan::RealClock clock;
    anzan::Form1 form(clock);
    try {
        form.Load();
    } catch (const anzan::GameEnded&) {
        return 0;
    } catch (const anzan::PictureError& error) {
        reportPictureError(error);
        return 1;
    }
    return 0;
}
