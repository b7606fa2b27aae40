// The title screen and the program's main loop: the menu, the turning coin, a frame every 10 ms.
#include "titlemenu.h"

#include <QStringList>

#include <algorithm>

#include "gamescreens.h"
#include "gamewindow.h"
#include "screenreadertexts.h"
#include "screentexts.h"
#include "surface.h"

namespace anzan {

namespace {

// Each group of kana stands over its title character: at size 10 a cell is a
// tenth of a title character at size 100.
const QString kReading = qtText(kTitleReading);
const QString kTitle = qtText(kGameTitle);
const QStringList kEntries = [] {
    QStringList entries;
    for (const Level& level : kLevels)
        entries.append(qtText(level.name));
    entries.append(qtText(kQuitEntry));
    return entries;
}();
const QColor kOrange(255, 128, 0);
const QString kFontName = qtText(kGameFontName); // converted once, not at every frame

constexpr int kCoinRadius = 10;

// Follows the latch of one arrow key; true on the frame the press is seen.
bool pressed(bool held, bool& latch)
{
    if (held && !latch) {
        latch = true;
        return true;
    }
    if (!held && latch)
        latch = false;
    return false;
}

} // namespace

void drawTitleFrame(Surface& surface, const TitleMenu& menu)
{
    surface.clearSurface();

    surface.setFontName(kFontName);
    surface.setForeColor(Qt::black);
    surface.setFontSize(10);
    surface.setPen(50, 10);
    surface.printText({kReading});

    // The title goes on the line below the reading, however tall the font made it.
    surface.setFontSize(100);
    surface.setPenX(50);
    surface.printText({kTitle});

    surface.setFontSize(20);
    for (int row = 0; row < kEntries.size(); ++row) {
        surface.setPen(270, 250 + 30 * row);
        surface.printText({kEntries[row]});
    }

    surface.setFillColor(kOrange);
    surface.setFillSolid(true);
    const int y = 265 + 30 * menu.menuSel;
    surface.drawEllipse(240, y, kCoinRadius, kOrange, menu.coinAspect);
    surface.drawEllipse(380, y, kCoinRadius, kOrange, menu.coinAspect);
}

void turnCoin(TitleMenu& menu)
{
    // In doubles the aspect overshoots to about 1 and about 0 before turning:
    // twenty frames make one turn of the coin.
    menu.coinAspect += menu.coinStep;
    if (menu.coinAspect <= 0.1 || menu.coinAspect >= 0.9)
        menu.coinStep = -menu.coinStep;
}

void moveSelection(TitleMenu& menu, bool upHeld, bool downHeld)
{
    if (pressed(upHeld, menu.keyLatch[0]))
        menu.menuSel = std::max(menu.menuSel - 1, 0);
    if (pressed(downHeld, menu.keyLatch[1]))
        menu.menuSel = std::min(menu.menuSel + 1, kQuitRow);
}

void runTitleMenu(GameWindow& form, TitleMenu& menu, GameState& game)
{
    int spokenRow = -1; // the entry a listening player last heard
    for (;;) {
        form.waitMs(10);
        form.draw([&menu](Surface& surface) { drawTitleFrame(surface, menu); });
        // Only where the cursor moved, or on coming back: nothing else on
        // the title changes what a screen reader has to say.
        if (menu.menuSel != spokenRow) {
            form.describeScreen(kTitle + qtText(kDescriptionJoin) + kEntries[menu.menuSel]);
            form.announce(kEntries[menu.menuSel]);
            spokenRow = menu.menuSel;
        }
        turnCoin(menu);

        // The frame is drawn before the keys are read, so the cursor follows
        // a press one frame later.
        moveSelection(menu, form.isKeyDown(Qt::Key_Up), form.isKeyDown(Qt::Key_Down));

        // No latch: Enter still held when a game ends starts the next one.
        if (form.isKeyDown(Qt::Key_Return)) {
            if (menu.menuSel == kQuitRow)
                form.endProgram();
            runGame(form, game, menu.menuSel);
            spokenRow = -1; // back on the title: say where the cursor is
        }
    }
}

} // namespace anzan
