/*
 * Answers the game's asks through the real widgets, one step per call. act() tells the two rounds
 * of an ask apart by the box: empty means type an answer, filled means click OK. Attempt and index
 * are worked out from the question number and result of the ask before, so act() has to meet the
 * asks in order.
 */
#include "player.h"

#include <QTest>

#include <cmath>

#include "controls.h"
#include "form1.h"
#include "gamestate.h"

namespace anzan::testing {

QString answerText(double answer)
{
    if (answer == std::floor(answer))
        return QString::number(static_cast<long long>(answer));
    // 17 significant digits read back as the same double: 0.1 is typed as 0.10000000000000001.
    return QString::number(answer, 'g', 17);
}

ScriptedPlayer::ScriptedPlayer(Form1& form, const GameState& game, Plan plan)
    : form_(form), game_(game), plan_(std::move(plan))
{
}

int ScriptedPlayer::askedSpeaker() const
{
    // The figure on the ask screen is the sheet in the holder.
    return form_.view().heldSpeaker();
}

void ScriptedPlayer::act()
{
    QLineEdit& box = text1(form_);
    QPushButton& ok = command1(form_);
    const bool askUp = box.isVisible() && ok.isVisible() && ok.isEnabled();
    if (!askUp)
        return;

    if (!box.text().isEmpty()) {
        QTest::mouseClick(&ok, Qt::LeftButton);
        return;
    }

    Ask ask;
    ask.n = game_.questionNumber();
    // A miss at n 3, attempt 0, index 2 makes the next ask of question 3 attempt 1, index 0.
    if (ask.n != lastN_) {
        attempt_ = 0;
        indexInAttempt_ = 0;
    } else if (!lastRight_) {
        ++attempt_;
        indexInAttempt_ = 0;
    }
    ask.attempt = attempt_;
    ask.index = indexInAttempt_++;
    ask.speaker = askedSpeaker();
    // The plan sees only n, attempt, index and speaker filled in.
    ask.right = plan_(ask);
    const double answer = ask.speaker >= 0 ? game_.question(ask.speaker).answer : 0;
    if (ask.speaker >= 0) {
        const Question& q = game_.question(ask.speaker);
        ask.question = QString::fromStdString(q.text);
        ask.reading = QString::fromStdString(questionReading(q.operand1, q.operand2, q.kind));
    }
    // A wrong answer is one too high: 13 for 12.
    ask.typed = answerText(ask.right ? answer : answer + 1);

    QTest::keyClicks(&box, ask.typed);
    if (pressEnterInBox)
        QTest::keyClick(&box, Qt::Key_Return);
    lastN_ = ask.n;
    lastRight_ = ask.right;
    asks_.push_back(ask);
}

} // namespace anzan::testing
