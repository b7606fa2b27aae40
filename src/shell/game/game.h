// The game the window shows: the rules' state, the title menu's, and the random source they draw from.
#pragma once

#include "gamestate.h"
#include "random.h"
#include "titlemenu.h"

namespace anzan {

// What lives for the whole run besides the window: one GameState, which
// startGame and each new question reset, the title menu's state, which
// survives from one game to the next, and the random source every question
// is drawn from. Fixed in place, as the state draws from the source.
class Game {
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Seeded from the clock at start-up; a test seeds it its own way.
    GameRandom& random() { return random_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    TitleMenu& titleMenu() { return titleMenu_; }
    const TitleMenu& titleMenu() const { return titleMenu_; }

private:
    GameRandom random_;
    GameState state_{random_};
    TitleMenu titleMenu_;
};

} // namespace anzan
