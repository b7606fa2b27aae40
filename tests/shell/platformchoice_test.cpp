#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platformchoice.h"

namespace anzan {
namespace {

// A Wayland desktop that also runs XWayland, everything installed.
DisplaySituation desktop()
{
    // Each case starts from this fully working state and breaks only what it is about, so a field
    // added here has to be set to its working value or unrelated cases change their outcome.
    DisplaySituation situation;
    situation.waylandSession = true;
    situation.waylandSocket = "/run/user/1000/wayland-0";
    situation.x11Display = ":0";
    situation.waylandPlugin = true;
    situation.x11Plugin = true;
    situation.waylandReachable = true;
    situation.x11Reachable = true;
    return situation;
}

struct Case {
    // Becomes part of the GoogleTest test name, so it has to be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(DisplaySituation&)> change;
    const char* platform;              // what QT_QPA_PLATFORM is set to; "" for nothing
    // Fragments looked for one by one, so the wording around them can change without touching the
    // cases.
    std::vector<const char*> problem; // what the message names; empty when a window can open
};

class PlatformChoiceTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlatformChoiceTest, PicksWhatCanStartOrSaysWhatIsMissing)
{
    DisplaySituation situation = desktop();
    // Edits this test's own copy, so no case sees another's changes.
    GetParam().change(situation);
    const PlatformChoice choice = choosePlatform(situation);

    EXPECT_EQ(choice.platform.toStdString(), GetParam().platform);
    // An empty platform alone is ambiguous: it is expected both when nothing can start and when
    // the user's own setting is left in force. The problem text tells the two apart.
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(choice.problem.isEmpty()) << choice.problem.toStdString();
    } else {
        // The message has to stay on one line, even when it gives a reason for Wayland and another
        // for X11.
        EXPECT_FALSE(choice.problem.contains(QLatin1Char('\n'))) << choice.problem.toStdString();
        for (const char* part : GetParam().problem)
            EXPECT_TRUE(choice.problem.contains(QString::fromUtf8(part))) << choice.problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PlatformChoiceTest,
    ::testing::Values(
        Case{"BothThereXWaylandFirst", [](DisplaySituation&) {}, "xcb;wayland", {}},
        Case{"WaylandPluginMissingGoesToX11", [](DisplaySituation& s) { s.waylandPlugin = false; }, "xcb", {}},
        Case{"CompositorGoneGoesToX11", [](DisplaySituation& s) { s.waylandReachable = false; }, "xcb", {}},
        Case{"X11Desktop", [](DisplaySituation& s) { s.waylandSession = false; }, "xcb", {}},
        Case{"WaylandWithoutXWayland", [](DisplaySituation& s) { s.x11Display.clear(); }, "wayland", {}},
        Case{"NoDisplayAtAll",
             [](DisplaySituation& s) {
                 // waylandSocket keeps its path from desktop(), yet the message must say
                 // WAYLAND_DISPLAY is unset: the session flag decides, not the path.
                 s.waylandSession = false;
                 s.x11Display.clear();
             },
             "",
             {"neither WAYLAND_DISPLAY nor DISPLAY is set"}},
        Case{"WaylandPluginMissingAndNoX11",
             [](DisplaySituation& s) {
                 // The missing plugin alone would fall back to xcb; with the display cleared too,
                 // the message has to explain both failures.
                 s.waylandPlugin = false;
                 s.x11Display.clear();
             },
             "",
             {"Wayland plugin is not installed", "qt6-wayland", "DISPLAY is not set"}},
        Case{"CompositorGoneAndXServerGone",
             [](DisplaySituation& s) {
                 // Both plugins are still there, so the refusal comes from reachability alone, and
                 // the message quotes the socket and display set in desktop().
                 s.waylandReachable = false;
                 s.x11Reachable = false;
             },
             "",
             {"no Wayland compositor at /run/user/1000/wayland-0", "no X server at display :0"}},
        Case{"X11PluginMissing",
             [](DisplaySituation& s) {
                 // The display is still :0 and reachable, which leaves the plugin as the one thing
                 // to report for X11.
                 s.waylandSession = false;
                 s.x11Plugin = false;
             },
             "",
             {"X11 plugin is not installed"}},
        // What the user names stands, whatever else there is...
        Case{"UserPlatformStands",
             [](DisplaySituation& s) {
                 // The offscreen platform needs no display, so having neither Wayland nor X11 is
                 // no problem here.
                 s.userPlatform = "offscreen";
                 s.waylandSession = false;
                 s.x11Display.clear();
             },
             "",
             {}},
        Case{"UserListStartsOnItsSecond",
             [](DisplaySituation& s) {
                 // One startable entry is enough for the list to stand as given; it is not
                 // rewritten to xcb, hence the empty platform.
                 s.userPlatform = "wayland;xcb";
                 s.waylandPlugin = false;
             },
             "",
             {}},
        Case{"UserX11WhereWaylandWouldBePicked", [](DisplaySituation& s) { s.userPlatform = "xcb"; }, "", {}},
        // ... and is refused only where it cannot start, by the name it was given.
        Case{"UserX11WithoutDisplay",
             [](DisplaySituation& s) {
                 // Wayland would still work here, but a platform the user named is refused, not
                 // replaced by another.
                 s.userPlatform = "xcb";
                 s.x11Display.clear();
             },
             "",
             {"QT_QPA_PLATFORM=xcb", "DISPLAY is not set"}},
        Case{"UserArgumentWithOptions",
             [](DisplaySituation& s) {
                 // Capitals and the options after the colon must not hide that this means Wayland,
                 // and the message repeats the text as typed. The flag below makes it say
                 // -platform instead of QT_QPA_PLATFORM=.
                 s.userPlatform = "Wayland:nodecorations";
                 s.platformFromArgument = true;
                 s.waylandReachable = false;
             },
             "",
             {"-platform Wayland:nodecorations", "no Wayland compositor"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct Layout {
    const char* name;
    std::vector<const char*> folders; // under the stand-in plugins' folder
    std::vector<const char*> offered;
    std::vector<const char*> notOffered;
};

class PluginLayoutTest : public ::testing::TestWithParam<Layout> {};

// Qt renames its plugins' files between releases; the platforms they start
// are read from the files themselves.
TEST_P(PluginLayoutTest, FindsThePlatformsByWhatThePluginsSay)
{
    QStringList folders;
    // The macro has to expand to a string literal, because it is joined with "/" at compile time.
    for (const char* folder : GetParam().folders)
        folders << QStringLiteral(ANZAN_FAKE_PLUGINS "/") + QLatin1String(folder);
    const std::optional<QStringList> keys = platformPluginKeys(folders);
    // Stops the test here, since the loops below dereference keys.
    ASSERT_TRUE(keys.has_value());
    for (const char* key : GetParam().offered)
        EXPECT_TRUE(keys->contains(QLatin1String(key))) << key << " in " << keys->join(' ').toStdString();
    for (const char* key : GetParam().notOffered)
        EXPECT_FALSE(keys->contains(QLatin1String(key))) << key << " in " << keys->join(' ').toStdString();
}

// A folder that exists but holds no plugin still gives a list, only without xcb, and a missing
// folder does not spoil the result of the one after it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PluginLayoutTest,
    ::testing::Values(
        Layout{"Qt64", {"qt64/platforms"}, {"xcb", "wayland", "wayland-egl", "offscreen"}, {}},
        Layout{"Qt610OneWaylandFile", {"qt610/platforms"}, {"xcb", "wayland", "wayland-egl"}, {"offscreen"}},
        Layout{"WithoutWayland", {"x11only/platforms"}, {"xcb"}, {"wayland"}},
        // Files that are no platform plugin name nothing: the sources'
        // folder holds the stand-ins' code and metadata, not plugins.
        Layout{"NoPluginInAnExistingFolder", {"sources/qt64_qxcb"}, {}, {"xcb"}},
        Layout{"MissingFolderSkipped", {"nowhere", "x11only/platforms"}, {"xcb"}, {"wayland"}}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(PluginLayout, NoFolderAtAllCannotTell)
{
    // An empty optional means no folder could be looked at, which callers can tell from a list
    // that lacks a platform.
    EXPECT_FALSE(platformPluginKeys({QStringLiteral(ANZAN_FAKE_PLUGINS "/nowhere")}).has_value());
}

// Whatever the Qt release, the one the tests run on is found to have the
// platforms every Debian build of it ships.
TEST(PluginLayout, TheRunningQtOffersX11AndOffscreen)
{
    // Reads the plugins installed on the machine running the tests, so the xcb one has to be
    // installed even if the tests themselves run offscreen.
    const std::optional<QStringList> keys = platformPluginKeys(platformPluginFolders());
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(keys->contains(QLatin1String("xcb"))) << keys->join(' ').toStdString();
    EXPECT_TRUE(keys->contains(QLatin1String("offscreen"))) << keys->join(' ').toStdString();
}

struct Address {
    const char* display;
    X11Address::Kind kind;
    // Filled only for Local; Remote and Malformed names expect an empty path.
    const char* socket;
};

class X11AddressTest : public ::testing::TestWithParam<Address> {};

TEST_P(X11AddressTest, ReadsTheDisplayNameAsLibxcbDoes)
{
    // The screen number after the dot plays no part in the path: :12.1 gives X12. A host part of
    // unix still means a local socket, while localhost:10.0 counts as Remote although it names
    // this machine.
    const X11Address address = x11Address(GetParam().display);
    EXPECT_EQ(address.kind, GetParam().kind) << GetParam().display;
    EXPECT_EQ(address.socket.toStdString(), GetParam().socket) << GetParam().display;
}

// With no naming function GoogleTest numbers these cases from 0, which is why the checks print the
// display name on failure.
INSTANTIATE_TEST_SUITE_P(
    Names, X11AddressTest,
    ::testing::Values(Address{":0", X11Address::Local, "/tmp/.X11-unix/X0"},
                      Address{":12.1", X11Address::Local, "/tmp/.X11-unix/X12"},
                      Address{"unix:3", X11Address::Local, "/tmp/.X11-unix/X3"},
                      Address{"unix/:4.0", X11Address::Local, "/tmp/.X11-unix/X4"},
                      Address{"localhost:10.0", X11Address::Remote, ""},
                      Address{"tcp/server:1", X11Address::Remote, ""},
                      Address{"", X11Address::Malformed, ""},
                      Address{"server", X11Address::Malformed, ""},
                      Address{":x", X11Address::Malformed, ""},
                      Address{":", X11Address::Malformed, ""}));

} // namespace
} // namespace anzan
