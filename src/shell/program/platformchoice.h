// Which window system the window opens on, found before Qt starts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace anzan {

// Where the window can go on Linux and the BSDs, found before Qt starts:
// without a display Qt ends the program with an abort and five lines about
// plugins, which a player started from a menu never sees.

// What there is to open a window on.
struct DisplaySituation {
    // The platform the user named, and how: QT_QPA_PLATFORM, or Qt's
    // -platform, which wins. Empty when neither was given.
    QByteArray userPlatform;
    bool platformFromArgument = false;

    // A Wayland session (WAYLAND_DISPLAY, or XDG_SESSION_TYPE=wayland, as Qt
    // reads them), and the socket it names.
    bool waylandSession = false;
    QByteArray waylandSocket;
    // The X11 display: DISPLAY, or Qt's -display, which wins. Empty when
    // neither was given.
    QByteArray x11Display;

    // Whether Qt has a platform plugin for each.
    bool waylandPlugin = false;
    bool x11Plugin = false;
    // Whether a server listens there, as far as can be told without
    // talking to it.
    bool waylandReachable = false;
    bool x11Reachable = false;
};

struct PlatformChoice {
    // For QT_QPA_PLATFORM: the platforms that can start, in the order to
    // try them, as Qt takes a list. Empty where the user named one.
    QByteArray platform;
    // Why no window can open, in one line; empty when one can.
    QString problem;
};

// The platform the game asks Qt for. A platform the user named always
// stands: it is refused only when it is Wayland or X11 and cannot start.
// Otherwise those that can start, in the order preferred on a desktop
// that offers both (see kPreferredPlatforms in the source).
PlatformChoice choosePlatform(const DisplaySituation& situation);

// The situation here, from the environment, Qt's platform plugins,
// and the display sockets; `platformArgument` and `displayArgument` are
// Qt's -platform and -display, or empty.
DisplaySituation lookAtDisplays(const QByteArray& platformArgument, const QByteArray& displayArgument);

// The folders Qt looks in for its platform plugins.
QStringList platformPluginFolders();

// The platforms that Qt's plugins in `folders`, and those linked into the
// program, can start, by the names Qt knows them by, in lower case: "xcb",
// "wayland"... Nothing when there is no telling: none of the folders exists
// and no plugin is linked in.
std::optional<QStringList> platformPluginKeys(const QStringList& folders);

// Where an X11 display name such as ":0", "unix:1.0" or "host:10.0" points,
// as libxcb reads it.
struct X11Address {
    enum Kind { Local, Remote, Malformed } kind = Malformed;
    QByteArray socket; // where a local display's server listens
};
X11Address x11Address(const QByteArray& display);

} // namespace anzan
