// The end of a game: its captions, then the ranks.
#pragma once

#include "gamestate.h"

namespace anzan {

class Form1;

// The end of a game: the cleared or game-over captions, then the rank of the
// level and of how far the player got.
void showGameEnd(Form1& form, const GameOutcome& outcome, Difficulty difficulty);

} // namespace anzan
