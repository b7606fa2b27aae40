/*
 * Checks, row by row, which bus address sessionBusAddress names for a given address, runtime
 * folder and user id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sessionbus.h"

namespace anzan {
namespace {

TEST(SessionBus, AGivenAddressIsLeftAloneElseTheStandardSocketIsNamed)
{
    struct Case {
        const char* given;
        const char* runtimeDir;
        unsigned user;
        const char* expected; // nullptr: leave the environment as it is
    };
    // A given address wins whatever the other values are. With an empty runtime folder the user id
    // supplies it: 1000 gives /run/user/1000. Escaping goes byte by byte, so 実 becomes three
    // escapes.
    const std::vector<Case> cases = {
        {"unix:path=/tmp/some-bus", "/run/user/1000", 1000, nullptr},
        {"autolaunch:", "", 0, nullptr},
        {"", "/run/user/1000", 1000, "unix:path=/run/user/1000/bus"},
        {"", "", 1000, "unix:path=/run/user/1000/bus"},
        {"", "", 0, "unix:path=/run/user/0/bus"},
        // Bytes outside [-0-9A-Za-z_/.\*] are escaped, or libdbus refuses the address.
        {"", "/tmp/a b,c=d;%", 0, "unix:path=/tmp/a%20b%2cc%3dd%3b%25/bus"},
        {"", "/tmp/実行", 0, "unix:path=/tmp/%e5%ae%9f%e8%a1%8c/bus"},
    };
    for (const Case& c : cases) {
        const auto address = sessionBusAddress(c.given, c.runtimeDir, c.user);
        // An optional made from a null pointer would hold an empty array, not nullopt, so the two
        // outcomes are compared apart.
        if (c.expected)
            EXPECT_EQ(address, std::optional<QByteArray>(c.expected)) << c.given << " " << c.runtimeDir;
        else
            EXPECT_EQ(address, std::nullopt) << c.given;
    }
}

} // namespace
} // namespace anzan
