// Which face the game's font name stands for on Linux, the BSDs and macOS,
// given the families a system has installed.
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
        Installed{"Debian", {"DejaVu Sans", "Noto Sans CJK JP", "IPAGothic"}, "IPAGothic"},
        Installed{"MSGothicCopiedOver", {"IPAGothic", "MS Gothic"}, "MS Gothic"},
        Installed{"NotoOnly", {"Noto Sans CJK JP", "Noto Sans"}, "Noto Sans CJK JP"},
        Installed{"MonospacedNotoFirst", {"Noto Sans CJK JP", "Noto Sans Mono CJK JP"}, "Noto Sans Mono CJK JP"},
        Installed{"MacOS", {"Helvetica", "Hiragino Kaku Gothic ProN", "Hiragino Sans"}, "Hiragino Sans"},
        Installed{"NamesInAnotherCase", {"ipagothic"}, "IPAGothic"},
        Installed{"NoJapaneseFont", {"DejaVu Sans", "Liberation Mono"}, ""},
        Installed{"NothingAtAll", {}, ""}),
    [](const ::testing::TestParamInfo<Installed>& info) { return std::string(info.param.name); });

} // namespace
} // namespace anzan
