// Opening a picture file for reading, refusing what is not a plain file.
#pragma once

class QFile;
class QString;

namespace anzan {

// Opens `file` on `path` for reading, or throws PictureError with what the
// system said. Anything but a regular file is refused before it is opened:
// a FIFO would block the open until someone writes to it, a device may act.
void openPictureFile(const QString& path, QFile& file);

} // namespace anzan
