// The bitwise raster copy that puts a figure on the stage through its mask.
#pragma once

#include <QImage>
#include <QRect>

namespace anzan {

enum class RasterOp { SrcAnd, SrcPaint };

// Bitwise raster copy of w x h pixels from (sx, sy) of `source` to (dx, dy) of
// `target` (Format_RGB32), clipped to both: a pixel whose source lies outside
// `source`, or whose target lies outside `target`, is left alone. Returns the
// pixels it wrote.
QRect rasterCopy(QImage& target, const QImage& source, int dx, int dy, int w, int h, int sx, int sy,
                 RasterOp op);

} // namespace anzan
