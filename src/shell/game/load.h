// Form1's Load: start-up, then the title menu, the game's main loop.
#pragma once

namespace anzan {

class Form1;
class Game;

// Starts the game up on the window (startUp), then runs the title menu.
// Never returns normally: it ends by throwing GameEnded, which main catches.
// Call it from main, never from an event handler.
void Load(Form1& form, Game& game);

} // namespace anzan
