// The session bus where no bus is launched behind the program's back (Windows, macOS).
#include "sessionbus.h"

namespace anzan {

void keepSessionBusFromAutolaunching() {}

} // namespace anzan
