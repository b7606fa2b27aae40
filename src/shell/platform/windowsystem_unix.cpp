// The window system on Linux and the BSDs: Wayland or X11, as platformchoice.h decides.
#include "windowsystem.h"

#include "platformchoice.h"

namespace anzan {

QString chooseWindowSystem(const QByteArray& platformArgument, const QByteArray& displayArgument)
{
    const PlatformChoice choice = choosePlatform(lookAtDisplays(platformArgument, displayArgument));
    if (choice.problem.isEmpty() && !choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform);
    return choice.problem;
}

} // namespace anzan
