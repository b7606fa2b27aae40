/*
 * Builds the sequence of waits a whole game should make from the list of its asks, and compares
 * single waits with what was seen. expectedGame walks the asks one attempt at a time and appends
 * waits in play order, with caption spelling out each typed line. Expected::matches then judges
 * one entry against one observed wait, and totalMs adds up the time the sequence takes.
 */
#include "expected.h"

#include <QStringList>

#include "screentexts.h"
#include "surface.h"

#include <gtest/gtest.h>

namespace anzan::testing {

namespace {

const QString kAskText = qtText(anzan::kAskLine);
const QString kYourRank = QStringLiteral("Your Rank is ...");

// The text is heard once, at its first letter, while the description holds it whole from then on.
// "Your Rank is ..." has 16 characters, so with a hold of 2000 it makes 17 waits and 3600 ms.
void caption(std::vector<Expected>& waits, const QString& text, Backdrop backdrop, qint64 holdMs)
{
    for (int k = 0; k < text.size(); ++k) // the captions' characters are all single units
        waits.push_back({100, backdrop, text, -1, k == 0 ? QStringList{text} : QStringList{}});
    waits.push_back({holdMs, backdrop, text});
}

QString nameOf(int slot)
{
    return qtText(kSpeakerNames.at(static_cast<std::size_t>(slot)));
}

// "name、reading" for each child shown, names in slot order.
bool isStageSaid(const QStringList& heard, int speakers)
{
    if (heard.size() != speakers)
        return false;
    int lastSlot = -1;
    for (const QString& line : heard) {
        const QStringList parts = line.split(QStringLiteral("、"));
        if (parts.size() != 2 || parts[1].isEmpty())
            return false;
        // Searching on from the slot after the last match enforces the order and rules out a name
        // said twice: after slot 4 the search starts at 5, so slot 4 or 2 is not found.
        int slot = lastSlot + 1;
        while (slot < kSpeakerCount && nameOf(slot) != parts[0])
            ++slot;
        if (slot == kSpeakerCount)
            return false;
        lastSlot = slot;
    }
    return true;
}

QString notice(int failuresLeft)
{
    if (failuresLeft == 0)
        return QStringLiteral("もう後がない！なんとしても答えるんだ！");
    return QStringLiteral("失敗　あと %1 回までＯＫ").arg(failuresLeft);
}

} // namespace

bool Expected::matches(const Seen& seen) const
{
    if (seen.ms != ms || seen.backdrop != backdrop)
        return false;
    // Exact texts are compared only when stageSpeakers is negative. For a stage, just the number
    // of entries and the form of the spoken lines count.
    if (stageSpeakers < 0)
        return seen.description == description && seen.heard == heard;
    return seen.description.split(QStringLiteral("、")).size() == stageSpeakers &&
        isStageSaid(seen.heard, stageSpeakers);
}

std::vector<Expected> expectedGame(const std::vector<Ask>& asks, const std::optional<QString>& rank)
{
    std::vector<Expected> waits;
    int failuresLeft = 2;
    int shown = 0; // speakers on the stage of the attempt
    bool cleared = false;
    for (std::size_t i = 0; i < asks.size();) {
        const Ask& first = asks[i];
        const bool repeat = first.attempt > 0;
        const QString title = QStringLiteral("第　%1　問").arg(first.n) +
            (repeat ? QStringLiteral(" やりなおし") : QString());
        caption(waits, title, Backdrop::Room, 10);
        if (!repeat)
            shown = first.n + 1;
        // Two seconds per child: question 2 shows 3 children for 6000 ms, and if one of them was
        // answered rightly, the repeat shows 2 for 4000 ms.
        waits.push_back({2000 * shown, Backdrop::Room, QString(), shown});

        int right = 0;
        bool failed = false;
        // An attempt is a run of neighbouring asks with the same n and attempt, so the asks must
        // come in play order.
        for (; i < asks.size() && asks[i].n == first.n && asks[i].attempt == first.attempt; ++i) {
            const Ask& ask = asks[i];
            const QString askScreen = kAskText + QStringLiteral("　") + notice(failuresLeft);
            // The wait for OK lets no time pass: in its first round the
            // player types (and presses Enter, which must not end it), in
            // the second clicks OK, and the verdict follows at once.
            waits.push_back({0, Backdrop::Room, askScreen, -1,
                             {nameOf(ask.speaker), kAskText, notice(failuresLeft)}});
            waits.push_back({0, Backdrop::Room, askScreen});
            if (ask.right) {
                ++right;
                const QString verdict = QStringLiteral("正解です！");
                waits.push_back({1000, Backdrop::Right, verdict, -1, {verdict}});
            } else {
                failed = true;
                const QString verdict = QStringLiteral("違います！");
                waits.push_back({1000, Backdrop::Wrong, verdict, -1, {verdict}});
                // The screen shows the question as written, but the player hears its reading.
                waits.push_back({1000, Backdrop::Wrong,
                                 QStringLiteral("私の問題は") + ask.question + QStringLiteral("です"), -1,
                                 {QStringLiteral("私の問題は") + ask.reading + QStringLiteral("です")}});
            }
        }
        if (!failed) {
            EXPECT_EQ(right, shown) << "every speaker shown is asked once, question " << first.n;
            cleared = first.n == kQuestionCount;
        } else {
            // Lowered once per failed attempt, however many misses it had, so its asks all share
            // one notice.
            --failuresLeft;
            shown -= right; // the rightly answered stay off the stage
        }
    }

    const Backdrop end = cleared ? Backdrop::Right : Backdrop::Wrong;
    if (cleared) {
        caption(waits, QStringLiteral("Ｇａｍｅ　Ｃｌｅａｒ"), end, 2000);
        caption(waits, QStringLiteral("Ｙｏｕ　ａｒｅ　ｇｒａｔｅ！"), end, 2000);
        caption(waits, QStringLiteral("Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！"), end, 4000);
    } else {
        caption(waits, QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ"), end, 4000);
    }
    caption(waits, kYourRank, end, 2000);
    // Without a rank, the rank line is typed a second time.
    caption(waits, rank.value_or(kYourRank), end, 6000);
    return waits;
}

qint64 totalMs(const std::vector<Expected>& waits)
{
    qint64 total = 0;
    for (const Expected& wait : waits)
        total += wait.ms;
    return total;
}

} // namespace anzan::testing
