// The window system the window opens on, chosen before Qt starts.
#pragma once

#include <QByteArray>
#include <QString>

namespace anzan {

// Tells Qt which window system to open the window on, where there is a
// choice; `platformArgument` and `displayArgument` are Qt's -platform and
// -display, or empty. Returns why no window can open, in one line; empty
// when one can.
QString chooseWindowSystem(const QByteArray& platformArgument, const QByteArray& displayArgument);

} // namespace anzan
