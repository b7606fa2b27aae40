// The test both systems' lists of Japanese gothic faces are read by: given
// the families a system has installed, the game's font name stands for the
// first face of the list that is there. Each system's cases are in its own
// file, which CMake chooses.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

inline std::string caseName(const ::testing::TestParamInfo<Installed>& info) { return info.param.name; }

class GothicFace : public ::testing::TestWithParam<Installed> {};

TEST_P(GothicFace, FirstOfTheSystemsListThatIsInstalled)
{
    const QStringList present = facesInstalled(japaneseGothicFaces(), GetParam().families);
    EXPECT_EQ(present.value(0), GetParam().chosen);
}

} // namespace
} // namespace anzan
