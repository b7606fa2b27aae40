#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>

namespace anzan::picgen {

// Small drawing helpers shared by the figures, the backgrounds and the icon.

QColor mix(const QColor &a, const QColor &b, double t);
QColor withAlpha(QColor c, int alpha);

// Fills a shape and draws its outline on top.
void fillOutlined(QPainter &p, const QPainterPath &shape, const QBrush &fill, const QPen &outline);

// Rounded cloth-like shading: lit from the upper left.
QLinearGradient sideLight(const QColor &c, double x0, double x1);
QLinearGradient topLight(const QColor &c, double y0, double y1);

// A tiny deterministic hash for scattering details: the same input always
// gives the same picture, so every build writes identical files.
std::uint32_t scatter(std::uint32_t a, std::uint32_t b = 0);
double scatterUnit(std::uint32_t a, std::uint32_t b = 0);

} // namespace anzan::picgen
