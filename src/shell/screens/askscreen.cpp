// One ask: a speaker asks again, the player answers, the verdict shows.
#include "askscreen.h"

#include "gamestate.h"
#include "gamewindow.h"
#include "screenreadertexts.h"
#include "screentexts.h"
#include "spoken.h"
#include "stage.h"

namespace anzan {

namespace {

// Counts once per line said: a right answer holds the screen for 1000 ms, a wrong one for 2000 ms,
// verdict and then reveal.
constexpr int kVerdictMs = 1000;

// Top left, over the ask: how many more failures the game forgives.
QString printFailureNotice(GameWindow& form, int failuresLeft)
{
    if (failuresLeft == 0) {
        const QString lastChance = qtText(kLastChance);
        form.printText(0, 0, 20, Qt::black, {lastChance});
        return lastChance;
    }
    const QString before = qtText(kFailuresLeftBefore);
    const QString after = qtText(kFailuresLeftAfter);
    form.printText(0, 0, 20, Qt::black, {before, static_cast<long long>(failuresLeft), after});
    // Only the number goes through arg, so a percent sign in either text stays as it is; 2 gives "
    // 2 " between them.
    return before + QStringLiteral(" %1 ").arg(failuresLeft) + after;
}

// The speaker stands on the bottom edge and says its line for a second.
void showSpeakerSaying(GameWindow& form, int h, int bubbleX, int bubbleY, const QString& line,
                       const QString& spoken)
{
    form.drawSpeaker(kVerdictFigureX, verdictFigureY(h));
    form.drawBubble(bubbleX, bubbleY, line);
    form.describeScreen(line);
    form.announce(spoken);
    form.waitMs(kVerdictMs);
}

} // namespace

void playAsk(GameWindow& form, GameState& game)
{
    form.clearSurface();
    const SpeakerSlot p = game.pickSpeaker();
    form.showBackdrop(Backdrop::Room);

    // drawSpeaker takes only a position, so the speaker is held first. The height also places the
    // verdict figure later, after the surface is cleared.
    const int h = form.holdSpeaker(p);
    form.drawSpeaker(kAskFigureX, kAskFigureY);
    const QString askLine = qtText(kAskLine);
    form.drawBubble(kAskBubbleX, askBubbleY(h), askLine);
    form.announce(spokenName(p));
    form.announce(askLine);

    // Read before judge runs, so the count leaves out the answer about to be typed.
    const QString notice = printFailureNotice(form, game.failuresLeft());
    form.announce(notice);
    const QString typed = form.askForAnswer(askLine + qtText(kDescriptionJoin) + notice);

    form.clearSurface();
    // Needs the slot picked above: the reveal below quotes the question of the same slot.
    const bool right = game.judge(p, typed.toStdString());

    if (right) {
        form.showBackdrop(Backdrop::Right);
        const QString verdict = qtText(kRightVerdict);
        showSpeakerSaying(form, h, kVerdictBubbleX, kVerdictBubbleY, verdict, verdict);
    } else {
        form.showBackdrop(Backdrop::Wrong);
        const QString verdict = qtText(kWrongVerdict);
        showSpeakerSaying(form, h, kVerdictBubbleX, kVerdictBubbleY, verdict, verdict);
        // Takes away the verdict's figure and bubble but leaves the backdrop, so the speaker is
        // drawn afresh with the reveal.
        form.clearSurface();
        const QString reveal = qtText(kRevealLine);
        // arg returns a new string, so one template serves twice: the question as written for the
        // bubble, as spoken for the announcement.
        showSpeakerSaying(form, h, kRevealBubbleX, kRevealBubbleY,
                          reveal.arg(QString::fromStdString(game.question(p).text)),
                          reveal.arg(spokenQuestion(game.question(p))));
    }
    form.setPointer(false);
}

} // namespace anzan
