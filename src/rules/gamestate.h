// One game's state and rules: the question counter, failures, repeats, ask order, judging and the outcome.
#pragma once

#include <array>
#include <string_view>

#include "gamefacts.h"
#include "question.h"

namespace anzan {

// The progress while the last question is played, and that of a game that reached it.
inline constexpr int kLastProgress = kQuestionCount + 1;

enum class EndState { Cleared, Over };

struct QuestionStart {
    int n;       // question number, 1..kQuestionCount
    bool repeat; // a repeat of a failed attempt
};

struct GameOutcome {
    EndState state;
    int progress;
};

// The state and rules of one game. It draws nothing and never waits. The
// operations are the only way to change it, and the game screens call them
// in the order they are declared here; the accessors read what the screens
// show.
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

    Difficulty difficulty() const { return difficulty_; }
    // The question being played, 1..kQuestionCount, from beginQuestion on.
    int questionNumber() const { return progress_ - 1; }
    // 2, 1 or 0 while asking; the failure notice shows it.
    int failuresLeft() const { return failuresLeft_; }
    // The speakers of the question not on the stage: answered, or being asked.
    const SlotTable<bool>& asked() const { return asked_; }
    const SlotTable<Question>& questions() const { return questions_; }
    const Question& question(SpeakerSlot p) const { return questions_.at(static_cast<std::size_t>(p)); }

private:
    RandomSource& random_;
    Difficulty difficulty_ = 0;
    int progress_ = 1; // question number + 1
    int failuresLeft_ = 2;
    bool retrying_ = false;
    int resumeIndex_ = 0; // first ask of the current attempt
    bool questionOk_ = true;
    int askIndex_ = 0;
    SlotTable<bool> asked_{};
    SlotTable<Question> questions_{};
};

} // namespace anzan
