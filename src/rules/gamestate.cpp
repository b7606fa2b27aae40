// One game's state and rules: the question counter, failures, repeats, ask order, judging and the outcome.
#include "gamestate.h"

#include <algorithm>
#include <cassert>

#include "random.h"
#include "readnumber.h"

namespace anzan {

namespace {

constexpr int lookMsPerSpeaker = 2000;

} // namespace

void GameState::startGame(Difficulty level)
{
    difficulty_ = level;
    failuresLeft_ = 2;
    progress_ = 1;
    retrying_ = false;
}

QuestionStart GameState::beginQuestion()
{
    ++progress_;
    return {progress_ - 1, retrying_};
}

void GameState::prepareQuestion()
{
    // A repeat keeps the questions, the answered speakers and the resume point.
    if (retrying_)
        return;
    resumeIndex_ = 0;
    asked_.fill(false);
    const int n = progress_ - 1;
    for (int p = 0; p <= n && p < static_cast<int>(questions_.size()); ++p)
        questions_[p] = makeQuestion(difficulty_, random_);
}

int GameState::lookTimeMs() const
{
    return lookMsPerSpeaker * (progress_ - resumeIndex_);
}

void GameState::startAsks()
{
    questionOk_ = true;
    retrying_ = false;
    askIndex_ = resumeIndex_;
}

SpeakerSlot GameState::pickSpeaker()
{
    const int n = progress_ - 1;
    // Called only while a speaker of the question is still unasked; otherwise
    // the rejection loop below could never end.
    assert(std::any_of(asked_.begin(), asked_.begin() + std::clamp(n + 1, 0, kSpeakerCount),
                       [](bool done) { return !done; }));
    for (;;) {
        const int p = random_.randomBelow(kSpeakerCount);
        if (p <= n && !asked_[p]) {
            asked_[p] = true;
            return p;
        }
    }
}

bool GameState::judge(SpeakerSlot p, std::string_view typedText)
{
    if (readNumber(typedText) == questions_[p].answer)
        return true;
    questionOk_ = false;
    asked_[p] = false; // back on the stage for the repeat
    resumeIndex_ = askIndex_;
    return false;
}

bool GameState::nextAsk()
{
    if (!questionOk_)
        return false;
    ++askIndex_;
    return askIndex_ <= progress_ - 1;
}

bool GameState::endQuestion()
{
    // A wrong answer in the last question ends the game before any failure is counted.
    if (progress_ == kLastProgress)
        return true;
    if (!questionOk_) {
        --failuresLeft_;
        retrying_ = true;
        questionOk_ = true;
        --progress_; // the next beginQuestion brings the same question back
    }
    if (failuresLeft_ < 0) {
        questionOk_ = false;
        retrying_ = true;
        return true;
    }
    return false;
}

GameOutcome GameState::outcome() const
{
    const bool cleared = progress_ == kLastProgress && questionOk_;
    return {cleared ? EndState::Cleared : EndState::Over, progress_};
}

} // namespace anzan
