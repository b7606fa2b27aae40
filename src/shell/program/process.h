// What the process sets up around Qt: the heap, the session bus, Qt's environment.
#pragma once

namespace anzan {

// What the game sets up before Qt starts (the heap, the session bus, Qt's
// environment), for the game and for the tools that measure it alike.
void prepareProcess();

// What it sets once the application exists, before anything draws text.
void prepareApplication();

} // namespace anzan
