// Opening a picture file on Windows, refusing a folder or a device in its place.
#include "picturefile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "picture.h"

namespace anzan {

namespace {

QString notRegular(unsigned mode)
{
    const char* kind = (mode & _S_IFMT) == _S_IFDIR   ? "a folder"
                       : (mode & _S_IFMT) == _S_IFCHR ? "a device"
                                                      : "something else";
    return QStringLiteral("not a regular file but %1").arg(QLatin1String(kind));
}

} // namespace

void openPictureFile(const QString& path, QFile& file)
{
    // The C runtime's words for what is wrong, as on other systems.
    const QString native = QDir::toNativeSeparators(path);
    struct _stat64 status {};
    if (::_wstat64(reinterpret_cast<const wchar_t*>(native.utf16()), &status) != 0)
        throw PictureError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if ((status.st_mode & _S_IFMT) != _S_IFREG)
        throw PictureError(path, notRegular(status.st_mode));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(path, file.errorString());
}

} // namespace anzan
