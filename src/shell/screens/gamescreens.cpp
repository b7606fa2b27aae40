// One whole game, from the first question to the rank.
#include "gamescreens.h"

#include <QStringList>

#include "askscreen.h"
#include "endscreens.h"
#include "gamestate.h"
#include "gamewindow.h"
#include "numberforms.h"
#include "screenreadertexts.h"
#include "screentexts.h"
#include "spoken.h"
#include "stage.h"

namespace anzan {

namespace {

QString questionTitle(int n, bool repeat)
{
    return qtText(repeat ? kRepeatTitle : kQuestionTitle).arg(QString::fromStdString(digitsForm(n)));
}

// What the stage shows, for assistive tools: the questions still to answer.
QString stageText(const GameState& game, int n)
{
    QStringList shown;
    for (int p = 0; p <= n; ++p) {
        if (!game.asked()[p])
            shown.append(QString::fromStdString(game.question(p).text));
    }
    return shown.join(qtText(kListPause));
}

} // namespace

void runGame(GameWindow& form, GameState& game, Difficulty difficulty)
{
    game.startGame(difficulty);
    for (;;) {
        form.showBackdrop(Backdrop::Room);
        const QuestionStart start = game.beginQuestion();
        form.clearSurface();
        form.typeCaption(questionTitle(start.n, start.repeat), Qt::red);
        form.waitMs(10);

        form.setPointer(true);
        game.prepareQuestion();
        form.setPointer(false);

        form.clearSurface();
        form.drawStage(start.n, game.asked(), game.questions());
        form.describeScreen(stageText(game, start.n));
        // Each child on the stage by name with their question, in slot order:
        // the ask later says the name again.
        for (SpeakerSlot p = 0; p <= start.n; ++p) {
            if (!game.asked()[p])
                form.announce(spokenName(p) + qtText(kListPause) + spokenQuestion(game.question(p)));
        }
        form.waitMs(game.lookTimeMs());

        game.startAsks();
        do
            playAsk(form, game);
        while (game.nextAsk());

        if (game.endQuestion())
            break;
        form.hideAnswerBox();
    }
    form.setPointer(false);
    form.hideAnswerBox();

    showGameEnd(form, game.outcome(), difficulty);
    form.showBackdrop(Backdrop::Room);
}

} // namespace anzan
