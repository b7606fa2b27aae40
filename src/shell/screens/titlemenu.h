// The title screen and the program's main loop: the menu, the turning coin, a frame every 10 ms.
#pragma once

#include <array>

#include "levels.h"

namespace anzan {

class GameState;
class GameWindow;
class Surface;

// The levels' rows come first, in the order of kLevels; the row after them quits.
inline constexpr int kQuitRow = kLevelCount;

// The title screen's own state. The selection survives from one game to the
// next; the coin turns on every frame.
struct TitleMenu {
    int menuSel = 0;
    double coinAspect = 0.5; // height of the cursor discs over their width
    double coinStep = 0.1;   // change of the aspect per frame
    std::array<bool, 2> keyLatch{}; // up, down: seen pressed and not yet released
};

// One title frame on a cleared surface: the kana reading, the title, the
// entries and the two orange discs beside the selected one.
void drawTitleFrame(Surface& surface, const TitleMenu& menu);

// Turns the coin one frame on, and back at either end.
void turnCoin(TitleMenu& menu);

// Moves the selection one row per press of up or down, however long the key
// is held, never past the first or last row.
void moveSelection(TitleMenu& menu, bool upHeld, bool downHeld);

// The program's main loop: a frame every 10 ms, polling the arrow keys and
// Enter. Enter on a level plays a game at it; on the quit row it ends the
// program. Leaves only by throwing GameEnded.
[[noreturn]] void runTitleMenu(GameWindow& form, TitleMenu& menu, GameState& game);

} // namespace anzan
