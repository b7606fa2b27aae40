// The program: its command line, the process, the window, and how it ends.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

#include "clock.h"
#include "commandline.h"
#include "form1.h"
#include "game.h"
#include "gameended.h"
#include "iconfolders.h"
#include "load.h"
#include "platform/gothicfaces.h"
#include "platform/windowsystem.h"
#include "startapplication.h"
#include "programmessages.h"
#include "screentexts.h"
#include "surface.h"
#include "windowicon.h"

namespace {

// Offscreen and minimal platforms have no one to read a message box.
bool hasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void reportPictureError(const anzan::PictureError& error)
{
    std::fprintf(stderr, "anzan-doji: %s\n", error.what());
    if (hasScreen()) {
        const QString text = error.reason().isEmpty()
            ? anzan::qtText(anzan::kPictureBox).arg(error.path())
            : anzan::qtText(anzan::kPictureBoxBecause).arg(error.path(), error.reason());
        QMessageBox::critical(nullptr, anzan::qtText(anzan::kGameTitle), text);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything of Qt's GUI, which ends the program without a display.
    const anzan::CommandLine line = anzan::readCommandLine(argc, argv);
    if (line.exitCode)
        return *line.exitCode;
    const QString problem = anzan::chooseWindowSystem(line.platform, line.display);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "anzan-doji: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }

    const std::unique_ptr<QApplication> app = anzan::startApplication(argc, argv);
    // On Windows the program file carries it too, where Qt finds it itself.
    if (const QIcon icon = anzan::windowIconBeside(anzan::programFolder(), {ANZAN_ICON_ROOTS}); !icon.isNull())
        QApplication::setWindowIcon(icon);
    if (!anzan::installGameFont()) {
        const QString warning = anzan::qtText(anzan::kNoGothicFont).arg(anzan::qtText(anzan::gothicFontHint()));
        std::fprintf(stderr, "anzan-doji: %s\n", warning.toLocal8Bit().constData());
    }

    anzan::RealClock clock;
    anzan::Form1 form(clock);
    anzan::Game game;
    try {
        anzan::Load(form, game);
    } catch (const anzan::GameEnded&) {
        return 0;
    } catch (const anzan::PictureError& error) {
        reportPictureError(error);
        return 1;
    }
    return 0;
}
