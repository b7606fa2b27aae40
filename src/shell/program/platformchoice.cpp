// Which window system the window opens on, found before Qt starts.
#include "platformchoice.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStringList>

#include <algorithm>
#include <array>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "programmessages.h"
#include "qtfacts.h"

namespace anzan {

namespace {

enum class Platform { Wayland, X11 };

// What every Qt 6 platform plugin's interface name begins with.
constexpr char kPlatformPluginInterface[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";

// Where a desktop offers both, the first that can start is tried first, and
// the rest follow in this order should it fail all the same. X11 first, the
// reverse of Qt's own order in a Wayland session: through Xwayland the title
// costs the desktop less in all than natively on every Qt measured, 6.4, 6.8
// and 6.11, since Qt's Wayland plugin wakes its threads several times for
// each frame the compositor asks for (360 to 580 wake-ups a second against
// 98), and less memory. docs/performance.md has the figures.
constexpr std::array kPreferredPlatforms = {Platform::X11, Platform::Wayland};

QByteArray pluginKey(Platform platform)
{
    return platform == Platform::Wayland ? QByteArrayLiteral("wayland") : QByteArrayLiteral("xcb");
}

// Why the platform cannot start here; empty when it can.
QString obstacle(const DisplaySituation& situation, Platform platform)
{
    if (platform == Platform::Wayland) {
        if (!situation.waylandSession)
            return qtText(kNoWaylandSession);
        if (!situation.waylandPlugin)
            return qtText(kNoWaylandPlugin);
        if (!situation.waylandReachable)
            return qtText(kNoCompositor).arg(QString::fromLocal8Bit(situation.waylandSocket));
        return {};
    }
    if (situation.x11Display.isEmpty())
        return qtText(kNoX11Display);
    if (!situation.x11Plugin)
        return qtText(kNoX11Plugin);
    if (!situation.x11Reachable)
        return qtText(kNoXServer).arg(QString::fromLocal8Bit(situation.x11Display));
    return {};
}

PlatformChoice userChoice(const DisplaySituation& situation)
{
    // Qt tries the entries in turn; each may carry options after a colon.
    QStringList obstacles;
    for (const QByteArray& entry : situation.userPlatform.split(';')) {
        const QByteArray key = entry.split(':').constFirst().trimmed().toLower();
        if (key.isEmpty())
            continue;
        if (key != pluginKey(Platform::Wayland) && key != pluginKey(Platform::X11))
            return {}; // offscreen, vnc, eglfs...: Qt's to judge
        const QString why = obstacle(situation, key == pluginKey(Platform::X11) ? Platform::X11 : Platform::Wayland);
        if (why.isEmpty())
            return {};
        obstacles << why;
    }
    if (obstacles.isEmpty())
        return {};
    const QString given = QString::fromLocal8Bit(situation.userPlatform);
    return {{},
            qtText(kCannotOpenWith)
                .arg(situation.platformFromArgument ? QStringLiteral("-platform ") + given
                                                    : QStringLiteral("QT_QPA_PLATFORM=") + given,
                     obstacles.join(qtText(kReasonsJoin)))};
}

// Whether a server accepts connections on the socket. Nothing is said on
// it: the server sees a client come and go. Abstract sockets (Linux) have
// no file.
bool listening(const QByteArray& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    const auto size = static_cast<std::size_t>(path.size());
    if (path.isEmpty() || offset + size >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), size);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + size + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true; // cannot tell: let Qt try
    // A full backlog refuses a connection that does not wait, yet someone listens.
    const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ||
                          errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return accepted;
}

} // namespace

PlatformChoice choosePlatform(const DisplaySituation& situation)
{
    if (!situation.userPlatform.isEmpty())
        return userChoice(situation);

    QByteArrayList usable;
    QStringList obstacles;
    for (const Platform platform : kPreferredPlatforms) {
        const QString why = obstacle(situation, platform);
        if (why.isEmpty())
            usable << pluginKey(platform);
        else
            obstacles << why;
    }
    if (!usable.isEmpty())
        return {usable.join(';'), {}};
    if (!situation.waylandSession && situation.x11Display.isEmpty())
        return {{}, qtText(kNoDisplayAtAll)};
    return {{}, qtText(kNoDisplay).arg(obstacles.join(qtText(kReasonsJoin)))};
}

QStringList platformPluginFolders()
{
    // As Qt looks for them: the folder QT_QPA_PLATFORM_PLUGIN_PATH names,
    // then "platforms" in each of the library paths, which Qt gives before
    // there is an application.
    QStringList folders;
    const QString direct = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!direct.isEmpty())
        folders << direct;
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    for (const QString& path : libraryPaths)
        folders << path + QStringLiteral("/platforms");
    return folders;
}

std::optional<QStringList> platformPluginKeys(const QStringList& folders)
{
    // Qt names its platform plugins' files as it pleases (Qt 6.10 merged
    // libqwayland-generic.so and libqwayland-egl.so into libqwayland.so);
    // each plugin's metadata says which platforms it starts, and Qt reads
    // it without loading the plugin.
    bool seen = false;
    QStringList keys;
    const auto addKeys = [&keys, &seen](const QJsonObject& metaData) {
        if (!metaData.value(QLatin1String("IID")).toString().startsWith(QLatin1String(kPlatformPluginInterface)))
            return;
        seen = true;
        const QJsonArray names = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
        for (const QJsonValue& name : names)
            keys << name.toString().toLower();
    };
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        seen = true;
        const QStringList files = dir.entryList(QDir::Files);
        for (const QString& file : files) {
            if (QLibrary::isLibrary(file))
                addKeys(QPluginLoader(dir.filePath(file)).metaData());
        }
    }
    const QList<QStaticPlugin> linkedIn = QPluginLoader::staticPlugins();
    for (const QStaticPlugin& plugin : linkedIn)
        addKeys(plugin.metaData());
    if (!seen)
        return std::nullopt;
    return keys;
}

X11Address x11Address(const QByteArray& display)
{
    // [protocol/][host]:number[.screen]
    const qsizetype colon = display.lastIndexOf(':');
    if (display.startsWith('/'))
        return {X11Address::Remote, {}}; // a socket path (macOS), not read here
    if (colon < 0)
        return {};
    QByteArray host = display.left(colon);
    QByteArray protocol;
    if (const qsizetype slash = host.indexOf('/'); slash >= 0) {
        protocol = host.left(slash);
        host = host.mid(slash + 1);
    }
    const QByteArray number = display.mid(colon + 1).split('.').constFirst();
    if (number.isEmpty() || number.size() > 9 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const bool local = protocol.isEmpty() ? host.isEmpty() || host == "unix" : protocol == "unix";
    if (!local)
        return {X11Address::Remote, {}};
    return {X11Address::Local, QByteArrayLiteral("/tmp/.X11-unix/X") + number};
}

DisplaySituation lookAtDisplays(const QByteArray& platformArgument, const QByteArray& displayArgument)
{
    DisplaySituation situation;
    situation.platformFromArgument = !platformArgument.isEmpty();
    situation.userPlatform = situation.platformFromArgument ? platformArgument : qgetenv("QT_QPA_PLATFORM");

    // As libwayland finds its compositor.
    situation.waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                               qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (situation.waylandSession) {
        if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
            situation.waylandSocket = QByteArrayLiteral("WAYLAND_SOCKET");
            situation.waylandReachable = true; // handed over, already open
        } else {
            QByteArray name = qgetenv("WAYLAND_DISPLAY");
            if (name.isEmpty())
                name = QByteArrayLiteral("wayland-0");
            const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
            if (name.startsWith('/') || runtimeDir.isEmpty()) {
                const QByteArray noFolder(kNoRuntimeFolder.data(), static_cast<qsizetype>(kNoRuntimeFolder.size()));
                situation.waylandSocket = name.startsWith('/') ? name : name + noFolder;
                situation.waylandReachable = name.startsWith('/') && listening(name, false);
            } else {
                situation.waylandSocket = runtimeDir + '/' + name;
                situation.waylandReachable = listening(situation.waylandSocket, false);
            }
        }
    }

    situation.x11Display = displayArgument.isEmpty() ? qgetenv("DISPLAY") : displayArgument;
    if (!situation.x11Display.isEmpty()) {
        const X11Address address = x11Address(situation.x11Display);
        switch (address.kind) {
        case X11Address::Remote:
            situation.x11Reachable = true; // only connecting would tell
            break;
        case X11Address::Local:
#ifdef Q_OS_LINUX
            situation.x11Reachable = listening(address.socket, true) || listening(address.socket, false);
#else
            situation.x11Reachable = listening(address.socket, false);
#endif
            break;
        case X11Address::Malformed:
            break;
        }
    }

    // Where there is no telling (a Qt bundled with its own qt.conf, or one
    // without plugin files), taken as there.
    const std::optional<QStringList> keys = platformPluginKeys(platformPluginFolders());
    situation.waylandPlugin = !keys || keys->contains(QString::fromLatin1(pluginKey(Platform::Wayland)));
    situation.x11Plugin = !keys || keys->contains(QString::fromLatin1(pluginKey(Platform::X11)));
    return situation;
}

} // namespace anzan
