/*
 * Supplies colour mixing, outlined fills, two-way light gradients and a repeatable hash for
 * scattered detail, all without stored state.
 */
#include "paint.h"

namespace anzan::picgen {

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Adding 0.5 before the cut to int rounds to nearest: from 10 to 20 at t = 0.37 gives 14.2,
    // hence 14. Keep t within 0 to 1.
    auto lerp = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void fillOutlined(QPainter &p, const QPainterPath &shape, const QBrush &fill, const QPen &outline)
{
    p.fillPath(shape, fill);
    p.strokePath(shape, outline);
}

QLinearGradient sideLight(const QColor &c, double x0, double x1)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0.0, c.lighter(118));
    g.setColorAt(0.4, c);
    g.setColorAt(1.0, c.darker(135));
    return g;
}

QLinearGradient topLight(const QColor &c, double y0, double y1)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0.0, c.lighter(125));
    g.setColorAt(1.0, c.darker(115));
    return g;
}

std::uint32_t scatter(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double scatterUnit(std::uint32_t a, std::uint32_t b)
{
    // Keeps the low 24 bits and divides by 2 to the 24th, so the result can be 0 but never reaches
    // 1.
    return (scatter(a, b) & 0xFFFFFFu) / double(0x1000000);
}

} // namespace anzan::picgen
