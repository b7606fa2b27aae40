// Which session bus libdbus uses, so that none is started for the game.
#pragma once

#include <QByteArray>

#include <optional>

namespace anzan {

// The session bus address for libdbus to use when none is given, or nothing
// when the environment already names one. Without an address libdbus looks for
// the per-user socket in XDG_RUNTIME_DIR and, finding none on an X display,
// runs dbus-launch, whose bus daemon outlives the game. Naming that socket
// keeps every bus libdbus would have found without starting one, and makes a
// missing bus a plain failed connection.
std::optional<QByteArray> sessionBusAddress(const QByteArray& givenAddress,
                                            const QByteArray& runtimeDir, unsigned userId);

// Sets DBUS_SESSION_BUS_ADDRESS as above, before anything in Qt reaches for
// the bus (the accessibility bridge does, on X11). Does nothing off Linux and
// the BSDs, where no bus is launched behind the program's back.
void keepSessionBusFromAutolaunching();

} // namespace anzan
