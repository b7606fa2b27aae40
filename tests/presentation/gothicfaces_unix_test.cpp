// Which face the game's font name stands for on Linux, the BSDs and macOS,
// given the families a system has installed.
#include "gothicface_test.h"

namespace anzan {
namespace {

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
    caseName);

} // namespace
} // namespace anzan
