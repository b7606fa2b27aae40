#include "gamestate.h"

#include <algorithm>
#include <cassert>

#include "random.h"
#include "readnumber.h"

namespace anzan {

namespace {

constexpr int lastProgress = 10; // progress while question 9 is played
constexpr int lookMsPerSpeaker = 2000;

} // namespace

void GameState::startGame(Difficulty level)
{
    difficulty = level;
    failuresLeft = 2;
    progress = 1;
    retrying = false;
}

QuestionStart GameState::beginQuestion()
{
    ++progress;
    return {progress - 1, retrying};
}

void GameState::prepareQuestion()
{
    // A repeat keeps the questions, the answered speakers and the resume point.
    if (retrying)
        return;
    resumeIndex = 0;
    asked.fill(false);
    const int n = progress - 1;
    for (int p = 0; p <= n && p < static_cast<int>(questions.size()); ++p)
        questions[p] = makeQuestion(difficulty, random_);
}

int GameState::lookTimeMs() const
{
    return lookMsPerSpeaker * (progress - resumeIndex);
}

void GameState::startAsks()
{
    questionOk = true;
    retrying = false;
    askIndex = resumeIndex;
}

SpeakerSlot GameState::pickSpeaker()
{
    const int n = progress - 1;
    // Called only while a speaker of the question is still unasked; otherwise
    // the rejection loop below could never end.
    assert(std::any_of(asked.begin(), asked.begin() + std::clamp(n + 1, 0, 10),
                       [](bool done) { return !done; }));
    for (;;) {
        const int p = random_.randomBelow(10);
        if (p <= n && !asked[p]) {
            asked[p] = true;
            return p;
        }
    }
}

bool GameState::judge(SpeakerSlot p, std::string_view typedText)
{
    if (readNumber(typedText) == questions[p].answer)
        return true;
    questionOk = false;
    asked[p] = false; // back on the stage for the repeat
    resumeIndex = askIndex;
    return false;
}

bool GameState::nextAsk()
{
    if (!questionOk)
        return false;
    ++askIndex;
    return askIndex <= progress - 1;
}

bool GameState::endQuestion()
{
    // A wrong answer in the last question ends the game before any failure is counted.
    if (progress == lastProgress)
        return true;
    if (!questionOk) {
        --failuresLeft;
        retrying = true;
        questionOk = true;
        --progress; // the next beginQuestion brings the same question back
    }
    if (failuresLeft < 0) {
        questionOk = false;
        retrying = true;
        return true;
    }
    return false;
}

GameOutcome GameState::outcome() const
{
    const bool cleared = progress == lastProgress && questionOk;
    return {cleared ? EndState::Cleared : EndState::Over, progress};
}

} // namespace anzan
