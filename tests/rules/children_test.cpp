/*
 * Checks the entries of kSpeakerNames: each decodes to at least two code points, all of them
 * hiragana from U+3041 to U+3096, and no two are equal.
 */
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "gamefacts.h"

namespace anzan {
namespace {

// Code points of a UTF-8 text; a malformed byte comes out as U+FFFD.
std::u32string decode(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask drops the lead byte's length bits, then each later byte adds six bits. For E3
        // 81 82 the length is 3, the mask 0x0F, and c goes 0x3, 0xC1, 0x3042.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

TEST(ChildNames, TenDistinctNamesInHiragana)
{
    std::set<std::u32string> seen;
    for (std::string_view name : kSpeakerNames) {
        const std::u32string points = decode(name);
        EXPECT_GE(points.size(), 2u) << name;
        for (char32_t c : points)
            EXPECT_TRUE(c >= U'\u3041' && c <= U'\u3096') << name << " has U+" << std::hex << unsigned(c);
        // insert reports false for a name already in the set.
        EXPECT_TRUE(seen.insert(points).second) << name << " twice";
    }
}

} // namespace
} // namespace anzan
