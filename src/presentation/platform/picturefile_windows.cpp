// Opening a picture file on Windows, refusing a folder or a device in its place.
#include "picturefile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "picture.h"
#include "programmessages.h"
#include "qtfacts.h"

namespace anzan {

namespace {

QString notRegular(unsigned mode)
{
    const std::string_view kind = (mode & _S_IFMT) == _S_IFDIR   ? kIsAFolder
                                  : (mode & _S_IFMT) == _S_IFCHR ? kIsADevice
                                                                 : kIsSomethingElse;
    return qtText(kNotARegularFile).arg(qtText(kind));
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
