// Ellipses as the painter draws them, kept as sprites: the title turns its discs through the same few shapes.
#include "ellipsesprites.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace anzan {

namespace {

// The title's two discs in eleven shapes on each of five rows.
constexpr qsizetype kMaxEllipses = 128;

} // namespace

size_t qHash(const EllipseKey& key, size_t seed)
{
    return qHashMulti(seed, key.cx, key.cy, key.radius, key.radiusY, key.pen, key.brush, key.filled);
}

void EllipseSprites::draw(QImage& image, const EllipseKey& key, const QRect& reach)
{
    const Sprite& sprite = this->sprite(key, image.size(), reach);
    const QPoint corner = sprite.corner;
    const QRect placed = QRect(corner, sprite.pixels.size()) & image.rect();
    uchar* const bits = image.bits(); // detaches once, not per row
    const qsizetype stride = image.bytesPerLine();
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(sprite.pixels.constScanLine(y - corner.y()));
        auto* to = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = placed.left(); x <= placed.right(); ++x) {
            const QRgb pixel = from[x - corner.x()];
            if (qAlpha(pixel) != 0)
                to[x] = pixel;
        }
    }
}

const EllipseSprites::Sprite& EllipseSprites::sprite(const EllipseKey& key, QSize size, const QRect& reach)
{
    auto found = sprites_.constFind(key);
    if (found != sprites_.cend())
        return *found;
    if (sprites_.size() >= kMaxEllipses)
        sprites_.clear();
    // Drawn on a transparent sheet the size of the image, where it stands:
    // the painter takes its decisions from the very same coordinates, to the
    // last bit, so it puts the very same pixels. Only its box is kept.
    QImage sheet(size, QImage::Format_ARGB32);
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        std::fill(row + reach.left(), row + reach.right() + 1, QRgb(0));
    }
    {
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgb(key.pen), 1));
        painter.setBrush(key.filled ? QBrush(QColor::fromRgb(key.brush)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QPointF(key.cx, key.cy), key.radius, key.radiusY);
    }
    Sprite sprite{sheet.copy(reach), reach.topLeft()};
    return *sprites_.insert(key, std::move(sprite));
}

} // namespace anzan
