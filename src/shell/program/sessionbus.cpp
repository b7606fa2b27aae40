// Which session bus libdbus uses, so that none is started for the game.
#include "sessionbus.h"

#include <QtGlobal>

namespace anzan {

namespace {

// D-Bus addresses escape every byte outside this set as %xx.
QByteArray escapeAddressValue(const QByteArray& value)
{
    QByteArray escaped;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '_' ||
                           byte == '/' || byte == '.' || byte == '\\' || byte == '*';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += QByteArray::number(byte, 16).rightJustified(2, '0');
        }
    }
    return escaped;
}

} // namespace

std::optional<QByteArray> sessionBusAddress(const QByteArray& givenAddress,
                                            const QByteArray& runtimeDir, unsigned userId)
{
    if (!givenAddress.isEmpty())
        return std::nullopt;
    // Where XDG_RUNTIME_DIR is unset, a user bus is still at the standard place.
    const QByteArray dir =
        runtimeDir.isEmpty() ? QByteArrayLiteral("/run/user/") + QByteArray::number(userId) : runtimeDir;
    return QByteArrayLiteral("unix:path=") + escapeAddressValue(dir + "/bus");
}

} // namespace anzan
