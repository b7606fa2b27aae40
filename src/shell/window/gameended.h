// The exception a closed window ends the game with, caught only in main.
#pragma once

namespace anzan {

// Thrown out of a wait once the window is closed (or the player quits from
// the title), and caught only in main. It unwinds whatever of the game was
// running, so nothing of it goes on after Unload. Deliberately not a
// std::exception: a handler for ordinary errors must not swallow it.
struct GameEnded {};

} // namespace anzan
