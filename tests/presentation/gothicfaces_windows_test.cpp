// Which face the game's font name stands for on Windows, given the families
// a system has installed.
#include "gothicface_test.h"

namespace anzan {
namespace {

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
    caseName);

} // namespace
} // namespace anzan
