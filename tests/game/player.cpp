#include "player.h"

#include <QTest>

#include <cmath>

#include "form1.h"
#include "gamestate.h"

namespace anzan::testing {

QString answerText(double answer)
{
    if (answer == std::floor(answer))
        return QString::number(static_cast<long long>(answer));
    return QString::number(answer, 'g', 17);
}

ScriptedPlayer::ScriptedPlayer(Form1& form, const GameState& game, Plan plan)
    : form_(form), game_(game), plan_(std::move(plan))
{
}

int ScriptedPlayer::askedSpeaker() const
{
    // The figure on the ask screen is the sheet in the holder.
    for (int p = 0; p < 10; ++p) {
        if (form_.Picture1.picture.cacheKey() == form_.speakerSheets[p].cacheKey())
            return p;
    }
    return -1;
}

void ScriptedPlayer::act()
{
    const bool askUp = form_.Text1.isVisible() && form_.Command1.isVisible() &&
        form_.Command1.isEnabled() && !form_.okClicked;
    if (!askUp)
        return;

    if (!form_.Text1.text().isEmpty()) {
        QTest::mouseClick(&form_.Command1, Qt::LeftButton);
        return;
    }

    Ask ask;
    ask.n = game_.questionNumber();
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
    ask.right = plan_(ask);
    const double answer = ask.speaker >= 0 ? game_.question(ask.speaker).answer : 0;
    if (ask.speaker >= 0)
        ask.question = QString::fromStdString(game_.question(ask.speaker).text);
    ask.typed = answerText(ask.right ? answer : answer + 1);

    QTest::keyClicks(&form_.Text1, ask.typed);
    if (pressEnterInBox)
        QTest::keyClick(&form_.Text1, Qt::Key_Return);
    lastN_ = ask.n;
    lastRight_ = ask.right;
    asks_.push_back(ask);
}

} // namespace anzan::testing
