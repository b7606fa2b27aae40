// The end of a game: its captions, then the ranks.
#include "endscreens.h"

#include "gamewindow.h"
#include "qtfacts.h"
#include "rank.h"
#include "screentexts.h"

namespace anzan {

namespace {

void showCleared(GameWindow& form)
{
    // Drawn straight over the last verdict: the new background replaces it.
    form.showBackdrop(Backdrop::Right);
    form.typeCaption(qtText(kGameClear), Qt::black);
    form.waitMs(2000);
    form.clearSurface();
    form.typeCaption(qtText(kYouAreGreat), Qt::black);
    form.waitMs(2000);
    form.clearSurface();
    form.typeCaption(qtText(kThanksForPlaying), Qt::black);
    form.waitMs(4000);
}

void showOver(GameWindow& form)
{
    form.showBackdrop(Backdrop::Wrong);
    form.typeCaption(qtText(kGameOver), Qt::white);
    form.waitMs(4000);
}

} // namespace

void showGameEnd(GameWindow& form, const GameOutcome& outcome, Difficulty difficulty)
{
    const bool cleared = outcome.state == EndState::Cleared;
    if (cleared)
        showCleared(form);
    else
        showOver(form);

    // Black reads on the bright background of a clear, white on the dark one.
    const QColor rankColour = cleared ? Qt::black : Qt::white;
    form.clearSurface();
    const QString yourRank = qtText(kYourRank);
    form.typeCaption(yourRank, rankColour);
    form.waitMs(2000);

    // Three failures in question 1 earn no rank: the line comes once more.
    const std::optional<std::string> rank = rankText(difficulty, outcome.progress);
    form.clearSurface();
    form.typeCaption(rank ? QString::fromStdString(*rank) : yourRank, rankColour);
    form.waitMs(6000);
}

} // namespace anzan
