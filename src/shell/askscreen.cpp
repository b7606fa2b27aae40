/*
 * Plays one question from start to verdict. playAsk draws a speaker with its question, polls until
 * OK is clicked, then has the game judge the typed text and shows one verdict bubble, or two when
 * the answer was wrong. Everything runs in sequence on the form's shared surface, and each pause
 * goes through form.waitMs. That call throws GameEnded once the window is closed, so any pause can
 * leave playAsk early.
 */
#include "askscreen.h"

#include "bubble.h"
#include "form1.h"
#include "gamestate.h"
#include "screenparts.h"
#include "stage.h"

namespace anzan {

namespace {

const QString kRight = QStringLiteral("正解です！");
const QString kWrong = QStringLiteral("違います！");
const QString kLastChance = QStringLiteral("もう後がない！なんとしても答えるんだ！");

constexpr int kPollMs = 10;
constexpr int kVerdictMs = 1000;

// Top left, over the ask: how many more failures the game forgives.
QString printFailureNotice(Surface& surface, int failuresLeft)
{
    surface.setPen(0, 0);
    surface.setFontSize(20);
    surface.setForeColor(Qt::black);
    if (failuresLeft == 0) {
        surface.printText({kLastChance});
        return kLastChance;
    }
    const QString before = QStringLiteral("失敗　あと");
    const QString after = QStringLiteral("回までＯＫ");
    surface.printText({before, static_cast<long long>(failuresLeft), after});
    return before + QStringLiteral(" %1 ").arg(failuresLeft) + after;
}

// The speaker stands on the bottom edge and says its line for a second.
void showSpeakerSaying(Form1& form, int bubbleX, int bubbleY, const QString& line)
{
    drawSpeaker(form.surface, form.Picture1, kVerdictFigureX, verdictFigureY(form.Picture1.halfHeight));
    drawBubble(form.surface, bubbleX, bubbleY, line);
    form.describeScreen(line);
    form.waitMs(kVerdictMs);
}

} // namespace

void playAsk(Form1& form, GameState& game)
{
    Surface& surface = form.surface;
    surface.clearSurface();
    // The same p serves to the end: its sheet is loaded, its answer judged and its question
    // revealed.
    const SpeakerSlot p = game.pickSpeaker();
    showBackdrop(form, Backdrop::Room);
    // Cleared before the loop below, or the click that answered the last question would answer
    // this one too.
    form.okClicked = false;
    form.Command1.setEnabled(true);

    loadSpeakerSheet(form.Picture1, form.speakerSheets, p);
    drawSpeaker(surface, form.Picture1, kAskFigureX, kAskFigureY);
    drawBubble(surface, kAskBubbleX, askBubbleY(form.Picture1.halfHeight), qtText(kAskLine));

    form.Text1.clear();
    form.Text1.show();
    form.Command1.show();
    form.Text1.setFocus();
    const QString notice = printFailureNotice(surface, game.failuresLeft());
    form.describeScreen(qtText(kAskLine) + QStringLiteral("　") + notice);

    // Only the OK button answers; Enter in the box does nothing.
    while (!form.okClicked)
        form.waitMs(kPollMs);

    form.setPointer(true);
    // Window events still run during the verdict's waits; a disabled button takes no clicks in
    // them.
    form.Command1.setEnabled(false);
    surface.clearSurface();
    const bool right = game.judge(p, form.Text1.text().toStdString());

    if (right) {
        showBackdrop(form, Backdrop::Right);
        showSpeakerSaying(form, kVerdictBubbleX, kVerdictBubbleY, kRight);
    } else {
        showBackdrop(form, Backdrop::Wrong);
        showSpeakerSaying(form, kVerdictBubbleX, kVerdictBubbleY, kWrong);
        // Wipes the first bubble and figure before the second, so a wrong answer takes two pauses,
        // about 2 seconds in all.
        surface.clearSurface();
        const QString reveal = QStringLiteral("私の問題は") +
            QString::fromStdString(game.question(p).text) + QStringLiteral("です");
        showSpeakerSaying(form, kRevealBubbleX, kRevealBubbleY, reveal);
    }
    form.setPointer(false);
}

} // namespace anzan
