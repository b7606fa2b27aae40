#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace anzan {

class Form1;
class GameState;

namespace testing {

// One ask as the player met it.
struct Ask {
    int n = 0;          // question number
    int attempt = 0;    // 0 on the first attempt at question n, 1 and 2 on repeats
    int index = 0;      // 0 for the first ask of the attempt
    int speaker = 0;
    QString question; // the speaker's question, as the stage showed it
    QString reading;  // and as it is said aloud
    QString typed;
    bool right = false;
};

// Plays as a person at the keyboard: on the ask screen it looks at who is
// asking, recalls that speaker's question from the game, types an answer and
// presses Enter (which must not answer), then clicks OK in the next round of
// the wait.
class ScriptedPlayer {
public:
    // Decides, for each ask, whether to answer right.
    using Plan = std::function<bool(const Ask& ask)>;

    ScriptedPlayer(Form1& form, const GameState& game, Plan plan);

    // Call from the clock's onWait, after the screen has been looked at.
    void act();

    // Presses Enter in the answer box after typing (as a habit); off when a
    // test holds Enter down for the title menu.
    bool pressEnterInBox = true;

    const std::vector<Ask>& asks() const { return asks_; }

private:
    int askedSpeaker() const;

    Form1& form_;
    const GameState& game_;
    Plan plan_;
    std::vector<Ask> asks_;
    int lastN_ = 0;
    int attempt_ = 0;
    int indexInAttempt_ = 0;
    bool lastRight_ = true;
};

// Whole answers as the box takes them: "12", "-3".
QString answerText(double answer);

} // namespace testing
} // namespace anzan
