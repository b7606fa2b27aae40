#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "virtualclock.h"
#include "controls.h"
#include "expected.h"
#include "form1.h"
#include "gamescreens.h"
#include "gamestate.h"
#include "player.h"
#include "random.h"
#include "screenlog.h"
#include "screentexts.h"
#include "startup.h"

namespace anzan {
namespace {

using testing::Ask;
using testing::Backdrop;
using testing::Expected;
using testing::ScreenLog;
using testing::ScriptedPlayer;
using testing::Seen;

const QString kAskText = qtText(anzan::kAskLine);

const char* topRank[] = {"初級マスター", "中級マスター", "上級マスター", "百算仙人レベル"};

bool isAsk(const Seen& seen) { return seen.description.startsWith(kAskText); }
bool isVerdict(const Seen& seen)
{
    return seen.description == QStringLiteral("正解です！") ||
        seen.description == QStringLiteral("違います！") ||
        seen.description.startsWith(QStringLiteral("私の問題は"));
}

// The game on the real pictures, beside the test program, and the virtual
// clock: a whole game takes well under a second.
class WholeGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Caption colours are read from the glyphs' pixels.
        ASSERT_TRUE(installGameFont()) << "install fonts-ipafont-gothic";
        startUp(form, random);
        form.activateWindow();
        form.waitMs(10);
        random.seed(20240601);
    }

    // Plays one game and checks what every game must show: each wait as the
    // game's structure gives it, and the answer box, OK button and pointer of
    // each phase.
    void play(Difficulty level, ScriptedPlayer::Plan plan, const std::optional<QString>& rank)
    {
        log.emplace(form);
        player.emplace(form, game, std::move(plan));
        const qint64 start = clock.nowMs();
        clock.onWait = [this](qint64 now) {
            log->look(now);
            player->act();
        };
        runGame(form, game, level);
        clock.onWait = nullptr;

        const std::vector<Seen>& seen = log->seen();
        const std::vector<Expected> expected = testing::expectedGame(player->asks(), rank);
        EXPECT_EQ(clock.nowMs() - start, testing::totalMs(expected));
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_TRUE(expected[i].matches(seen[i]))
                << "wait " << i << ": saw " << seen[i].ms << " ms, backdrop "
                << static_cast<int>(seen[i].backdrop) << ", \"" << seen[i].description.toStdString()
                << "\", heard \"" << seen[i].heard.join(QStringLiteral(" / ")).toStdString()
                << "\"; expected " << expected[i].ms << " ms, backdrop "
                << static_cast<int>(expected[i].backdrop) << ", \""
                << expected[i].description.toStdString() << "\", heard \""
                << expected[i].heard.join(QStringLiteral(" / ")).toStdString() << "\"";
        }
        checkControls(seen);

        // Back to the title: the room background alone, the controls hidden.
        EXPECT_EQ(log->backdropOf(form.view().surface().image()), Backdrop::Room);
        EXPECT_EQ(form.view().surface().image(), loadPicture(form.picturePath(qtText(kRoomPicture))));
        EXPECT_FALSE(testing::text1(form).isVisible());
        EXPECT_FALSE(testing::command1(form).isVisible());
        EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    }

    void checkControls(const std::vector<Seen>& seen)
    {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Seen& s = seen[i];
            SCOPED_TRACE(::testing::Message() << "wait " << i << " \"" << s.description.toStdString() << "\"");
            if (isAsk(s)) {
                EXPECT_TRUE(s.text1Shown && s.text1Enabled && s.text1Focused);
                EXPECT_TRUE(s.command1Shown && s.command1Enabled);
                EXPECT_FALSE(s.busy);
                // The box starts empty; the second round sees what was typed, Enter and all.
                const bool firstPoll = i == 0 || !isAsk(seen[i - 1]);
                EXPECT_EQ(s.text1.isEmpty(), firstPoll);
            } else if (isVerdict(s)) {
                EXPECT_TRUE(s.text1Shown && s.command1Shown);
                EXPECT_FALSE(s.text1.isEmpty()) << "the box keeps the answer";
                EXPECT_FALSE(s.text1Selected) << "clicking OK leaves the answer as typed";
                EXPECT_FALSE(s.command1Enabled);
                EXPECT_TRUE(s.busy);
            } else {
                EXPECT_FALSE(s.text1Shown);
                EXPECT_FALSE(s.command1Shown);
                EXPECT_FALSE(s.busy);
            }
        }
    }

    // The last wait that showed `description` in full.
    const Seen& lastOf(const QString& description) const
    {
        const std::vector<std::size_t> waits = log->waitsOf(description);
        EXPECT_FALSE(waits.empty()) << description.toStdString();
        return log->seen().at(waits.empty() ? 0 : waits.back());
    }

    VirtualClock clock;
    Form1 form{clock};
    // The game's own kind of random stream, with a seed of the test's.
    GameRandom random;
    GameState game{random};
    std::optional<ScreenLog> log;
    std::optional<ScriptedPlayer> player;
};

class CleanClear : public WholeGame, public ::testing::WithParamInterface<Difficulty> {};

TEST_P(CleanClear, NineQuestionsAllRightEndWithTheTopRankInBlack)
{
    const Difficulty level = GetParam();
    play(level, [](const Ask&) { return true; }, QString::fromUtf8(topRank[level]));

    const std::vector<Ask>& asks = player->asks();
    ASSERT_EQ(asks.size(), 54u); // 2 + 3 + ... + 10 speakers
    for (const Ask& ask : asks)
        EXPECT_EQ(ask.attempt, 0);
    EXPECT_EQ(game.outcome().state, EndState::Cleared);

    // Question titles in red; the end in black on the bright background.
    EXPECT_GT(lastOf(QStringLiteral("第　9　問")).inkRed, 500);
    for (const char* text : {"Ｇａｍｅ　Ｃｌｅａｒ", "Ｙｏｕ　ａｒｅ　ｇｒａｔｅ！",
                             "Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！", "Your Rank is ...",
                             topRank[level]}) {
        const Seen& end = lastOf(QString::fromUtf8(text));
        EXPECT_GT(end.inkBlack, 100) << text;
        EXPECT_EQ(end.inkWhite, 0) << text;
        EXPECT_EQ(end.inkRed, 0) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CleanClear, ::testing::Values(0, 1, 2, 3));

TEST_F(WholeGame, ThreeFailuresInQuestionOneEarnNoRankSoTheRankLineComesTwice)
{
    play(2, [](const Ask&) { return false; }, std::nullopt);

    const std::vector<Ask>& asks = player->asks();
    ASSERT_EQ(asks.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(asks[k].n, 1);
        EXPECT_EQ(asks[k].attempt, k);
    }
    const GameOutcome outcome = game.outcome();
    EXPECT_EQ(outcome.state, EndState::Over);
    EXPECT_EQ(outcome.progress, 1);

    // The notice counts down 2, 1, then the last warning (in the expected waits);
    // the rank line is typed twice, the same in white both times. Each typing
    // waits once per letter, then holds the whole line.
    const QString rankLine = QStringLiteral("Your Rank is ...");
    const std::size_t waitsPerCaption = static_cast<std::size_t>(rankLine.size()) + 1;
    const std::vector<std::size_t> rankWaits = log->waitsOf(rankLine);
    ASSERT_EQ(rankWaits.size(), 2 * waitsPerCaption);
    const Seen& first = log->seen()[rankWaits[waitsPerCaption - 1]];
    const Seen& second = log->seen()[rankWaits[2 * waitsPerCaption - 1]];
    EXPECT_EQ(first.ms, 2000);
    EXPECT_EQ(second.ms, 6000);
    EXPECT_GT(first.inkWhite, 100);
    EXPECT_EQ(first.inkWhite, second.inkWhite);
    EXPECT_EQ(first.inkBlack, 0);
    EXPECT_GT(lastOf(QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ")).inkWhite, 100);
}

TEST_F(WholeGame, WrongAnswerInQuestionNineIsOverWithTheTopRankInWhite)
{
    play(3, [](const Ask& ask) { return !(ask.n == 9 && ask.index == 4); },
         QString::fromUtf8(topRank[3]));

    const std::vector<Ask>& asks = player->asks();
    EXPECT_EQ(asks.back().n, 9);
    EXPECT_FALSE(asks.back().right);
    EXPECT_EQ(asks.back().attempt, 0) << "question 9 is never repeated";
    const GameOutcome outcome = game.outcome();
    EXPECT_EQ(outcome.state, EndState::Over);
    EXPECT_EQ(outcome.progress, 10);

    // Both wrong-answer screens, then the end in white on the dark background.
    const std::vector<Seen>& seen = log->seen();
    const std::size_t over = log->waitsOf(QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ")).front();
    EXPECT_EQ(seen[over - 2].description, QStringLiteral("違います！"));
    EXPECT_EQ(seen[over - 1].description, QStringLiteral("私の問題は") + asks.back().question + QStringLiteral("です"));
    for (const char* text : {"Ｇａｍｅ　Ｏｖｅｒ", "Your Rank is ...", topRank[3]}) {
        const Seen& end = lastOf(QString::fromUtf8(text));
        EXPECT_GT(end.inkWhite, 100) << text;
        EXPECT_EQ(end.inkBlack, 0) << text;
    }
}

TEST_F(WholeGame, WrongThirdAskOfQuestionThreeRepeatsWithTheTwoOthers)
{
    play(1, [](const Ask& ask) { return !(ask.n == 3 && ask.attempt == 0 && ask.index == 2); },
         QString::fromUtf8(topRank[1]));

    std::vector<Ask> fresh, repeat;
    for (const Ask& ask : player->asks()) {
        if (ask.n == 3)
            (ask.attempt == 0 ? fresh : repeat).push_back(ask);
    }
    ASSERT_EQ(fresh.size(), 3u);
    ASSERT_EQ(repeat.size(), 2u);
    // The one missed and the one never asked come back; the two answered do not.
    std::set<int> back{repeat[0].speaker, repeat[1].speaker};
    std::set<int> expected{0, 1, 2, 3};
    expected.erase(fresh[0].speaker);
    expected.erase(fresh[1].speaker);
    EXPECT_EQ(back, expected);
    EXPECT_TRUE(back.count(fresh[2].speaker));

    // The repeat looks 4 s at its two speakers, after a title of 11 letters.
    const std::vector<Seen>& seen = log->seen();
    const std::vector<std::size_t> title = log->waitsOf(QStringLiteral("第　3　問 やりなおし"));
    ASSERT_EQ(title.size(), 12u);
    const Seen& look = seen[title.back() + 1];
    EXPECT_EQ(look.ms, 4000);
    EXPECT_EQ(look.description.split(QStringLiteral("、")).size(), 2);
    EXPECT_EQ(seen[title.back() + 2].description, kAskText + QStringLiteral("　失敗　あと 1 回までＯＫ"));
    EXPECT_EQ(game.outcome().state, EndState::Cleared);
}

} // namespace
} // namespace anzan
