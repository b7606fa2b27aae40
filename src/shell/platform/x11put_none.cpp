// Pixels into an X11 window where the game is built without libxcb: never, Qt shows them.
#include "x11put.h"

namespace anzan {

X11Put::~X11Put() = default;

bool X11Put::setUp(QWidget&) { return false; }

bool X11Put::put(QWidget&, const QImage&, const QRegion&) { return false; }

} // namespace anzan
