/*
 * Feeds pairs of level and progress to rankText and compares each result with the expected title,
 * or with no title at all. Rows sit where a title changes, so a limit moved by one fails: at level
 * 0, progress 5 and 6 must give different titles.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "rank.h"

namespace anzan {
namespace {

struct RankCase {
    Difficulty level;
    int progress;
    // Empty means that no title is expected, which is not the same as an empty string.
    std::optional<std::string> text;
};

TEST(RankText, BoundariesOfEveryLevel)
{
    const RankCase cases[] = {
        {0, 1, std::nullopt},
        {0, 2, "へなちょこプー"},
        {0, 3, "極々平凡"},
        {0, 5, "極々平凡"},
        {0, 6, "高記憶力の持ち主"},
        {0, 9, "高記憶力の持ち主"},
        {0, 10, "初級マスター"},
        {0, 11, std::nullopt},

        {1, 1, std::nullopt},
        {1, 2, "問題外"},
        {1, 3, "中級一歩手前"},
        {1, 4, "中級一歩手前"},
        {1, 5, "中級クラス"},
        {1, 6, "中級クラス"},
        {1, 7, "中級の達人"},
        {1, 9, "中級の達人"},
        {1, 10, "中級マスター"},

        {2, 2, "ヘボいも"},
        {2, 3, "丙(へい)"},
        {2, 4, "丙(へい)"},
        {2, 5, "乙(おつ)"},
        {2, 6, "乙(おつ)"},
        {2, 7, "甲(こう)"},
        {2, 9, "甲(こう)"},
        {2, 10, "上級マスター"},
        {2, 11, std::nullopt},

        {3, 1, std::nullopt},
        {3, 2, "スライムレベル"},
        {3, 3, "凡人レベル"},
        {3, 5, "凡人レベル"},
        {3, 6, "秀才レベル"},
        {3, 7, "秀才レベル"},
        {3, 8, "暗算童子レベル"},
        {3, 9, "暗算童子レベル"},
        {3, 10, "百算仙人レベル"},
        {3, 11, std::nullopt},

        {0, 0, std::nullopt},
        {3, -1, std::nullopt},
        {-1, 5, std::nullopt},
        {4, 5, std::nullopt},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets the loop go on, so one run lists all the wrong rows.
    for (const RankCase& c : cases)
        EXPECT_EQ(rankText(c.level, c.progress), c.text) << "level " << c.level << ", progress " << c.progress;
}

} // namespace
} // namespace anzan
