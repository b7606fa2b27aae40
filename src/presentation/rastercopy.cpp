// The bitwise raster copy that puts a figure on the stage through its mask.
#include "rastercopy.h"

#include <algorithm>

namespace anzan {

// Combines a block of one picture with another by AND or OR, after cutting the block down to what
// both pictures hold. Used twice, it lays a figure through a mask: AND keeps the ground under
// white and blackens it under black, then OR adds the figure.
QRect rasterCopy(QImage& target, const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
                 RasterOp op)
{
    const QImage source = holder.format() == QImage::Format_RGB32
        ? holder
        : holder.convertToFormat(QImage::Format_RGB32);

    // Clip against both pictures: pixels outside either are left alone.
    long long left = 0; // offset into the w x h block
    long long top = 0;
    // With dx = -10 and sx = 0, left is 10: source column 10 lands on target column 0.
    left = std::max({left, -static_cast<long long>(sx), -static_cast<long long>(dx)});
    top = std::max({top, -static_cast<long long>(sy), -static_cast<long long>(dy)});
    const long long right = std::min({static_cast<long long>(w),
                                      static_cast<long long>(source.width()) - sx,
                                      static_cast<long long>(target.width()) - dx});
    const long long bottom = std::min({static_cast<long long>(h),
                                       static_cast<long long>(source.height()) - sy,
                                       static_cast<long long>(target.height()) - dy});
    // A width or height of zero or less ends here too, with an empty rectangle as the result.
    if (left >= right || top >= bottom)
        return {};

    const int columns = static_cast<int>(right - left);
    for (long long row = top; row < bottom; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy + row)))
            + (sx + left);
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(dy + row))) + (dx + left);
        // Both branches set the top byte to FF, the value RGB32 expects there, whatever the source
        // holds in it.
        if (op == RasterOp::SrcAnd) {
            for (int i = 0; i < columns; ++i)
                to[i] = (to[i] & from[i]) | 0xFF000000u;
        } else {
            for (int i = 0; i < columns; ++i)
                to[i] = (to[i] | from[i]) | 0xFF000000u;
        }
    }
    return QRect(static_cast<int>(dx + left), static_cast<int>(dy + top), columns,
                 static_cast<int>(bottom - top));
}

} // namespace anzan
