// Ellipses as the painter draws them, kept as sprites: the title turns its discs through the same few shapes.
#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace anzan {

// All that decides an ellipse's pixels.
struct EllipseKey {
    double cx = 0;
    double cy = 0;
    double radius = 0;
    double radiusY = 0;
    QRgb pen = 0;
    QRgb brush = 0;
    bool filled = false;
    friend bool operator==(const EllipseKey&, const EllipseKey&) = default;
};
size_t qHash(const EllipseKey& key, size_t seed = 0);

class EllipseSprites {
public:
    // Puts the ellipse onto `image`: where the painter would put a pixel,
    // that pixel, and nothing outside `reach`.
    void draw(QImage& image, const EllipseKey& key, const QRect& reach);

private:
    // Its pixels, transparent where it puts none, and where they go.
    struct Sprite {
        QImage pixels;
        QPoint corner;
    };
    const Sprite& sprite(const EllipseKey& key, QSize size, const QRect& reach);

    QHash<EllipseKey, Sprite> sprites_;
};

} // namespace anzan
