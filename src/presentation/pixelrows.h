// Copies and comparisons of pixels between RGB32 images, row by row.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace anzan {

// Copies `rect` of `to` from `from`, whose pixel at `origin` lands on the
// top-left of rect.
void copyPixels(const QImage& from, QPoint origin, QImage& to, const QRect& rect);
inline void copyPixels(const QImage& from, QImage& to, const QRect& rect)
{
    copyPixels(from, rect.topLeft(), to, rect);
}

// Whether `rect` of `image` holds `pixels`, which start at its top-left.
bool samePixels(const QImage& image, const QImage& pixels, const QRect& rect);

// Where `a` differs from `rect` of `b`, row by row from the first to the last
// differing pixel; `a` is as large as rect and stands at its top-left.
QRegion differingRows(const QImage& a, const QImage& b, const QRect& rect);

// Whether `image` still holds `before` (taken at `where`) outside `inner`.
bool sameAround(const QImage& image, const QImage& before, const QRect& where, const QRect& inner);

} // namespace anzan
