// Which session bus libdbus uses on Linux and the BSDs, where it would start one.
#include "sessionbus.h"

#include <QtGlobal>

#include <unistd.h>

namespace anzan {

void keepSessionBusFromAutolaunching()
{
    const auto address = sessionBusAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                                           qgetenv("XDG_RUNTIME_DIR"), ::getuid());
    if (address)
        qputenv("DBUS_SESSION_BUS_ADDRESS", *address);
}

} // namespace anzan
