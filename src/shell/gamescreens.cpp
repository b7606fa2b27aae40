/*
 * Plays one whole game on the window, from the chosen difficulty to its ending. Each round titles
 * a question, prepares it, shows the stage for a timed look and then runs its asks. The game state
 * decides which question comes next and when to stop; the code here draws, waits and passes
 * control on.
 */
#include "gamescreens.h"

#include <QStringList>

#include "askscreen.h"
#include "endscreens.h"
#include "form1.h"
#include "gamestate.h"
#include "numberforms.h"
#include "screenparts.h"
#include "stage.h"

namespace anzan {

namespace {

QString questionTitle(int n, bool repeat)
{
    return QStringLiteral("第　") + QString::fromStdString(digitsForm(n)) +
        (repeat ? QStringLiteral("　問 やりなおし") : QStringLiteral("　問"));
}

// What the stage shows, for assistive tools: the questions still to answer.
QString stageText(const GameState& game, int n)
{
    QStringList shown;
    // Question n has n + 1 entries, 0 to n: with n = 2 and entry 1 already asked, the texts of 0
    // and 2 are joined.
    for (int p = 0; p <= n; ++p) {
        if (!game.asked()[p])
            shown.append(QString::fromStdString(game.question(p).text));
    }
    return shown.join(QStringLiteral("、"));
}

void hideAnswerControls(Form1& form)
{
    form.Text1.hide();
    form.Command1.hide();
}

} // namespace

void runGame(Form1& form, GameState& game, Difficulty difficulty)
{
    Surface& surface = form.surface;
    game.startGame(difficulty);
    for (;;) {
        showBackdrop(form, Backdrop::Room);
        const QuestionStart start = game.beginQuestion();
        surface.clearSurface();
        typeCaption(form, questionTitle(start.n, start.repeat), Qt::red);
        form.waitMs(10);

        form.setPointer(true);
        game.prepareQuestion();
        form.setPointer(false);

        surface.clearSurface();
        drawStage(surface, form.Picture1, form.speakerSheets, start.n, game.asked(), game.questions());
        form.describeScreen(stageText(game, start.n));
        form.waitMs(game.lookTimeMs());

        game.startAsks();
        do
            playAsk(form, game);
        while (game.nextAsk());

        if (game.endQuestion())
            break;
        hideAnswerControls(form);
    }
    form.setPointer(false);
    // The break skips the hiding at the loop's end, so the last question's controls are hidden
    // here, before the ending shows.
    hideAnswerControls(form);

    showGameEnd(form, game.outcome(), difficulty);
    showBackdrop(form, Backdrop::Room);
}

} // namespace anzan
