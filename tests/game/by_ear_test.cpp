#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <regex>

#include "virtualclock.h"
#include "form1.h"
#include "gamescreens.h"
#include "gamestate.h"
#include "listener.h"
#include "random.h"
#include "screentexts.h"
#include "startup.h"

namespace anzan {
namespace {

const QString kAskText = qtText(kAskLine);
const QString kRight = QStringLiteral("正解です！");
const QString kWrong = QStringLiteral("違います！");

// The answer to a question as it is said, or nothing if it cannot be made out.
std::optional<long long> answerOf(const QString& reading)
{
    const std::string text = reading.toStdString();
    static const std::regex twoOperands(R"(^([0-9]+)(たす|ひく|かける|わる)([0-9]+)$)");
    static const std::regex square(R"(^([0-9]+)の2じょう$)");
    std::smatch m;
    if (std::regex_match(text, m, square))
        return std::stoll(m[1]) * std::stoll(m[1]);
    if (!std::regex_match(text, m, twoOperands))
        return std::nullopt;
    const long long a = std::stoll(m[1]);
    const long long b = std::stoll(m[3]);
    const std::string op = m[2];
    if (op == "たす")
        return a + b;
    if (op == "ひく")
        return a - b;
    if (op == "かける")
        return a * b;
    if (b == 0 || a % b != 0)
        return std::nullopt;
    return a / b;
}

// A player who cannot see the screen: it knows only what the window says to
// a screen reader, and it uses the keyboard alone, typing into whatever has
// the focus and pressing OK with Tab and Space.
class EarPlayer {
public:
    // Decides, for the n-th ask of the game (from 0), whether to answer right.
    using Plan = std::function<bool(int ask)>;

    EarPlayer(Form1& form, Plan plan) : listener_(form), plan_(std::move(plan)) {}

    // Call at every wait of the game.
    void act()
    {
        for (const QString& line : listener_.hearNew()) {
            transcript.append(line);
            if (line.startsWith(QStringLiteral("第　"))) {
                stage_.clear(); // a new stage follows the question title
            } else if (const QStringList parts = line.split(QStringLiteral("、")); parts.size() == 2) {
                EXPECT_FALSE(stage_.count(parts[0])) << parts[0].toStdString() << " twice on one stage";
                stage_[parts[0]] = parts[1];
            } else if (line == kAskText && transcript.size() >= 2) {
                asker_ = transcript[transcript.size() - 2];
                answerDue_ = true;
            }
        }
        QWidget* focus = QApplication::focusWidget();
        if (!answerDue_ || !focus || focus->accessibleName() != QStringLiteral("答え"))
            return;
        answerDue_ = false;

        const auto heard = stage_.find(asker_);
        ASSERT_NE(heard, stage_.end()) << asker_.toStdString() << " asks, but was not heard on the stage";
        const std::optional<long long> answer = answerOf(heard->second);
        ASSERT_TRUE(answer) << heard->second.toStdString();
        const bool right = plan_(asks++);
        rightAnswers += right;
        const QString typed = QString::number(right ? *answer : *answer + 1);
        QTest::keyClicks(focus, typed);
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && focus->accessibleName() == QStringLiteral("ＯＫ")) << "Tab leads to OK";
        QTest::keyClick(focus, Qt::Key_Space);
    }

    // Everything heard, in order.
    QStringList transcript;
    int asks = 0;
    int rightAnswers = 0;

private:
    testing::Listener listener_;
    Plan plan_;
    std::map<QString, QString> stage_; // name -> question, as heard on the stage
    QString asker_;
    bool answerDue_ = false;
};

class ByEar : public ::testing::Test {
protected:
    void SetUp() override
    {
        startUp(form, random);
        form.activateWindow();
        form.waitMs(10);
        random.seed(20261213);
    }

    void play(Difficulty level, EarPlayer::Plan plan)
    {
        player.emplace(form, std::move(plan));
        clock.onWait = [this](qint64) { player->act(); };
        runGame(form, game, level);
        clock.onWait = nullptr;
    }

    // The last `n` lines heard.
    QStringList lastHeard(int n) const { return player->transcript.mid(player->transcript.size() - n); }

    VirtualClock clock;
    Form1 form{clock};
    GameRandom random;
    GameState game{random};
    std::optional<EarPlayer> player;
};

TEST_F(ByEar, ClearsTheExpertLevelFromWhatItHearsAlone)
{
    play(3, [](int) { return true; });

    EXPECT_EQ(player->asks, 54); // 2 + 3 + ... + 10 children
    EXPECT_EQ(player->transcript.count(kRight), 54);
    EXPECT_EQ(game.outcome().state, EndState::Cleared);
    EXPECT_EQ(lastHeard(5), (QStringList{QStringLiteral("Ｇａｍｅ　Ｃｌｅａｒ"),
                                         QStringLiteral("Ｙｏｕ　ａｒｅ　ｇｒａｔｅ！"),
                                         QStringLiteral("Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！"),
                                         QStringLiteral("Your Rank is ..."),
                                         QStringLiteral("百算仙人レベル")}));
}

// Every miss: the verdict, then the question the player heard on the stage
// for the child who asked, then the repeat. Three misses in question 1 earn
// no rank, and the rank line is said a second time in its place.
TEST_F(ByEar, MissesRevealTheQuestionHeardOnTheStageAndTheRankLineComesTwice)
{
    play(0, [](int) { return false; });

    const QStringList& heard = player->transcript;
    EXPECT_EQ(player->asks, 3);
    int reveals = 0;
    for (int i = 0; i + 1 < heard.size(); ++i) {
        if (heard[i] != kWrong)
            continue;
        ++reveals;
        // Who asked: the name before the ask line before this verdict.
        const int askAt = static_cast<int>(heard.lastIndexOf(kAskText, i));
        ASSERT_GE(askAt, 1);
        const QString asker = heard[askAt - 1];
        const int stageAt = static_cast<int>(heard.lastIndexOf(
            QRegularExpression(QRegularExpression::escape(asker) + QStringLiteral("、.+")), askAt));
        ASSERT_GE(stageAt, 0) << asker.toStdString();
        const QString question = heard[stageAt].section(QStringLiteral("、"), 1);
        EXPECT_EQ(heard[i + 1], QStringLiteral("私の問題は") + question + QStringLiteral("です"));
        if (reveals < 3) {
            EXPECT_EQ(heard[i + 2], QStringLiteral("第　1　問 やりなおし"));
        }
    }
    EXPECT_EQ(reveals, 3);
    EXPECT_EQ(lastHeard(3), (QStringList{QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ"), QStringLiteral("Your Rank is ..."),
                                         QStringLiteral("Your Rank is ...")}));
}

} // namespace
} // namespace anzan
