/*
 * Encodes each image as a PNG in memory, then writes a small header, one directory entry per image
 * and the PNG bytes themselves. All PNGs are made first because the entries hold their sizes and
 * offsets.
 */
#include "icofile.h"

#include <QBuffer>

namespace anzan::picgen {

namespace {

void putLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

QByteArray icoFile(const std::vector<QImage> &images)
{
    std::vector<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.width() > 256 || image.height() > 256)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return {};
        pngs.push_back(png);
    }

    QByteArray out;
    putLe(out, 0, 2); // reserved
    putLe(out, 1, 2); // an icon, not a cursor
    putLe(out, static_cast<quint32>(pngs.size()), 2);
    // The first PNG follows the 6 byte header and the 16 byte entries: with two images that is 6 +
    // 32 = 38. The last loop must append in this same order, or the offsets point at the wrong
    // image.
    quint32 offset = 6 + 16 * static_cast<quint32>(pngs.size());
    for (size_t i = 0; i < pngs.size(); ++i) {
        // 256 does not fit the byte: the format writes it as 0.
        putLe(out, static_cast<quint32>(images[i].width() & 0xff), 1);
        putLe(out, static_cast<quint32>(images[i].height() & 0xff), 1);
        putLe(out, 0, 1); // no palette
        putLe(out, 0, 1);
        putLe(out, 1, 2);  // colour planes
        putLe(out, 32, 2); // bits per pixel
        putLe(out, static_cast<quint32>(pngs[i].size()), 4);
        putLe(out, offset, 4);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.append(png);
    return out;
}

} // namespace anzan::picgen
