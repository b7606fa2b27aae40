// The end of a game: its captions, then the ranks.
#pragma once

#include "gamestate.h"

namespace anzan {

class GameWindow;

// The end of a game: the cleared or game-over captions, then the rank of the
// level and of how far the player got.
void showGameEnd(GameWindow& form, const GameOutcome& outcome, Difficulty difficulty);

} // namespace anzan
