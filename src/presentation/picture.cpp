// Reading a picture file, and the error that says why one cannot be used.
#include "picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <string>

#include "platform/picturefile.h"
#include "programmessages.h"
#include "qtfacts.h"

namespace anzan {

namespace {

QString fullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

std::string errorText(const QString& path, const QString& reason)
{
    // Path and reason go into one arg call, so a path that itself contains "%2" is not mistaken
    // for the reason's place.
    const QString text = reason.isEmpty() ? qtText(kCannotLoadPicture).arg(fullPath(path))
                                          : qtText(kCannotLoadPictureBecause).arg(fullPath(path), reason);
    return text.toStdString();
}

} // namespace

PictureError::PictureError(const QString& path, const QString& reason)
    : std::runtime_error(errorText(path, reason)), path_(fullPath(path)), reason_(reason)
{
}

QImage loadPicture(const QString& path, const QRect& part, const PictureSizeCheck& check)
{
    // Declared before the reader, which only points at it, so the file outlives the reader.
    QFile file;
    openPictureFile(path, file);
    QImageReader reader(&file);
    // Asked of the header, before any decoding. A format that doesn't tell its size gives an
    // invalid one: limit, check and clipping are then all skipped, and read() decides.
    const QSize size = reader.size();
    if (size.isValid()) {
        // A side of 2048 passes, 2049 throws; `check` thus sees only sizes within the limit.
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
            throw PictureError(path, qtText(kPictureTooLarge)
                                         .arg(size.width()).arg(size.height()).arg(kMaxPictureSide));
        if (check) {
            const QString problem = check(size);
            if (!problem.isEmpty())
                throw PictureError(path, problem);
        }
        if (!part.isNull())
            reader.setClipRect(part & QRect(QPoint(0, 0), size));
    }
    QImage picture = reader.read();
    if (picture.isNull())
        throw PictureError(path, reader.errorString());
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace anzan
