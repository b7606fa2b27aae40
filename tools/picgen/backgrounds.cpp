#include "backgrounds.h"

#include "paint.h"
#include "sheet.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <numbers>

namespace anzan::picgen {
namespace {

constexpr double kW = kDesignWidth;
constexpr double kH = kSurfaceHeight;

QImage blank()
{
    QImage image(kDesignWidth, kSurfaceHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void petal(QPainter &p, QPointF at, double size, double turn, const QColor &col)
{
    p.save();
    p.translate(at);
    p.rotate(turn);
    QPainterPath leaf;
    leaf.moveTo(0, -size);
    leaf.cubicTo(size * 0.9, -size * 0.6, size * 0.6, size * 0.7, 0, size);
    leaf.cubicTo(-size * 0.6, size * 0.7, -size * 0.9, -size * 0.6, 0, -size);
    // The notch at the tip of a cherry petal.
    QPainterPath notch;
    notch.moveTo(-size * 0.25, -size * 1.05);
    notch.lineTo(0, -size * 0.7);
    notch.lineTo(size * 0.25, -size * 1.05);
    notch.closeSubpath();
    p.fillPath(leaf.subtracted(notch), col);
    p.restore();
}

// A festival ball, split open, its streamers falling.
void kusudama(QPainter &p, QPointF at)
{
    const QColor colours[] = {QColor(226, 70, 70), QColor(70, 140, 220), QColor(250, 190, 40),
                              QColor(80, 180, 110), QColor(230, 110, 170)};
    for (int i = 0; i < 6; ++i) {
        const double x = at.x() - 20 + i * 8;
        QPainterPath streamer;
        streamer.moveTo(x * 0.5 + at.x() * 0.5, at.y() - 20);
        streamer.cubicTo(x - 10, at.y() + 26, x + 10, at.y() + 40, x - 2 + (i - 2.5) * 4, at.y() + 62);
        p.setPen(QPen(colours[i % 5], 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(streamer);
    }
    p.fillRect(QRectF(at.x() - 1.5, 0, 3, at.y() - 24), QColor(150, 100, 40));
    // Two hemispheres hinged at the top, swung apart.
    const double r = 26;
    const QPointF hinge = at + QPointF(0, -r);
    for (int side : {-1, 1}) {
        QPainterPath half;
        half.moveTo(hinge);
        half.arcTo(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), 90, side < 0 ? 180 : -180);
        half.closeSubpath();
        p.save();
        p.translate(hinge);
        p.rotate(-side * 34);
        p.translate(-hinge);
        QRadialGradient g(at + QPointF(side * 8, -8), 34);
        g.setColorAt(0, QColor(255, 230, 130));
        g.setColorAt(1, QColor(212, 150, 40));
        p.fillPath(half, g);
        p.save();
        p.setClipPath(half);
        p.setPen(QPen(QColor(206, 56, 50), 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, r * 0.62, r * 0.62);
        p.restore();
        p.strokePath(half, QPen(QColor(140, 90, 30), 2));
        p.restore();
    }
}

} // namespace

// A quiet classroom: paper screens in a pale wooden lattice above a tatami
// floor, in soft morning light. Kept light everywhere, so black text of any
// size and the red title read on it.
QImage classroomBackground()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double floorY = 404;

    // Paper, a touch warmer towards the bottom, with faint fibres.
    QLinearGradient paper(0, 0, 0, floorY);
    paper.setColorAt(0, QColor(250, 247, 238));
    paper.setColorAt(1, QColor(240, 234, 218));
    p.fillRect(QRectF(0, 0, kW, floorY), paper);
    for (int i = 0; i < 700; ++i) {
        const double x = scatterUnit(i, 11) * kW;
        const double y = scatterUnit(i, 12) * floorY;
        const double len = 3 + scatterUnit(i, 13) * 9;
        const double a = scatterUnit(i, 14) * std::numbers::pi;
        p.setPen(QPen(QColor(200, 186, 150, 45), 0.8));
        p.drawLine(QPointF(x, y), QPointF(x + std::cos(a) * len, y + std::sin(a) * len));
    }

    // Lattice: thin bars inside panels, heavier posts between panels.
    const QColor bar(222, 204, 170);
    const QColor post(212, 186, 144);
    for (double x = 0; x <= kW; x += 40)
        p.fillRect(QRectF(x - 1.5, 0, 3, floorY), bar);
    for (double y = 52; y < floorY - 10; y += 62)
        p.fillRect(QRectF(0, y - 1.5, kW, 3), bar);
    for (double x : {0.0, 160.0, 320.0, 480.0, 640.0}) {
        QLinearGradient g(x - 6, 0, x + 6, 0);
        g.setColorAt(0, post.lighter(108));
        g.setColorAt(1, post.darker(108));
        p.fillRect(QRectF(x - 6, 0, 12, floorY), g);
    }

    // Morning light falling in from the upper left.
    QLinearGradient light(0, 0, kW, kH);
    light.setColorAt(0.0, QColor(255, 250, 225, 70));
    light.setColorAt(0.6, QColor(255, 250, 225, 0));
    light.setColorAt(1.0, QColor(120, 100, 60, 25));
    p.fillRect(QRectF(0, 0, kW, floorY), light);

    // Skirting board.
    QLinearGradient skirt(0, floorY - 8, 0, floorY + 2);
    skirt.setColorAt(0, QColor(206, 176, 132));
    skirt.setColorAt(1, QColor(178, 146, 104));
    p.fillRect(QRectF(0, floorY - 8, kW, 10), skirt);

    // Tatami: straw weave in fine rows, a cloth border along the mats.
    QLinearGradient mat(0, floorY, 0, kH);
    mat.setColorAt(0, QColor(222, 220, 176));
    mat.setColorAt(1, QColor(206, 204, 156));
    p.fillRect(QRectF(0, floorY + 2, kW, kH - floorY), mat);
    for (double y = floorY + 4; y < kH; y += 3) {
        p.setPen(QPen(QColor(188, 186, 134, 110), 1));
        p.drawLine(QPointF(0, y), QPointF(kW, y));
    }
    for (double x : {212.0, 428.0}) {
        p.fillRect(QRectF(x - 4, floorY + 2, 8, kH - floorY), QColor(150, 160, 132));
        p.setPen(QPen(QColor(128, 138, 110), 1));
        p.drawLine(QPointF(x, floorY + 2), QPointF(x, kH));
    }
    p.end();
    return image;
}

// A bright festive burst: warm sun rays, a split-open festival ball with
// streamers, falling blossoms and confetti. Light enough for black captions.
QImage rightBackground()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(320, 200);
    p.fillRect(image.rect(), QColor(255, 244, 196));
    const int rays = 24;
    for (int i = 0; i < rays; i += 2) {
        const double a0 = 2 * std::numbers::pi * i / rays;
        const double a1 = 2 * std::numbers::pi * (i + 1) / rays;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(std::cos(a0), std::sin(a0)) * 900);
        ray.lineTo(centre + QPointF(std::cos(a1), std::sin(a1)) * 900);
        ray.closeSubpath();
        p.fillPath(ray, QColor(255, 230, 150));
    }
    QRadialGradient glow(centre, 330);
    glow.setColorAt(0.0, QColor(255, 255, 246, 255));
    glow.setColorAt(0.45, QColor(255, 253, 236, 150));
    glow.setColorAt(1.0, QColor(255, 240, 200, 0));
    p.fillRect(image.rect(), glow);

    // Red and white bunting along the top edge.
    for (int i = 0; i < 16; ++i) {
        QPainterPath flag;
        const double x = i * 40;
        flag.moveTo(x, 0);
        flag.lineTo(x + 40, 0);
        flag.lineTo(x + 20, 26);
        flag.closeSubpath();
        p.fillPath(flag, i % 2 ? QColor(250, 250, 250) : QColor(226, 70, 70));
    }
    p.setPen(QPen(QColor(180, 60, 50), 2));
    p.drawLine(QPointF(0, 1), QPointF(kW, 1));

    // Two festival balls split open in the top corners, clear of the child
    // who stands at the centre and of the captions below.
    kusudama(p, QPointF(74, 40));
    kusudama(p, QPointF(566, 40));

    // Blossoms and confetti, scattered but repeatable.
    const QColor confetti[] = {QColor(236, 90, 90), QColor(90, 160, 230), QColor(250, 200, 60),
                               QColor(100, 190, 120), QColor(240, 130, 190), QColor(170, 120, 220)};
    for (int i = 0; i < 90; ++i) {
        const QPointF at(scatterUnit(i, 21) * kW, 30 + scatterUnit(i, 22) * (kH - 30));
        const double turn = scatterUnit(i, 23) * 360;
        if (i % 3 == 0) {
            petal(p, at, 5 + scatterUnit(i, 24) * 3, turn, QColor(248, 170, 190));
        } else {
            p.save();
            p.translate(at);
            p.rotate(turn);
            p.fillRect(QRectF(-4, -2, 8, 4), confetti[i % 6]);
            p.restore();
        }
    }

    // A bright floor where the child stands.
    QLinearGradient floor(0, 420, 0, kH);
    floor.setColorAt(0, QColor(255, 236, 180, 0));
    floor.setColorAt(1, QColor(250, 214, 140, 200));
    p.fillRect(QRectF(0, 420, kW, kH - 420), floor);
    p.end();
    return image;
}

// A dark, rainy evening: indigo sky, low clouds, slanting rain over a wet
// yard. Dark everywhere, so white captions read on it.
QImage wrongBackground()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kH);
    sky.setColorAt(0.0, QColor(18, 20, 38));
    sky.setColorAt(0.7, QColor(34, 38, 62));
    sky.setColorAt(1.0, QColor(26, 28, 44));
    p.fillRect(image.rect(), sky);

    // Heavy clouds, just lighter than the sky.
    for (int i = 0; i < 14; ++i) {
        const QPointF at(scatterUnit(i, 31) * kW, 10 + scatterUnit(i, 32) * 70);
        const double r = 50 + scatterUnit(i, 33) * 50;
        QRadialGradient cloud(at, r);
        cloud.setColorAt(0, QColor(58, 62, 88, 150));
        cloud.setColorAt(1, QColor(58, 62, 88, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(cloud);
        p.drawEllipse(at, r * 1.6, r);
    }

    // The temple hall across the yard and a bare tree, as dark shapes.
    const QColor shape(16, 16, 28);
    QPainterPath hall;
    hall.addRect(QRectF(420, 292, 170, 80));
    QPainterPath roof;
    roof.moveTo(372, 286);
    roof.quadTo(400, 298, 430, 290);
    roof.quadTo(470, 266, 486, 236);
    roof.lineTo(524, 236);
    roof.quadTo(540, 266, 580, 290);
    roof.quadTo(610, 298, 638, 286);
    roof.quadTo(626, 302, 600, 304);
    roof.lineTo(410, 304);
    roof.quadTo(384, 302, 372, 286);
    roof.closeSubpath();
    p.fillPath(hall.united(roof), shape);
    // One window still lit, dimly.
    p.fillRect(QRectF(486, 318, 38, 30), QColor(74, 64, 48));
    p.fillRect(QRectF(504, 318, 2, 30), shape);
    p.fillRect(QRectF(486, 332, 38, 2), shape);

    std::function<void(QPointF, double, double, int)> branch = [&](QPointF from, double angle, double len, int depth) {
        const QPointF to = from + QPointF(std::cos(angle), -std::sin(angle)) * len;
        p.setPen(QPen(shape, 1.0 + depth * 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        if (depth == 0)
            return;
        const double spread = 0.35 + scatterUnit(depth, uint(len)) * 0.3;
        branch(to, angle + spread, len * 0.72, depth - 1);
        branch(to, angle - spread * 0.8, len * 0.68, depth - 1);
    };
    branch(QPointF(96, 372), std::numbers::pi / 2, 90, 5);
    branch(QPointF(96, 300), std::numbers::pi * 0.78, 46, 3);

    // Wet ground with faint puddle light.
    QLinearGradient ground(0, 370, 0, kH);
    ground.setColorAt(0, QColor(28, 30, 44));
    ground.setColorAt(1, QColor(40, 44, 62));
    p.fillRect(QRectF(0, 370, kW, kH - 370), ground);
    for (int i = 0; i < 8; ++i) {
        const QPointF at(40 + scatterUnit(i, 41) * 560, 390 + scatterUnit(i, 42) * 80);
        p.setPen(QPen(QColor(80, 88, 120, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 14 + scatterUnit(i, 43) * 10, 3 + scatterUnit(i, 44) * 2);
    }

    // Slanting rain.
    for (int i = 0; i < 260; ++i) {
        const QPointF at(scatterUnit(i, 51) * (kW + 80) - 40, scatterUnit(i, 52) * kH);
        const double len = 10 + scatterUnit(i, 53) * 16;
        p.setPen(QPen(QColor(120, 130, 170, 70 + int(scatterUnit(i, 54) * 50)), 1.1));
        p.drawLine(at, at + QPointF(-len * 0.3, len));
    }
    p.end();
    return image;
}

} // namespace anzan::picgen
