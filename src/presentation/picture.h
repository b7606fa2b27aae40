// Reading a picture file, and the error that says why one cannot be used.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <stdexcept>

namespace anzan {

// A picture that cannot be used: missing, unreadable, not a file, too large,
// of a shape the game cannot draw, or undecodable. The message names its full
// path and says why.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(const QString& path, const QString& reason = {});
    QString path() const { return path_; }
    QString reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

// The largest picture read, either way. A progressive JPEG is decoded whole,
// however little of it is kept, at up to 6 bytes a pixel: 25 MB at this size.
inline constexpr int kMaxPictureSide = 2048;

// Why a picture of this size cannot serve, or an empty string when it can.
using PictureSizeCheck = std::function<QString(QSize)>;

// Loads a picture in Format_RGB32 or throws PictureError. Only a regular file
// is opened, so a FIFO or a device in its place cannot block or act. With
// `part`, only that part of the picture is kept (less where the picture is
// smaller); `check` may refuse the picture's size before it is decoded.
QImage loadPicture(const QString& path, const QRect& part = {}, const PictureSizeCheck& check = {});

} // namespace anzan
