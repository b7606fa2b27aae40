// Which face the game's font name stands for on Windows, given the families
// a system has installed.
#include <gtest/gtest.h>

#include <ostream>

#include "gamefont.h"
#include "platform/gothicfaces.h"

namespace anzan {
namespace {

struct Installed {
    const char* name;
    QStringList families;
    QString chosen;  // empty: none, and the warning
};

// A case reads as its name in the test's listing.
void PrintTo(const Installed& installed, std::ostream* out) { *out << installed.name; }

class GothicFace : public ::testing::TestWithParam<Installed> {};

TEST_P(GothicFace, FirstOfTheSystemsListThatIsInstalled)
{
    const QStringList present = facesInstalled(japaneseGothicFaces(), GetParam().families);
    EXPECT_EQ(present.value(0), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, GothicFace,
    ::testing::Values(
        Installed{"JapaneseWindows", {"Meiryo", "ＭＳ Ｐゴシック", "ＭＳ ゴシック", "Yu Gothic"},
                  QStringLiteral("ＭＳ ゴシック")},
        Installed{"ByItsEnglishName", {"Arial", "Meiryo", "MS Gothic", "Yu Gothic"}, "MS Gothic"},
        Installed{"WithoutJapaneseSupplementalFonts", {"Arial", "Segoe UI", "Yu Gothic UI", "Yu Gothic"},
                  "Yu Gothic"},
        Installed{"OnlyMeiryo", {"Segoe UI", "Meiryo UI", "Meiryo"}, "Meiryo"},
        Installed{"UnderWine", {"Tahoma", "IPAGothic"}, "IPAGothic"},
        Installed{"NamesInAnotherCase", {"ms gothic"}, "MS Gothic"},
        Installed{"NoJapaneseFont", {"Arial", "Segoe UI", "Consolas"}, ""},
        Installed{"NothingAtAll", {}, ""}),
    [](const ::testing::TestParamInfo<Installed>& info) { return std::string(info.param.name); });

} // namespace
} // namespace anzan
