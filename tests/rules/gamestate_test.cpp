#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamestate.h"
#include "numberforms.h"
#include "rank.h"
#include "scripted_random.h"

namespace anzan {
namespace {

// Plays whole games at level 0, where each speaker's question takes two draws.
// Every step checks that it took exactly the draws it was given.
class GameFlow : public ::testing::Test {
protected:
    testing::ScriptedRandom random;
    GameState game{random};

    // beginQuestion and prepareQuestion. A fresh attempt gets slot p the sum
    // (p % 9 + 1) + 2, so the speakers' answers differ.
    QuestionStart begin()
    {
        const QuestionStart start = game.beginQuestion();
        if (!start.repeat) {
            for (int p = 0; p <= start.n; ++p)
                random.script({p % 9, 0});
        }
        game.prepareQuestion();
        EXPECT_EQ(random.unusedDraws(), 0u);
        const std::vector<int> ranges = random.takeRanges();
        EXPECT_EQ(ranges.size(), start.repeat ? 0u : 2u * (start.n + 1)) << "question " << start.n;
        return start;
    }

    SpeakerSlot pick(std::initializer_list<int> draws)
    {
        random.script(draws);
        const SpeakerSlot p = game.pickSpeaker();
        EXPECT_EQ(random.unusedDraws(), 0u);
        EXPECT_EQ(random.takeRanges(), std::vector<int>(draws.size(), 10));
        EXPECT_TRUE(game.asked()[p]);
        return p;
    }

    void answerRight(SpeakerSlot p)
    {
        EXPECT_TRUE(game.judge(p, digitsForm(static_cast<long long>(game.question(p).answer))));
    }

    void answerWrong(SpeakerSlot p) { EXPECT_FALSE(game.judge(p, "99")); }

    // A question with every answer right, speakers asked in slot order.
    // Returns what endQuestion says.
    bool playClean()
    {
        const QuestionStart start = begin();
        game.startAsks();
        bool more = true;
        for (int p = 0; p <= start.n && more; ++p) {
            if (game.asked()[p])
                continue;
            answerRight(pick({p}));
            more = game.nextAsk();
        }
        EXPECT_FALSE(more);
        return game.endQuestion();
    }

    // Speakers 0..n still on the stage.
    int onStage(int n) const
    {
        const std::vector<bool> asked = askedSlots(n);
        return static_cast<int>(std::count(asked.begin(), asked.end(), false));
    }

    std::vector<bool> askedSlots(int n) const
    {
        return std::vector<bool>(game.asked().begin(), game.asked().begin() + n + 1);
    }
};

TEST_F(GameFlow, CleanClearPassesNineQuestions)
{
    game.startGame(0);
    for (int n = 1; n <= 9; ++n) {
        const QuestionStart start = begin();
        EXPECT_EQ(start.n, n);
        EXPECT_FALSE(start.repeat);
        EXPECT_EQ(game.lookTimeMs(), 2000 * (n + 1));
        game.startAsks();
        for (int ask = 0; ask <= n; ++ask) {
            EXPECT_EQ(onStage(n), n + 1 - ask);
            // Slots are asked from the top down; every draw above n is thrown back.
            answerRight(n == 9 ? pick({9 - ask}) : pick({9, n - ask}));
            EXPECT_EQ(game.nextAsk(), ask < n);
        }
        EXPECT_EQ(game.endQuestion(), n == 9);
        EXPECT_EQ(game.failuresLeft(), 2);
    }
    const GameOutcome outcome = game.outcome();
    EXPECT_EQ(outcome.state, EndState::Cleared);
    EXPECT_EQ(outcome.progress, 10);
}

TEST_F(GameFlow, WrongFirstAskRepeatsTheWholeQuestion)
{
    game.startGame(0);
    ASSERT_FALSE(playClean());
    ASSERT_FALSE(playClean());

    EXPECT_EQ(begin().n, 3);
    const SlotTable<Question> shown = game.questions();
    EXPECT_EQ(game.lookTimeMs(), 8000);
    game.startAsks();
    const SpeakerSlot first = pick({7, 2}); // 7 lies beyond the four speakers
    EXPECT_EQ(first, 2);
    answerWrong(first);
    EXPECT_EQ(onStage(3), 4) << "the speaker missed is back on the stage";
    EXPECT_FALSE(game.nextAsk());
    EXPECT_FALSE(game.endQuestion());
    EXPECT_EQ(game.failuresLeft(), 1);

    const QuestionStart repeat = begin();
    EXPECT_EQ(repeat.n, 3);
    EXPECT_TRUE(repeat.repeat);
    EXPECT_EQ(game.questions(), shown);
    EXPECT_EQ(askedSlots(3), std::vector<bool>(4, false));
    EXPECT_EQ(game.lookTimeMs(), 8000);
    game.startAsks();
    // All four are asked again: the attempt resumes at its first ask.
    for (int p : {2, 0, 3, 1}) {
        answerRight(pick({p}));
        EXPECT_EQ(game.nextAsk(), p != 1);
    }
    EXPECT_FALSE(game.endQuestion());
    EXPECT_EQ(game.failuresLeft(), 1);

    const QuestionStart next = begin();
    EXPECT_EQ(next.n, 4);
    EXPECT_FALSE(next.repeat);
}

TEST_F(GameFlow, WrongThirdAskRepeatsWithTheTwoLeft)
{
    game.startGame(0);
    ASSERT_FALSE(playClean());
    ASSERT_FALSE(playClean());

    EXPECT_EQ(begin().n, 3);
    game.startAsks();
    answerRight(pick({0}));
    EXPECT_TRUE(game.nextAsk());
    answerRight(pick({1}));
    EXPECT_TRUE(game.nextAsk());
    answerWrong(pick({3}));
    EXPECT_EQ(askedSlots(3), (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(game.nextAsk());
    EXPECT_FALSE(game.endQuestion());

    const QuestionStart repeat = begin();
    EXPECT_TRUE(repeat.repeat);
    EXPECT_EQ(game.lookTimeMs(), 4000);
    game.startAsks();
    // The attempt resumes at its third ask, so two asks make it.
    // Slots already answered and slots beyond n are drawn and thrown back.
    EXPECT_EQ(pick({0, 1, 9, 3}), 3);
    answerRight(3);
    EXPECT_TRUE(game.nextAsk());
    answerRight(pick({2}));
    EXPECT_FALSE(game.nextAsk());
    EXPECT_FALSE(game.endQuestion());
    EXPECT_EQ(game.failuresLeft(), 1);
    EXPECT_FALSE(begin().repeat);
}

TEST_F(GameFlow, ThreeFailuresInQuestion1EndWithProgress1AndANewGameStartsClean)
{
    game.startGame(0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QuestionStart start = begin();
        EXPECT_EQ(start.n, 1);
        EXPECT_EQ(start.repeat, attempt > 0);
        EXPECT_EQ(game.failuresLeft(), 2 - attempt);
        game.startAsks();
        if (attempt == 2) {
            answerRight(pick({0}));
            ASSERT_TRUE(game.nextAsk());
        }
        answerWrong(pick({1}));
        EXPECT_FALSE(game.nextAsk());
        EXPECT_EQ(game.endQuestion(), attempt == 2);
    }
    EXPECT_EQ(game.failuresLeft(), -1);
    const GameOutcome outcome = game.outcome();
    EXPECT_EQ(outcome.state, EndState::Over);
    EXPECT_EQ(outcome.progress, 1);
    EXPECT_EQ(rankText(0, outcome.progress), std::nullopt);

    // The last attempt left a resume point and an answered slot behind.
    game.startGame(0);
    EXPECT_EQ(game.failuresLeft(), 2);
    const QuestionStart fresh = begin();
    EXPECT_EQ(fresh.n, 1);
    EXPECT_FALSE(fresh.repeat);
    EXPECT_EQ(askedSlots(10), std::vector<bool>(11, false));
    EXPECT_EQ(game.lookTimeMs(), 4000);
}

TEST_F(GameFlow, WrongAnswerInQuestion9EndsTheGameBeforeAnyFailureIsCounted)
{
    game.startGame(0);
    for (int n = 1; n <= 8; ++n)
        ASSERT_FALSE(playClean()) << "question " << n;

    EXPECT_EQ(begin().n, 9);
    EXPECT_EQ(game.lookTimeMs(), 20000);
    game.startAsks();
    for (int p = 0; p < 4; ++p) {
        answerRight(pick({p}));
        ASSERT_TRUE(game.nextAsk());
    }
    answerWrong(pick({4}));
    EXPECT_FALSE(game.nextAsk());
    EXPECT_TRUE(game.endQuestion());
    EXPECT_EQ(game.failuresLeft(), 2);
    const GameOutcome outcome = game.outcome();
    EXPECT_EQ(outcome.state, EndState::Over);
    EXPECT_EQ(outcome.progress, 10);
    EXPECT_EQ(rankText(0, outcome.progress), "初級マスター");
}

// prepareQuestion makes the question of slot 0 first, then 1, ... up to n,
// each at the game's level. The draws of slot p make its question show p + 1.
TEST(PrepareQuestion, FillsSlots0ToNInOrderAtTheGamesLevel)
{
    struct Case {
        Difficulty level;
        std::vector<int> draws;  // all three slots' draws, in the order they are taken
        std::vector<int> ranges; // the k of every draw
        std::array<const char*, 3> texts;
    };
    const std::vector<Case> cases = {
        {0, {0, 0, 1, 0, 2, 0}, {9, 8, 9, 8, 9, 8}, {"1＋ 2", "2＋ 2", "3＋ 2"}},
        {1, {0, 0, 0, 1, 0, 0, 2, 0, 0}, {9, 8, 2, 9, 8, 2, 9, 8, 2}, {"1＋ 2", "2＋ 2", "3＋ 2"}},
        {2, {0, 0, 2, 1, 0, 2, 2, 0, 2}, {9, 8, 4, 9, 8, 4, 9, 8, 4}, {"1× 2", "2× 2", "3× 2"}},
        {3, {5, 0, 4, 0, 5, 0, 4, 1, 5, 0, 4, 2}, {9, 8, 5, 10, 9, 8, 5, 10, 9, 8, 5, 10},
         {"1の２乗", "2の２乗", "3の２乗"}},
    };
    for (const Case& c : cases) {
        testing::ScriptedRandom random;
        GameState game{random};
        game.startGame(c.level);
        game.beginQuestion();
        ASSERT_EQ(game.beginQuestion().n, 2); // question 2: slots 0, 1 and 2
        for (int draw : c.draws)
            random.script({draw});
        game.prepareQuestion();

        EXPECT_EQ(random.takeRanges(), c.ranges) << "level " << c.level;
        EXPECT_EQ(random.unusedDraws(), 0u) << "level " << c.level;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(game.question(p).text, c.texts[p]) << "level " << c.level << ", slot " << p;
        for (int p = 3; p <= 10; ++p)
            EXPECT_EQ(game.question(p), Question{}) << "level " << c.level << ", slot " << p;
    }
}

TEST(Judge, ReadsWhatThePlayerTyped)
{
    // Slot 0's question at the expert level, fixed by its draws: the two
    // operands (1..9, 2..9), the kind (0 sum, 1 difference, 4 square, which
    // draws its number 1..10 again).
    struct Case {
        const char* typed;
        std::vector<int> draws;
        double answer;
        bool right;
    };
    const std::vector<int> zero = {1, 0, 1};      // 2－ 2
    const std::vector<int> minus7 = {1, 7, 1};    // 2－ 9
    const std::vector<int> twelve = {2, 7, 0};    // 3＋ 9
    const std::vector<int> hundred = {0, 0, 4, 9}; // 10の２乗
    const Case cases[] = {
        {"", zero, 0, true}, // an empty box is right for a difference of 0
        {"0", zero, 0, true},
        {"-7", minus7, -7, true},
        {"－７", minus7, -7, true}, // as an input method types it
        {"８", {5, 0, 0}, 8, true},
        {" 1 2", twelve, 12, true},
        {"7", minus7, -7, false},
        {"1e400", hundred, 100, false},
        {"&H64", hundred, 100, true},
        {"12abc", twelve, 12, true},
        {"abc", {0, 0, 0}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testing::ScriptedRandom random;
        GameState game{random};
        game.startGame(3);
        ASSERT_EQ(game.beginQuestion().n, 1);
        for (const int draw : c.draws)
            random.script({draw});
        random.script({0, 0, 0}); // slot 1: 1＋ 2
        game.prepareQuestion();
        ASSERT_EQ(game.question(0).answer, c.answer);
        game.startAsks();
        random.script({0});
        ASSERT_EQ(game.pickSpeaker(), 0);

        EXPECT_EQ(game.judge(0, c.typed), c.right);
        // A wrong answer puts the speaker back on the stage and ends the attempt.
        EXPECT_EQ(game.asked()[0], c.right);
        EXPECT_EQ(game.nextAsk(), c.right);
    }
}

} // namespace
} // namespace anzan
