// One ask: a speaker asks again, the player answers, the verdict shows.
#include "askscreen.h"

#include "gamestate.h"
#include "gamewindow.h"
#include "spoken.h"
#include "stage.h"

namespace anzan {

namespace {

const QString kRight = QStringLiteral("正解です！");
const QString kWrong = QStringLiteral("違います！");
const QString kLastChance = QStringLiteral("もう後がない！なんとしても答えるんだ！");

constexpr int kVerdictMs = 1000;

// Top left, over the ask: how many more failures the game forgives.
QString printFailureNotice(GameWindow& form, int failuresLeft)
{
    if (failuresLeft == 0) {
        form.printText(0, 0, 20, Qt::black, {kLastChance});
        return kLastChance;
    }
    const QString before = QStringLiteral("失敗　あと");
    const QString after = QStringLiteral("回までＯＫ");
    form.printText(0, 0, 20, Qt::black, {before, static_cast<long long>(failuresLeft), after});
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

    const int h = form.holdSpeaker(p);
    form.drawSpeaker(kAskFigureX, kAskFigureY);
    const QString askLine = qtText(kAskLine);
    form.drawBubble(kAskBubbleX, askBubbleY(h), askLine);
    form.announce(spokenName(p));
    form.announce(askLine);

    const QString notice = printFailureNotice(form, game.failuresLeft());
    form.announce(notice);
    const QString typed = form.askForAnswer(askLine + QStringLiteral("　") + notice);

    form.clearSurface();
    const bool right = game.judge(p, typed.toStdString());

    if (right) {
        form.showBackdrop(Backdrop::Right);
        showSpeakerSaying(form, h, kVerdictBubbleX, kVerdictBubbleY, kRight, kRight);
    } else {
        form.showBackdrop(Backdrop::Wrong);
        showSpeakerSaying(form, h, kVerdictBubbleX, kVerdictBubbleY, kWrong, kWrong);
        form.clearSurface();
        const QString before = QStringLiteral("私の問題は");
        const QString after = QStringLiteral("です");
        showSpeakerSaying(form, h, kRevealBubbleX, kRevealBubbleY,
                          before + QString::fromStdString(game.question(p).text) + after,
                          before + spokenQuestion(game.question(p)) + after);
    }
    form.setPointer(false);
}

} // namespace anzan
