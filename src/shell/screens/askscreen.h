// One ask: a speaker asks again, the player answers, the verdict shows.
#pragma once

namespace anzan {

class GameState;
class GameWindow;

// One ask of the current question: a speaker comes back and asks for the
// answer to its question, the player types it and clicks OK, and the verdict
// (with the missed question, when wrong) is shown. The game state has judged
// the answer when this returns.
void playAsk(GameWindow& form, GameState& game);

} // namespace anzan
