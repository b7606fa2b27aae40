// Copies and comparisons of pixels between RGB32 images, row by row.
#include "pixelrows.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace anzan {

// Works on raw 32-bit pixels, one scan line at a time, to copy a rectangle, to test two for
// equality or to find where they differ. Nothing is clipped, so each rectangle must lie inside the
// images it is used on. The comparisons cover all four bytes of a pixel, the unused top one
// included, so both sides must fill it alike.
void copyPixels(const QImage& from, QPoint origin, QImage& to, const QRect& rect)
{
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    uchar* const bits = to.bits(); // detaches once, not per row
    const qsizetype stride = to.bytesPerLine();
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bits + (rect.top() + y) * stride) + rect.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(origin.y() + y)) + origin.x(), bytes);
}

bool samePixels(const QImage& image, const QImage& pixels, const QRect& rect)
{
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    for (int y = 0; y < rect.height(); ++y) {
        if (std::memcmp(reinterpret_cast<const QRgb*>(image.constScanLine(rect.top() + y)) + rect.left(),
                        pixels.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

QRegion differingRows(const QImage& a, const QImage& b, const QRect& rect)
{
    std::vector<QRect> rows;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(rect.top() + y)) + rect.left();
        int first = 0;
        while (first < a.width() && rowA[first] == rowB[first])
            ++first;
        if (first == a.width())
            continue;
        // No lower bound is needed, as the pixel at first differs and stops the scan. With
        // differences at columns 3 and 7 only, first is 3, last is 7 and the rectangle is 5 wide.
        int last = a.width() - 1;
        while (rowA[last] == rowB[last])
            --last;
        rows.emplace_back(rect.left() + first, rect.top() + y, last - first + 1, 1);
    }
    QRegion region;
    // setRects wants rectangles sorted from top to bottom that do not overlap; one for each row,
    // in scan order, meets that.
    region.setRects(rows.data(), static_cast<int>(rows.size()));
    return region;
}

bool sameAround(const QImage& image, const QImage& before, const QRect& where, const QRect& inner)
{
    for (int y = where.top(); y <= where.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y - where.top()));
        for (int x = where.left(); x <= where.right(); ++x) {
            // Jumps over the inner columns: with inner spanning 4 to 6, x goes from 4 to 6 and the
            // loop's step makes it 7.
            if (inner.contains(x, y))
                x = inner.right();
            else if (now[x] != was[x - where.left()])
                return false;
        }
    }
    return true;
}

} // namespace anzan
