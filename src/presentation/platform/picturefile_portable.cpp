// Opening a picture file through Qt alone, where nothing blocks an open (Windows).
#include "picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "picture.h"

namespace anzan {

void openPictureFile(const QString& path, QFile& file)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw PictureError(path, QStringLiteral("not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(path, file.errorString());
}

} // namespace anzan
