// The window system where the system has only one (Windows, macOS): Qt's to find.
#include "windowsystem.h"

namespace anzan {

QString chooseWindowSystem(const QByteArray&, const QByteArray&) { return {}; }

} // namespace anzan
