// One whole game, from the first question to the rank.
#pragma once

#include "question.h"

namespace anzan {

class GameState;
class GameWindow;

// Plays one game at `difficulty` (0..3) on the window, from the first
// question's title to the rank, and leaves the room background up for the
// title. Throws GameEnded when the window is closed meanwhile.
void runGame(GameWindow& form, GameState& game, Difficulty difficulty);

} // namespace anzan
