// Form1's Load: start-up, then the title menu, the game's main loop.
#include "load.h"

#include "form1.h"
#include "game.h"
#include "startup.h"
#include "titlemenu.h"

namespace anzan {

void Load(Form1& form, Game& game)
{
    startUp(form, game.random());
    TitleMenu& titleMenu = game.titleMenu();
    titleMenu.coinAspect = 0.5;
    titleMenu.coinStep = 0.1;
    runTitleMenu(form, titleMenu, game.state());
}

} // namespace anzan
