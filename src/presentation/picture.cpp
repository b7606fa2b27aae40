// Reading a picture file, and the error that says why one cannot be used.
#include "picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace anzan {

namespace {

// Turns a path into a decoded RGB32 image, or into a PictureError that carries the full path and
// the reason. loadPicture runs the steps: openPictureFile refuses what is not a regular file and
// opens the rest, the image reader tells the size from the open file, the size is judged, and then
// the pixels are decoded from that same file.
QString fullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

std::string errorText(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("cannot load picture %1").arg(fullPath(path));
    // The reason is formatted apart and appended: a path that itself holds "%1" would otherwise
    // swallow it.
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return text.toStdString();
}

#ifdef Q_OS_UNIX
QString notRegular(mode_t mode)
{
    const char* kind = S_ISDIR(mode)                      ? "a folder"
                       : S_ISFIFO(mode)                   ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
                       : S_ISSOCK(mode)                   ? "a socket"
                                                          : "something else";
    return QStringLiteral("not a regular file but %1").arg(QLatin1String(kind));
}
#endif

// Opens `file` on `path` for reading, or throws PictureError with what the
// system said. Anything but a regular file is refused before it is opened:
// a FIFO would block the open until someone writes to it, a device may act.
void openPictureFile(const QString& path, QFile& file)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(name.constData(), &status) != 0)
        throw PictureError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        throw PictureError(path, notRegular(status.st_mode));
    // Without blocking, should a FIFO have taken the file's place meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw PictureError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw PictureError(path, notRegular(status.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the QFile owns the descriptor and closes it when loadPicture's local file goes out
    // of scope.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw PictureError(path, file.errorString());
    }
#else
    const QFileInfo info(path);
    // A missing file passes this test on purpose, so that the open below fails and its error text
    // becomes the reason.
    if (info.exists() && !info.isFile())
        throw PictureError(path, QStringLiteral("not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(path, file.errorString());
#endif
}

} // namespace

PictureError::PictureError(const QString& path, const QString& reason)
    : std::runtime_error(errorText(path, reason)), path_(fullPath(path)), reason_(reason)
{
}

QImage loadPicture(const QString& path, const QRect& part, const PictureSizeCheck& check)
{
    // Declared before the reader, which only borrows it: locals are destroyed in reverse order, so
    // the file outlives its user.
    QFile file;
    openPictureFile(path, file);
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
            throw PictureError(path, QStringLiteral("%1 x %2 pixels; pictures may be at most %3 x %3")
                                         .arg(size.width()).arg(size.height()).arg(kMaxPictureSide));
        // The check sees the size of the whole picture, not of the part that will be kept.
        if (check) {
            const QString problem = check(size);
            if (!problem.isEmpty())
                throw PictureError(path, problem);
        }
        // Clipped to the picture first: a part of 100 x 2048 at the origin, asked of a 300 x 900
        // picture, becomes 100 x 900.
        if (!part.isNull())
            reader.setClipRect(part & QRect(QPoint(0, 0), size));
    }
    QImage picture = reader.read();
    if (picture.isNull())
        throw PictureError(path, reader.errorString());
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace anzan
