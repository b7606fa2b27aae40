#pragma once

#include <array>
#include <string_view>

#include "question.h"

namespace anzan {

enum class EndState { Cleared, Over };

struct QuestionStart {
    int n;       // question number, 1..9
    bool repeat; // a repeat of a failed attempt
};

struct GameOutcome {
    EndState state;
    int progress;
};

// The state and rules of one game. It draws nothing and never waits; the game
// screens call its operations in the order they are declared here.
class GameState {
public:
    explicit GameState(RandomSource& random) : random_(random) {}

    void startGame(Difficulty difficulty);
    QuestionStart beginQuestion();
    void prepareQuestion();
    int lookTimeMs() const;
    void startAsks();
    SpeakerSlot pickSpeaker(); // only while a speaker of the question is unasked
    bool judge(SpeakerSlot p, std::string_view typedText);
    bool nextAsk();
    bool endQuestion(); // true when the game is over
    GameOutcome outcome() const;

    Difficulty difficulty = 0;
    int progress = 1;
    int failuresLeft = 2;
    bool retrying = false;
    int resumeIndex = 0;
    bool questionOk = true;
    int askIndex = 0;
    std::array<bool, 11> asked{};
    std::array<Question, 11> questions{};

private:
    RandomSource& random_;
};

} // namespace anzan
