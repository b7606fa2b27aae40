// Opening a picture file on a POSIX system, where a FIFO or a device could take its place.
#include "picturefile.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "picture.h"
#include "programmessages.h"
#include "qtfacts.h"

namespace anzan {

namespace {

QString notRegular(mode_t mode)
{
    // A mode holds a single file type, so at most one of these tests matches and their order does
    // not matter.
    const std::string_view kind = S_ISDIR(mode)                      ? kIsAFolder
                                  : S_ISFIFO(mode)                   ? kIsAFifo
                                  : S_ISCHR(mode) || S_ISBLK(mode)   ? kIsADevice
                                  : S_ISSOCK(mode)                   ? kIsASocket
                                                                     : kIsSomethingElse;
    return qtText(kNotARegularFile).arg(qtText(kind));
}

} // namespace

// The type is checked twice, by name before the open and on the descriptor after it, since the
// name may come to mean another file in between.
void openPictureFile(const QString& path, QFile& file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is accepted and judged by its
    // target.
    if (::stat(name.constData(), &status) != 0)
        throw PictureError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        throw PictureError(path, notRegular(status.st_mode));
    // Without blocking, should a FIFO have taken the file's place meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw PictureError(path, QString::fromLocal8Bit(std::strerror(errno)));
    // fstat describes the file actually opened, whatever the path names by now. No QFile owns the
    // descriptor yet, so it must be closed before throwing.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw PictureError(path, notRegular(status.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile takes over the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw PictureError(path, file.errorString());
    }
}

} // namespace anzan
