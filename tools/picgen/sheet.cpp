/*
 * Turns a drawn figure into the sheet the game reads, carries images to and from JPEG bytes, and
 * measures what that compression costs. makeSheet stacks the figure over a black and white mask;
 * measureFringe later draws a lossless and a decoded sheet through their masks and compares the
 * results.
 */
#include "sheet.h"

#include "stage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdlib>

namespace anzan::picgen {

QImage makeSheet(const QImage &figure)
{
    // Straight (not premultiplied) colour, so an edge pixel that passes the
    // threshold keeps its full outline colour instead of fading to black.
    const QImage src = figure.convertToFormat(QImage::Format_ARGB32);
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    // A smaller figure is padded as if transparent and a larger one is cropped, so the loops never
    // read outside the source.
    const int rows = std::min(src.height(), kFigureHeight);
    const int cols = std::min(src.width(), kSheetWidth);
    for (int y = 0; y < kFigureHeight; ++y) {
        auto *fig = reinterpret_cast<QRgb *>(sheet.scanLine(y));
        auto *mask = reinterpret_cast<QRgb *>(sheet.scanLine(kMaskTop + y));
        const auto *in = y < rows ? reinterpret_cast<const QRgb *>(src.constScanLine(y)) : nullptr;
        for (int x = 0; x < kSheetWidth; ++x) {
            const QRgb p = (in && x < cols) ? in[x] : 0;
            // Alpha 128 becomes solid figure with black mask; 127 becomes black with white mask.
            // No pixel is left half covered.
            if (qAlpha(p) >= 128) {
                fig[x] = p | 0xff000000u;
                mask[x] = 0xff000000u;
            } else {
                fig[x] = 0xff000000u;
                mask[x] = 0xffffffffu;
            }
        }
    }
    return sheet;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    // A failed write gives an empty array, which callers test with isEmpty.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return {};
    return bytes;
}

QImage decodeJpeg(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes, "jpeg");
    return image.convertToFormat(QImage::Format_RGB32);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, and flushing brings out errors that buffering would
    // otherwise hold back.
    return file.write(bytes) == bytes.size() && file.flush();
}

FringeError measureFringe(const QImage &ideal, const QImage &decoded, int grey)
{
    const QRgb ground = qRgb(grey, grey, grey);
    QImage want(kSheetWidth, kFigureHeight, QImage::Format_RGB32);
    want.fill(ground);
    QImage got = want;
    drawFigure(want, ideal, 0, 0);
    drawFigure(got, decoded, 0, 0);

    auto maskBlack = [&](int x, int y) {
        // Positions beyond the sheet count as ground, so figure pixels along its border are rated
        // as edge.
        if (x < 0 || y < 0 || x >= kSheetWidth || y >= kFigureHeight)
            return false;
        return qRed(ideal.pixel(x, kMaskTop + y)) < 128;
    };
    auto nearGround = [&](int x, int y) {
        // Looks at the 5 x 5 block around the pixel, so a figure pixel two steps from the ground,
        // diagonally too, is still edge.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (!maskBlack(x + dx, y + dy))
                    return true;
        return false;
    };

    FringeError worst;
    for (int y = 0; y < kFigureHeight; ++y)
        for (int x = 0; x < kSheetWidth; ++x) {
            const QRgb a = want.pixel(x, y), b = got.pixel(x, y);
            const int err = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
            // The lossless mask alone decides the zone, so damage to the decoded mask shows up as
            // error, not as a shifted border.
            int &slot = !maskBlack(x, y) ? worst.ground : nearGround(x, y) ? worst.edge : worst.inside;
            slot = std::max(slot, err);
        }
    return worst;
}

} // namespace anzan::picgen
