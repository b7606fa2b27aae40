// The parameterised child: one drawer, ten looks (see cast.cpp).
//
// Layout of the 180 x 440 portrait: hair and face in the top 110 rows (the
// stage often shows only the top 180 to 210), body below, feet ending above
// row 430 so the sheet's black divider row stays clean after compression.

#include "characters.h"
#include "paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <deque>
#include <vector>
#include <functional>
#include <numbers>

namespace anzan::picgen {
namespace {

constexpr double kCx = 90.0;
constexpr double kFeetY = 426.0;
// The outline of every shape: nearly grey, so that compression, which keeps
// colour at half resolution, smears next to nothing onto the black ground.
const QColor kInk(56, 46, 50);
const QColor kEyeDark(44, 30, 46);    // dark, but never black: black is ground
const QColor kUnderwear(250, 248, 240);

class Figure {
public:
    Figure(QPainter &painter, const Character &who)
        : p(painter), c(who), cy(66.0 + who.shorter), shY(112.0 + who.shorter),
          waist(shY + 92.0)
    {
        outline = QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    void draw()
    {
        if (c.extras & Bundle)
            bundleBehind();
        longHairBehind();
        legsAndFeet();
        body();
        neck();
        hairBehindHead();
        ears();
        face();
        features();
        hairFront();
        extrasOnHead();
        arms();
        if (c.hair == Hair::Braids)
            braids();
    }

private:
    QPainter &p;
    const Character &c;
    const double cy;     // centre of the face
    const double shY;    // top of the shoulders
    const double waist;  // top of the sash
    QPen outline;

    QPen detail(const QColor &base, double width = 1.4) const
    {
        return QPen(base.darker(150), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    // Draws f twice: as given on the viewer's left, and mirrored on the right.
    void bothSides(const std::function<void(bool right)> &f)
    {
        f(false);
        p.save();
        p.translate(2 * kCx, 0);
        p.scale(-1, 1);
        f(true);
        p.restore();
    }

    // ---------------------------------------------------------------- fabric

    void pattern(const QPainterPath &area, Pattern kind, const QColor &base, const QColor &ink)
    {
        const QRectF r = area.boundingRect().adjusted(-20, -20, 20, 20);
        p.save();
        p.setClipPath(area, Qt::IntersectClip);
        p.setPen(Qt::NoPen);
        switch (kind) {
        case Pattern::Plain:
            break;
        case Pattern::Dots: {
            p.setBrush(ink);
            int row = 0;
            for (double y = r.top(); y < r.bottom(); y += 12, ++row)
                for (double x = r.left() + (row % 2) * 7; x < r.right(); x += 14) {
                    p.drawEllipse(QPointF(x, y), 2.6, 2.6);
                    p.setBrush(base.darker(130));
                    p.drawEllipse(QPointF(x, y), 0.9, 0.9);
                    p.setBrush(ink);
                }
            break;
        }
        case Pattern::Stripes: {
            for (double x = r.left(); x < r.right(); x += 11) {
                p.fillRect(QRectF(x, r.top(), 3.0, r.height()), ink);
                p.fillRect(QRectF(x + 5, r.top(), 1.0, r.height()), withAlpha(ink, 140));
            }
            break;
        }
        case Pattern::Checks: {
            const double s = 11;
            int row = 0;
            for (double y = r.top(); y < r.bottom(); y += s, ++row) {
                int col = 0;
                for (double x = r.left(); x < r.right(); x += s, ++col)
                    if ((row + col) % 2 == 0)
                        p.fillRect(QRectF(x, y, s, s), ink);
            }
            break;
        }
        case Pattern::ArrowFeathers: {
            const double w = 16, h = 22;
            int col = 0;
            for (double x = r.left(); x < r.right(); x += w, ++col) {
                const double shift = (col % 2) * h / 2;
                for (double y = r.top() - h + shift; y < r.bottom(); y += h) {
                    QPolygonF feather;
                    feather << QPointF(x, y) << QPointF(x + w / 2, y + 7) << QPointF(x + w, y)
                            << QPointF(x + w, y + h / 2) << QPointF(x + w / 2, y + h / 2 + 7)
                            << QPointF(x, y + h / 2);
                    p.setBrush(col % 2 ? ink : base.lighter(135));
                    p.drawPolygon(feather);
                }
            }
            break;
        }
        case Pattern::Waves: {
            const double rad = 10;
            int row = 0;
            for (double y = r.top(); y < r.bottom() + rad; y += rad / 2, ++row)
                for (double x = r.left() + (row % 2) * rad; x < r.right() + rad; x += 2 * rad) {
                    p.setBrush(base);
                    p.setPen(Qt::NoPen);
                    p.drawEllipse(QPointF(x, y), rad, rad);
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(ink, 1.3));
                    for (double k = rad - 1; k > 1; k -= 3)
                        p.drawEllipse(QPointF(x, y), k, k);
                }
            break;
        }
        case Pattern::Blossoms: {
            int n = 0;
            for (double y = r.top(); y < r.bottom(); y += 22)
                for (double x = r.left(); x < r.right(); x += 24, ++n) {
                    const double jx = x + scatterUnit(n, 1) * 14;
                    const double jy = y + scatterUnit(n, 2) * 12;
                    blossom(QPointF(jx, jy), 5.5, scatterUnit(n, 3) * 72, ink);
                }
            break;
        }
        case Pattern::Crosses: {
            p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::FlatCap));
            int row = 0;
            for (double y = r.top(); y < r.bottom(); y += 14, ++row)
                for (double x = r.left() + (row % 2) * 9; x < r.right(); x += 18) {
                    p.drawLine(QPointF(x - 4, y), QPointF(x + 4, y));
                    p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
                }
            break;
        }
        }
        p.restore();
    }

    void blossom(QPointF at, double size, double turn, const QColor &petal)
    {
        p.save();
        p.translate(at);
        p.rotate(turn);
        p.setPen(Qt::NoPen);
        p.setBrush(petal);
        for (int i = 0; i < 5; ++i) {
            p.drawEllipse(QPointF(0, -size * 0.55), size * 0.42, size * 0.55);
            p.rotate(72);
        }
        p.setBrush(c.accent.isValid() ? c.accent : QColor(240, 200, 60));
        p.drawEllipse(QPointF(0, 0), size * 0.22, size * 0.22);
        p.restore();
    }

    void cloth(const QPainterPath &shape, const QColor &base, Pattern kind, const QColor &ink)
    {
        const QRectF b = shape.boundingRect();
        p.fillPath(shape, sideLight(base, b.left(), b.right()));
        pattern(shape, kind, base, ink);
        // Soft shade towards the far side, over the pattern too.
        QLinearGradient shade(b.left(), 0, b.right(), 0);
        shade.setColorAt(0.0, QColor(255, 255, 255, 30));
        shade.setColorAt(0.5, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(30, 10, 40, 60));
        p.fillPath(shape, shade);
        p.strokePath(shape, outline);
    }

    // ---------------------------------------------------------------- bundle

    const QColor bundleCloth{44, 72, 140};

    void bundleBehind()
    {
        QPainterPath b;
        b.addEllipse(QPointF(kCx - 36, shY - 2), 34, 32);
        const QRectF r = b.boundingRect();
        p.fillPath(b, topLight(bundleCloth, r.top(), r.bottom()));
        // White arabesque swirls of a wrapping cloth.
        p.save();
        p.setClipPath(b);
        p.setPen(QPen(QColor(235, 240, 250), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 12; ++i) {
            const QPointF at(r.left() + 8 + (i % 4) * 17 + (i / 4 % 2) * 8, r.top() + 10 + (i / 4) * 19);
            p.drawArc(QRectF(at.x() - 6, at.y() - 6, 12, 12), 0, 270 * 16);
            p.drawArc(QRectF(at.x() - 2, at.y() - 2, 5, 5), 90 * 16, 270 * 16);
        }
        p.restore();
        p.strokePath(b, outline);
    }

    void bundleKnot()
    {
        // The cloth's corners tied across the chest, from the shoulder that
        // carries it down to the other side.
        QPainterPath strap;
        strap.moveTo(kCx - 38, shY + 2);
        strap.lineTo(kCx - 28, shY - 2);
        strap.lineTo(kCx + 34, shY + 62);
        strap.lineTo(kCx + 26, shY + 70);
        strap.closeSubpath();
        fillOutlined(p, strap, bundleCloth, outline);
        QPainterPath knot;
        knot.addEllipse(QPointF(kCx - 6, shY + 30), 9, 8);
        QPainterPath ears;
        ears.moveTo(kCx - 10, shY + 26);
        ears.lineTo(kCx - 24, shY + 20);
        ears.lineTo(kCx - 20, shY + 32);
        ears.closeSubpath();
        ears.moveTo(kCx - 2, shY + 34);
        ears.lineTo(kCx + 4, shY + 48);
        ears.lineTo(kCx + 8, shY + 36);
        ears.closeSubpath();
        fillOutlined(p, ears, bundleCloth.lighter(115), outline);
        fillOutlined(p, knot, bundleCloth.lighter(125), outline);
    }

    // ------------------------------------------------------------ hair behind

    void longHairBehind()
    {
        if (c.hair == Hair::Long) {
            QPainterPath hair;
            hair.moveTo(kCx - 40, cy - 10);
            hair.cubicTo(kCx - 50, cy + 40, kCx - 56, shY + 60, kCx - 52, shY + 120);
            hair.quadTo(kCx - 30, shY + 130, kCx, shY + 124);
            hair.quadTo(kCx + 30, shY + 130, kCx + 52, shY + 120);
            hair.cubicTo(kCx + 56, shY + 60, kCx + 50, cy + 40, kCx + 40, cy - 10);
            hair.closeSubpath();
            p.fillPath(hair, topLight(c.hairColor, cy, shY + 130));
            p.setPen(detail(c.hairColor));
            for (int i = -2; i <= 2; ++i)
                p.drawLine(QPointF(kCx + i * 18 + (i < 0 ? -6 : 6), shY + 20),
                           QPointF(kCx + i * 20 + (i < 0 ? -10 : 10), shY + 116));
            p.strokePath(hair, outline);
        }
        if (c.hair == Hair::Ponytail) {
            QPainterPath tail;
            tail.moveTo(kCx + 22, cy - 44);
            tail.cubicTo(kCx + 62, cy - 52, kCx + 70, cy - 6, kCx + 62, cy + 40);
            tail.cubicTo(kCx + 58, cy + 70, kCx + 66, cy + 92, kCx + 74, cy + 104);
            tail.cubicTo(kCx + 52, cy + 98, kCx + 40, cy + 70, kCx + 42, cy + 36);
            tail.cubicTo(kCx + 44, cy + 6, kCx + 40, cy - 22, kCx + 20, cy - 28);
            tail.closeSubpath();
            p.fillPath(tail, sideLight(c.hairColor, kCx + 30, kCx + 72));
            p.setPen(detail(c.hairColor));
            p.drawLine(QPointF(kCx + 52, cy - 20), QPointF(kCx + 54, cy + 60));
            p.drawLine(QPointF(kCx + 60, cy + 10), QPointF(kCx + 62, cy + 80));
            p.strokePath(tail, outline);
        }
    }

    // ---------------------------------------------------------------- body

    void legsAndFeet()
    {
        const double footY = kFeetY - 10;
        if (c.lower == Lower::ShortKimono) {
            const double knee = waist + 112;
            bothSides([&](bool) {
                QPainterPath leg;
                leg.addRoundedRect(QRectF(kCx - 26, knee - 10, 20, footY - knee + 8), 8, 8);
                const bool leggings = c.extras & Leggings;
                const QColor shin = leggings ? QColor(236, 232, 220) : c.skin;
                fillOutlined(p, leg, sideLight(shin, kCx - 26, kCx - 6), outline);
                if (leggings) {
                    p.setPen(QPen(c.lowerColor.darker(130), 1.6));
                    for (double y = knee + 14; y < footY - 6; y += 16)
                        p.drawLine(QPointF(kCx - 25, y), QPointF(kCx - 7, y + 3));
                }
            });
        }
        bothSides([&](bool) {
            // Straw sole, then the white sock with its split toe, then the strap.
            QPainterPath sole;
            sole.addRoundedRect(QRectF(kCx - 32, footY + 6, 28, 8), 4, 4);
            fillOutlined(p, sole, QColor(214, 180, 120), outline);
            QPainterPath sock;
            sock.moveTo(kCx - 29, footY + 8);
            sock.cubicTo(kCx - 31, footY - 4, kCx - 24, footY - 10, kCx - 16, footY - 8);
            sock.cubicTo(kCx - 9, footY - 6, kCx - 6, footY + 2, kCx - 7, footY + 8);
            sock.closeSubpath();
            fillOutlined(p, sock, topLight(kUnderwear, footY - 10, footY + 8), outline);
            p.setPen(QPen(c.accent.isValid() ? c.accent : QColor(200, 40, 50), 2.4, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(QPointF(kCx - 26, footY + 4), QPointF(kCx - 20, footY - 2));
            p.drawLine(QPointF(kCx - 20, footY - 2), QPointF(kCx - 12, footY + 4));
        });
    }

    QPainterPath torsoShape(double bottom, double hemHalfWidth) const
    {
        QPainterPath t;
        t.moveTo(kCx - 12, shY - 6);
        t.cubicTo(kCx - 24, shY - 2, kCx - 36, shY + 2, kCx - 40, shY + 14);
        t.cubicTo(kCx - 38, shY + 60, kCx - 34, waist, kCx - 34, waist + 20);
        t.lineTo(kCx - hemHalfWidth, bottom - 4);
        t.quadTo(kCx, bottom + 4, kCx + hemHalfWidth, bottom - 4);
        t.lineTo(kCx + 34, waist + 20);
        t.cubicTo(kCx + 34, waist, kCx + 38, shY + 60, kCx + 40, shY + 14);
        t.cubicTo(kCx + 36, shY + 2, kCx + 24, shY - 2, kCx + 12, shY - 6);
        t.closeSubpath();
        return t;
    }

    void body()
    {
        const double hem = c.lower == Lower::ShortKimono ? waist + 118
                         : c.lower == Lower::LongKimono  ? kFeetY - 12
                                                          : waist + 40;
        const double hemHalf = c.lower == Lower::LongKimono ? 46 : 40;
        const QPainterPath torso = torsoShape(hem, hemHalf);
        cloth(torso, c.kimono, c.pattern, c.patternColor);

        // The front panel's edge runs from the collar down across the body.
        p.setPen(detail(c.kimono, 1.6));
        p.drawLine(QPointF(kCx - 6, shY + 46), QPointF(kCx - 18, hem - 2));

        collar();
        if (c.extras & Bundle)
            bundleKnot();

        if (c.lower == Lower::Hakama)
            hakama();
        else
            sash(c.lower == Lower::LongKimono ? 26.0 : 20.0);
    }

    void collar()
    {
        // White under-collar in a V, then the kimono's own collar bands; the
        // wearer's left side lies on top.
        QPainterPath v;
        v.moveTo(kCx - 11, shY - 7);
        v.lineTo(kCx + 11, shY - 7);
        v.lineTo(kCx - 2, shY + 40);
        v.closeSubpath();
        p.fillPath(v, kUnderwear);

        auto band = [&](QPointF a, QPointF b, const QColor &col, double w) {
            QPainterPath line;
            line.moveTo(a);
            line.lineTo(b);
            QPainterPathStroker stroker;
            stroker.setWidth(w);
            stroker.setCapStyle(Qt::FlatCap);
            const QPainterPath shape = stroker.createStroke(line);
            p.fillPath(shape, col);
            p.strokePath(shape, QPen(kInk, 1.4));
        };
        band(QPointF(kCx - 14, shY - 8), QPointF(kCx + 2, shY + 38), kUnderwear.darker(104), 5);
        band(QPointF(kCx - 20, shY - 6), QPointF(kCx - 2, shY + 44), c.collar, 6);
        band(QPointF(kCx + 14, shY - 8), QPointF(kCx - 6, shY + 46), kUnderwear.darker(104), 5);
        band(QPointF(kCx + 20, shY - 6), QPointF(kCx - 4, shY + 54), c.collar, 6);
    }

    void sash(double height)
    {
        QPainterPath obi;
        obi.addRect(QRectF(kCx - 38, waist, 76, height));
        obi = obi.intersected(torsoShape(kFeetY, 48));
        p.fillPath(obi, topLight(c.sash, waist, waist + height));
        // Stripes woven into the sash, and a cord across it.
        p.setPen(QPen(c.sash.lighter(140), 1.2));
        p.drawLine(QPointF(kCx - 36, waist + 4), QPointF(kCx + 36, waist + 4));
        p.drawLine(QPointF(kCx - 36, waist + height - 4), QPointF(kCx + 36, waist + height - 4));
        p.setPen(QPen(c.accent.isValid() ? c.accent : c.sash.darker(150), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(kCx - 36, waist + height / 2), QPointF(kCx + 36, waist + height / 2));
        p.strokePath(obi, outline);
    }

    void hakama()
    {
        sash(14);
        const double top = waist + 10;
        const double hem = kFeetY - 14;
        QPainterPath h;
        h.moveTo(kCx - 36, top);
        h.lineTo(kCx + 36, top);
        h.cubicTo(kCx + 42, top + 80, kCx + 50, hem - 60, kCx + 54, hem);
        h.quadTo(kCx + 27, hem + 5, kCx + 2, hem - 2);
        h.lineTo(kCx - 2, hem - 2);
        h.quadTo(kCx - 27, hem + 5, kCx - 54, hem);
        h.cubicTo(kCx - 50, hem - 60, kCx - 42, top + 80, kCx - 36, top);
        h.closeSubpath();
        const QRectF b = h.boundingRect();
        p.fillPath(h, sideLight(c.lowerColor, b.left(), b.right()));
        if (c.extras & StripedHakama) {
            // Fine woven stripes of a boy's school hakama.
            p.save();
            p.setClipPath(h);
            for (double x = b.left(); x < b.right(); x += 6)
                p.fillRect(QRectF(x, b.top(), 1.2, b.height()), c.lowerColor.darker(135));
            p.restore();
        }
        // Pleats fan out from the waist; the legs part towards the hem.
        p.setPen(detail(c.lowerColor, 1.8));
        for (double dx : {-24.0, -12.0, 12.0, 24.0})
            p.drawLine(QPointF(kCx + dx * 0.9, top + 4), QPointF(kCx + dx * 1.7, hem - 2));
        p.drawLine(QPointF(kCx, top + 120), QPointF(kCx, hem - 2));
        // A soft shadow under the sash.
        QLinearGradient shadow(0, top, 0, top + 20);
        shadow.setColorAt(0, QColor(0, 0, 0, 70));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillPath(h, shadow);
        p.strokePath(h, outline);

        // The front ties, crossing under a small knot.
        p.setPen(QPen(c.lowerColor.darker(125), 4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(kCx - 34, top + 5), QPointF(kCx + 34, top + 5));
        if (c.extras & HakamaBow) {
            bow(QPointF(kCx - 18, top + 6), c.lowerColor.lighter(115), 0.7);
        } else {
            QPainterPath knot;
            knot.addRoundedRect(QRectF(kCx - 8, top, 16, 10), 3, 3);
            fillOutlined(p, knot, c.lowerColor.darker(110), QPen(kInk, 1.2));
        }
    }

    void bow(QPointF at, const QColor &col, double scale)
    {
        p.save();
        p.translate(at);
        p.scale(scale, scale);
        QPainterPath wings;
        wings.moveTo(0, 0);
        wings.cubicTo(-8, -14, -24, -12, -20, 0);
        wings.cubicTo(-24, 12, -8, 14, 0, 0);
        wings.cubicTo(8, 14, 24, 12, 20, 0);
        wings.cubicTo(24, -12, 8, -14, 0, 0);
        QPainterPath tails;
        tails.moveTo(-2, 2);
        tails.lineTo(-10, 22);
        tails.lineTo(-4, 20);
        tails.lineTo(0, 4);
        tails.lineTo(6, 22);
        tails.lineTo(11, 19);
        tails.lineTo(2, 2);
        tails.closeSubpath();
        QPen pen(kInk, 2.0 / scale * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        fillOutlined(p, tails, col.darker(115), pen);
        fillOutlined(p, wings, topLight(col, -14, 14), pen);
        QPainterPath knot;
        knot.addEllipse(QPointF(0, 0), 4.5, 5.5);
        fillOutlined(p, knot, col.darker(110), pen);
        p.restore();
    }

    // ---------------------------------------------------------------- arms

    void arms()
    {
        switch (c.pose) {
        case Pose::ArmsDown:
            bothSides([&](bool) { sleeveDown(); });
            break;
        case Pose::Hold:
            bothSides([&](bool) { sleeveHolding(); });
            prop();
            bothSides([&](bool) { hand(QPointF(kCx - 20, shY + 92), 0); });
            break;
        case Pose::RaiseHand:
            raisedArm();
            p.save();
            p.translate(2 * kCx, 0);
            p.scale(-1, 1);
            sleeveDown();
            p.restore();
            break;
        }
    }

    void hand(QPointF at, double turn)
    {
        p.save();
        p.translate(at);
        p.rotate(turn);
        QPainterPath h;
        h.addEllipse(QPointF(0, 0), 7.5, 6.5);
        fillOutlined(p, h, sideLight(c.skin, -8, 8), outline);
        p.setPen(QPen(c.skin.darker(140), 1.0));
        p.drawLine(QPointF(-2, -3), QPointF(-2, 2));
        p.drawLine(QPointF(2, -3), QPointF(2, 2));
        p.restore();
    }

    QPainterPath sleeveShape(bool holding) const
    {
        QPainterPath s;
        s.moveTo(kCx - 26, shY);
        s.cubicTo(kCx - 40, shY, kCx - 50, shY + 6, kCx - 53, shY + 20);
        s.lineTo(kCx - 58, shY + 112);
        s.quadTo(kCx - 59, shY + 130, kCx - 42, shY + 130);
        if (holding) {
            s.lineTo(kCx - 22, shY + 128);
            s.quadTo(kCx - 13, shY + 126, kCx - 13, shY + 112);
            s.lineTo(kCx - 12, shY + 96);
            s.lineTo(kCx - 18, shY + 78);
            s.quadTo(kCx - 28, shY + 64, kCx - 32, shY + 44);
        } else {
            s.lineTo(kCx - 26, shY + 128);
            s.quadTo(kCx - 19, shY + 126, kCx - 21, shY + 110);
            s.lineTo(kCx - 28, shY + 44);
        }
        s.closeSubpath();
        return s;
    }

    void sleeveDown()
    {
        hand(QPointF(kCx - 26, shY + 132), 10);
        const QPainterPath s = sleeveShape(false);
        cloth(s, c.kimono, c.pattern, c.patternColor);
        p.setPen(detail(c.kimono, 1.5));
        p.drawLine(QPointF(kCx - 47, shY + 30), QPointF(kCx - 50, shY + 100));
    }

    void sleeveHolding()
    {
        const QPainterPath s = sleeveShape(true);
        cloth(s, c.kimono, c.pattern, c.patternColor);
        p.setPen(detail(c.kimono, 1.5));
        p.drawLine(QPointF(kCx - 46, shY + 34), QPointF(kCx - 44, shY + 100));
        // The cuff, where the hand comes out.
        QPainterPath cuff;
        cuff.addEllipse(QPointF(kCx - 14, shY + 90), 4, 8);
        fillOutlined(p, cuff, c.collar.darker(140), QPen(kInk, 1.2));
    }

    void raisedArm()
    {
        // Forearm and open hand up beside the head, the sleeve fallen to the elbow.
        const QPointF elbow(kCx - 52, shY - 4);
        const QPointF wrist(kCx - 58, cy - 16);
        QPainterPath arm;
        arm.moveTo(elbow);
        arm.lineTo(wrist);
        QPainterPathStroker st;
        st.setWidth(12);
        st.setCapStyle(Qt::RoundCap);
        const QPainterPath forearm = st.createStroke(arm);
        fillOutlined(p, forearm, sideLight(c.skin, kCx - 64, kCx - 46), outline);

        p.save();
        p.translate(wrist + QPointF(0, -10));
        p.rotate(-6);
        QPainterPath palm;
        palm.addRoundedRect(QRectF(-9, -8, 18, 18), 7, 7);
        QPainterPath fingers;
        for (int i = 0; i < 4; ++i)
            fingers.addRoundedRect(QRectF(-9 + i * 4.6, -19 + std::abs(i - 1.5) * 2.2, 4.6, 16), 2.3, 2.3);
        QPainterPath thumb;
        thumb.addRoundedRect(QRectF(6, -4, 11, 5), 2.5, 2.5);
        QPainterPath whole = palm.united(fingers).united(thumb);
        fillOutlined(p, whole, sideLight(c.skin, -10, 14), outline);
        p.setPen(QPen(c.skin.darker(135), 1.0));
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(-9 + i * 4.6, -12), QPointF(-9 + i * 4.6, -4));
        p.restore();

        QPainterPath s;
        s.moveTo(kCx - 26, shY);
        s.cubicTo(kCx - 36, shY - 6, kCx - 46, shY - 12, kCx - 58, shY - 14);
        s.lineTo(kCx - 68, shY - 2);
        s.cubicTo(kCx - 72, shY + 20, kCx - 72, shY + 44, kCx - 66, shY + 60);
        s.quadTo(kCx - 56, shY + 70, kCx - 44, shY + 58);
        s.cubicTo(kCx - 36, shY + 44, kCx - 32, shY + 36, kCx - 30, shY + 40);
        s.closeSubpath();
        cloth(s, c.kimono, c.pattern, c.patternColor);
        QPainterPath opening;
        opening.addEllipse(QPointF(kCx - 58, shY - 8), 10, 5);
        fillOutlined(p, opening, c.collar, QPen(kInk, 1.4));
    }

    // ---------------------------------------------------------------- props

    void prop()
    {
        const QPointF at(kCx, shY + 84);
        switch (c.prop) {
        case Prop::None:
            break;
        case Prop::Abacus:
            abacus(at);
            break;
        case Prop::Book:
            book(at);
            break;
        case Prop::Ball:
            ball(at + QPointF(0, -6));
            break;
        case Prop::Fan:
            fan(at + QPointF(0, 4));
            break;
        case Prop::Scroll:
            scroll(at + QPointF(0, 4));
            break;
        case Prop::Brush:
            paper(at);
            break;
        }
    }

    void abacus(QPointF at)
    {
        const QRectF frame(at.x() - 40, at.y() - 6, 80, 30);
        QPainterPath f;
        f.addRoundedRect(frame, 3, 3);
        fillOutlined(p, f, topLight(QColor(150, 92, 48), frame.top(), frame.bottom()), outline);
        const QRectF inside = frame.adjusted(4, 4, -4, -4);
        p.fillRect(inside, QColor(235, 215, 170));
        p.setPen(QPen(QColor(120, 80, 50), 1.0));
        for (int i = 0; i < 9; ++i) {
            const double x = inside.left() + 4 + i * (inside.width() - 8) / 8.0;
            p.drawLine(QPointF(x, inside.top()), QPointF(x, inside.bottom()));
        }
        const double beam = inside.top() + 7;
        p.fillRect(QRectF(inside.left(), beam - 1, inside.width(), 2.5), QColor(110, 70, 40));
        p.setPen(QPen(kInk, 0.8));
        for (int i = 0; i < 9; ++i) {
            const double x = inside.left() + 4 + i * (inside.width() - 8) / 8.0;
            const int lower = (i * 7 + 3) % 5;
            auto bead = [&](double y) {
                QPolygonF d;
                d << QPointF(x - 4, y) << QPointF(x, y - 2.6) << QPointF(x + 4, y) << QPointF(x, y + 2.6);
                p.setBrush(QColor(90, 50, 30));
                p.drawPolygon(d);
            };
            bead(i % 3 == 0 ? beam - 3 : inside.top() + 2.5);
            for (int k = 0; k < 4; ++k)
                bead(k < lower ? beam + 4 + k * 4.3 : inside.bottom() - 2.5 - (3 - k) * 4.3);
        }
    }

    void book(QPointF at)
    {
        p.save();
        p.translate(at + QPointF(0, -4));
        p.rotate(-8);
        QPainterPath pages;
        pages.addRect(QRectF(-22, -28, 46, 60));
        fillOutlined(p, pages, QColor(245, 238, 220), outline);
        QPainterPath cover;
        cover.addRect(QRectF(-24, -30, 46, 60));
        fillOutlined(p, cover, topLight(QColor(60, 90, 150), -30, 30), outline);
        p.fillRect(QRectF(8, -24, 9, 34), QColor(248, 244, 230));
        p.setPen(QPen(QColor(60, 50, 50), 1.2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(10.5, -19 + i * 8), QPointF(15, -19 + i * 8));
        p.setPen(QPen(QColor(230, 220, 200), 1.6));
        for (int i = 0; i < 4; ++i)
            p.drawPoint(QPointF(-19, -24 + i * 16));
        p.restore();
    }

    void ball(QPointF at)
    {
        QPainterPath b;
        b.addEllipse(at, 22, 22);
        QRadialGradient g(at + QPointF(-7, -8), 28);
        g.setColorAt(0, QColor(250, 245, 235));
        g.setColorAt(1, QColor(215, 200, 180));
        p.fillPath(b, g);
        p.save();
        p.setClipPath(b);
        const QColor threads[] = {c.accent, QColor(60, 120, 200), QColor(240, 180, 40)};
        for (int i = 0; i < 6; ++i) {
            p.setPen(QPen(threads[i % 3], 3));
            const double a = i * std::numbers::pi / 6;
            p.drawLine(at + QPointF(std::cos(a) * 24, std::sin(a) * 24),
                       at - QPointF(std::cos(a) * 24, std::sin(a) * 24));
        }
        p.setPen(QPen(QColor(60, 120, 200), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 11, 11);
        p.restore();
        p.strokePath(b, outline);
    }

    void fan(QPointF at)
    {
        const QPointF pivot = at + QPointF(0, 20);
        QPainterPath leaf;
        leaf.moveTo(pivot);
        leaf.arcTo(QRectF(pivot.x() - 44, pivot.y() - 44, 88, 88), 20, 140);
        leaf.closeSubpath();
        QPainterPath inner;
        inner.addEllipse(pivot, 14, 14);
        const QPainterPath paperPart = leaf.subtracted(inner);
        QRadialGradient g(pivot, 44);
        g.setColorAt(0.3, c.accent.lighter(120));
        g.setColorAt(1.0, c.accent.darker(110));
        p.fillPath(paperPart, g);
        p.save();
        p.setClipPath(paperPart);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 215, 90));
        p.drawEllipse(pivot + QPointF(0, -28), 9, 9);
        p.restore();
        p.setPen(QPen(QColor(120, 70, 40), 1.6));
        for (int i = 0; i <= 7; ++i) {
            const double a = (20 + i * 20) * std::numbers::pi / 180;
            p.drawLine(pivot, pivot + QPointF(std::cos(a) * 44, -std::sin(a) * 44));
        }
        p.strokePath(leaf, outline);
    }

    void scroll(QPointF at)
    {
        QPainterPath roll;
        roll.addRoundedRect(QRectF(at.x() - 38, at.y() - 8, 76, 16), 6, 6);
        fillOutlined(p, roll, topLight(QColor(240, 230, 200), at.y() - 8, at.y() + 8), outline);
        p.fillRect(QRectF(at.x() - 14, at.y() - 8, 9, 16), c.accent);
        bothSides([&](bool) {
            QPainterPath knob;
            knob.addRoundedRect(QRectF(at.x() - 46, at.y() - 5, 9, 10), 3, 3);
            fillOutlined(p, knob, QColor(150, 90, 50), outline);
        });
    }

    void paper(QPointF at)
    {
        // A practice sheet with a fresh brush circle, and the brush itself.
        p.save();
        p.translate(at + QPointF(-2, -8));
        p.rotate(5);
        QPainterPath sheet;
        sheet.addRect(QRectF(-26, -32, 52, 64));
        fillOutlined(p, sheet, QColor(250, 248, 240), outline);
        QPen inkStroke(QColor(40, 36, 44), 5, Qt::SolidLine, Qt::RoundCap);
        p.setPen(inkStroke);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-16, -20, 32, 32), 70 * 16, 300 * 16);
        p.fillRect(QRectF(12, 18, 8, 8), QColor(200, 40, 40));
        p.restore();
        p.save();
        p.translate(at + QPointF(30, -6));
        p.rotate(28);
        QPainterPath handle;
        handle.addRoundedRect(QRectF(-3, -34, 6, 40), 2, 2);
        fillOutlined(p, handle, QColor(170, 120, 60), QPen(kInk, 1.6));
        QPainterPath tip;
        tip.moveTo(-3.5, 6);
        tip.quadTo(-4, 14, 0, 20);
        tip.quadTo(4, 14, 3.5, 6);
        tip.closeSubpath();
        fillOutlined(p, tip, QColor(60, 50, 56), QPen(kInk, 1.4));
        p.restore();
    }

    // ---------------------------------------------------------------- head

    void neck()
    {
        QPainterPath n;
        n.moveTo(kCx - 9, cy + 24);
        n.lineTo(kCx + 9, cy + 24);
        n.lineTo(kCx + 10, shY + 6);
        n.lineTo(kCx - 10, shY + 6);
        n.closeSubpath();
        p.fillPath(n, c.skin.darker(106));
        // The chin's shadow, curved like the chin above it.
        p.save();
        p.setClipPath(n);
        p.setPen(Qt::NoPen);
        p.setBrush(c.skin.darker(130));
        p.drawEllipse(QPointF(kCx, cy + 36), 16, 8);
        p.restore();
        p.strokePath(n, outline);
    }

    QPainterPath faceShape() const
    {
        QPainterPath f;
        f.moveTo(kCx, cy - 38);
        f.cubicTo(kCx + 22, cy - 38, kCx + 36, cy - 22, kCx + 36, cy);
        f.cubicTo(kCx + 36, cy + 22, kCx + 24, cy + 38, kCx, cy + 38);
        f.cubicTo(kCx - 24, cy + 38, kCx - 36, cy + 22, kCx - 36, cy);
        f.cubicTo(kCx - 36, cy - 22, kCx - 22, cy - 38, kCx, cy - 38);
        f.closeSubpath();
        return f;
    }

    void ears()
    {
        bothSides([&](bool) {
            QPainterPath e;
            e.addEllipse(QPointF(kCx - 35, cy + 8), 6, 9);
            fillOutlined(p, e, c.skin.darker(104), outline);
            p.setPen(QPen(c.skin.darker(135), 1.2));
            p.drawArc(QRectF(kCx - 38, cy + 3, 6, 10), 90 * 16, 180 * 16);
        });
    }

    void face()
    {
        const QPainterPath f = faceShape();
        QRadialGradient g(QPointF(kCx - 10, cy - 8), 54);
        g.setColorAt(0, c.skin.lighter(108));
        g.setColorAt(0.7, c.skin);
        g.setColorAt(1, c.skin.darker(112));
        p.fillPath(f, g);
        if (c.hair == Hair::FrontTuft || c.hair == Hair::SideTufts) {
            // A freshly shaved crown: skin with a cool blue-grey shadow.
            QPainterPath crown;
            crown.moveTo(kCx - 40, cy - 2);
            crown.cubicTo(kCx - 30, cy - 16, kCx + 30, cy - 16, kCx + 40, cy - 2);
            crown.lineTo(kCx + 40, cy - 50);
            crown.lineTo(kCx - 40, cy - 50);
            crown.closeSubpath();
            crown = crown.intersected(f);
            QLinearGradient sg(0, cy - 40, 0, cy - 8);
            sg.setColorAt(0, mix(c.skin, QColor(110, 130, 150), 0.45));
            sg.setColorAt(1, mix(c.skin, QColor(130, 150, 170), 0.2));
            p.fillPath(crown, sg);
            p.setPen(QPen(QColor(255, 255, 255, 110), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(QRectF(kCx - 26, cy - 34, 30, 24), 100 * 16, 50 * 16);
        }
        p.strokePath(f, outline);
        // Rosy cheeks.
        bothSides([&](bool) {
            QRadialGradient blush(QPointF(kCx - 22, cy + 20), 9);
            blush.setColorAt(0, QColor(245, 120, 120, 150));
            blush.setColorAt(1, QColor(245, 120, 120, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(blush);
            p.drawEllipse(QPointF(kCx - 22, cy + 20), 10, 7);
        });
        if (c.extras & Freckles) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.skin.darker(140));
            bothSides([&](bool) {
                for (int i = 0; i < 3; ++i)
                    p.drawEllipse(QPointF(kCx - 26 + i * 4, cy + 16 + (i % 2) * 3), 1.0, 1.0);
            });
        }
    }

    void eyeOpen(QPointF at, double w, double h, bool sparkle)
    {
        QPainterPath e;
        e.addEllipse(at, w, h);
        if (sparkle) {
            QLinearGradient g(0, at.y() - h, 0, at.y() + h);
            g.setColorAt(0, kEyeDark);
            g.setColorAt(1, c.hairColor.lighter(170));
            p.fillPath(e, g);
        } else {
            p.fillPath(e, kEyeDark);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(at + QPointF(-w * 0.35, -h * 0.4), w * 0.38, h * 0.3);
        p.drawEllipse(at + QPointF(w * 0.4, h * 0.45), w * 0.18, h * 0.14);
        if (sparkle) {
            p.setPen(QPen(kEyeDark, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(at.x() - w - 1.5, at.y() - h - 1, 2 * w + 3, 2 * h), 20 * 16, 140 * 16);
            // A lash flicking out at the outer corner.
            const double out = at.x() < kCx ? -1 : 1;
            p.drawLine(at + QPointF(out * w, -h * 0.45), at + QPointF(out * (w + 4), -h * 0.75));
        }
    }

    void eyeClosed(QPointF at, bool downwards)
    {
        p.setPen(QPen(kEyeDark, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(at + QPointF(-8, downwards ? -2 : 3));
        arc.quadTo(at + QPointF(0, downwards ? 8 : -9), at + QPointF(8, downwards ? -2 : 3));
        p.drawPath(arc);
    }

    void features()
    {
        const QPointF le(kCx - 15, cy + 8), re(kCx + 15, cy + 8);
        switch (c.eyes) {
        case Eyes::Round:
            eyeOpen(le, 5, 7, false);
            eyeOpen(re, 5, 7, false);
            break;
        case Eyes::Sparkly:
            eyeOpen(le, 6.5, 8.5, true);
            eyeOpen(re, 6.5, 8.5, true);
            break;
        case Eyes::Happy:
            eyeClosed(le, false);
            eyeClosed(re, false);
            break;
        case Eyes::Wink:
            eyeOpen(le, 5.5, 7.5, false);
            eyeClosed(re, false);
            break;
        case Eyes::Gentle: {
            eyeOpen(le, 6, 6.5, true);
            eyeOpen(re, 6, 6.5, true);
            // Heavy, calm lids.
            bothSides([&](bool) {
                QPainterPath lid;
                lid.moveTo(kCx - 23, cy + 7);
                lid.quadTo(kCx - 15, cy + 2, kCx - 7, cy + 7);
                lid.lineTo(kCx - 7, cy - 2);
                lid.lineTo(kCx - 23, cy - 2);
                lid.closeSubpath();
                p.fillPath(lid, c.skin);
                p.setPen(QPen(kEyeDark, 2.4, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                QPainterPath lash;
                lash.moveTo(kCx - 25, cy + 8);
                lash.quadTo(kCx - 15, cy + 1, kCx - 7, cy + 7);
                p.drawPath(lash);
            });
            break;
        }
        }
        // Brows.
        const bool bold = c.hair == Hair::Spiky || c.hair == Hair::Topknot || c.hair == Hair::SideTufts;
        p.setPen(QPen(c.hair == Hair::FrontTuft ? c.skin.darker(160) : c.hairColor, bold ? 3.0 : 2.0,
                      Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        bothSides([&](bool) {
            QPainterPath brow;
            const double lift = c.hair == Hair::Spiky ? 3 : 0;
            brow.moveTo(kCx - 22, cy - 3 + lift);
            brow.quadTo(kCx - 15, cy - 9, kCx - 8, cy - 5 - lift);
            p.drawPath(brow);
        });
        // Nose.
        p.setPen(QPen(c.skin.darker(140), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 1, cy + 18), QPointF(kCx + 1.5, cy + 19));
        mouth(QPointF(kCx, cy + 27));
    }

    void mouth(QPointF at)
    {
        const QColor inside(170, 50, 60);
        const QPen line(kInk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (c.mouth) {
        case Mouth::Open: {
            QPainterPath m;
            m.moveTo(at + QPointF(-7, -2));
            m.quadTo(at + QPointF(0, 0), at + QPointF(7, -2));
            m.quadTo(at + QPointF(6, 9), at + QPointF(0, 9));
            m.quadTo(at + QPointF(-6, 9), at + QPointF(-7, -2));
            m.closeSubpath();
            p.fillPath(m, inside);
            QPainterPath tongue;
            tongue.addEllipse(at + QPointF(0, 7), 4, 2.6);
            p.fillPath(tongue.intersected(m), QColor(240, 130, 130));
            p.strokePath(m, line);
            break;
        }
        case Mouth::Grin: {
            QPainterPath m;
            m.moveTo(at + QPointF(-10, -3));
            m.quadTo(at + QPointF(0, 0), at + QPointF(10, -3));
            m.quadTo(at + QPointF(8, 9), at + QPointF(0, 9));
            m.quadTo(at + QPointF(-8, 9), at + QPointF(-10, -3));
            m.closeSubpath();
            p.fillPath(m, inside);
            QPainterPath teeth;
            teeth.addRect(QRectF(at.x() - 10, at.y() - 4, 20, 6));
            p.fillPath(teeth.intersected(m), QColor(252, 250, 245));
            p.strokePath(m, line);
            break;
        }
        case Mouth::Smile: {
            p.setPen(line);
            p.setBrush(Qt::NoBrush);
            QPainterPath m;
            m.moveTo(at + QPointF(-7, -1));
            m.quadTo(at + QPointF(0, 6), at + QPointF(7, -1));
            p.drawPath(m);
            break;
        }
        case Mouth::Cat: {
            p.setPen(line);
            p.setBrush(Qt::NoBrush);
            QPainterPath m;
            m.moveTo(at + QPointF(-8, -2));
            m.quadTo(at + QPointF(-4, 5), at + QPointF(0, -1));
            m.quadTo(at + QPointF(4, 5), at + QPointF(8, -2));
            p.drawPath(m);
            break;
        }
        case Mouth::Oh: {
            QPainterPath m;
            m.addEllipse(at + QPointF(0, 2), 3.6, 4.4);
            p.fillPath(m, inside);
            p.strokePath(m, line);
            break;
        }
        }
    }

    // ---------------------------------------------------------------- hair

    QLinearGradient hairShade(double top, double bottom) const
    {
        QLinearGradient g(0, top, 0, bottom);
        g.setColorAt(0, c.hairColor.lighter(150));
        g.setColorAt(0.35, c.hairColor);
        g.setColorAt(1, c.hairColor.darker(120));
        return g;
    }

    void hairPiece(const QPainterPath &shape)
    {
        const QRectF b = shape.boundingRect();
        p.fillPath(shape, hairShade(b.top(), b.bottom()));
        p.strokePath(shape, outline);
    }

    // A shine band across the crown, clipped to the hair.
    void shine(const QPainterPath &hair, double y)
    {
        p.save();
        p.setClipPath(hair);
        p.setPen(QPen(withAlpha(c.hairColor.lighter(230), 120), 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(kCx - 30, y, 60, 30), 40 * 16, 100 * 16);
        p.restore();
    }

    // The crown of the head and a fringe whose lower edge runs through tips.
    QPainterPath fringe(const QPolygonF &edgeRightToLeft, double temple, double width = 39) const
    {
        QPainterPath h;
        h.moveTo(kCx - width, cy + temple);
        h.cubicTo(kCx - width - 3, cy - 30, kCx - 28, cy - 46, kCx, cy - 46);
        h.cubicTo(kCx + 28, cy - 46, kCx + width + 3, cy - 30, kCx + width, cy + temple);
        for (const QPointF &pt : edgeRightToLeft)
            h.lineTo(kCx + pt.x(), cy + pt.y());
        h.closeSubpath();
        return h;
    }

    void hairBehindHead()
    {
        QPainterPath cap;
        switch (c.hair) {
        case Hair::FrontTuft:
        case Hair::SideTufts:
            return;
        case Hair::Bob:
            cap.moveTo(kCx - 44, cy + 32);
            cap.cubicTo(kCx - 50, cy - 20, kCx - 34, cy - 48, kCx, cy - 48);
            cap.cubicTo(kCx + 34, cy - 48, kCx + 50, cy - 20, kCx + 44, cy + 32);
            cap.closeSubpath();
            break;
        case Hair::TwinBuns:
            bothSides([&](bool) {
                QPainterPath bun;
                bun.addEllipse(QPointF(kCx - 30, cy - 38), 16, 15);
                hairPiece(bun);
                p.setPen(detail(c.hairColor));
                p.drawArc(QRectF(kCx - 40, cy - 48, 20, 20), 200 * 16, 120 * 16);
                p.drawArc(QRectF(kCx - 38, cy - 44, 14, 14), 30 * 16, 120 * 16);
            });
            cap.addEllipse(QPointF(kCx, cy - 6), 40, 42);
            break;
        case Hair::Spiky: {
            cap.moveTo(kCx - 40, cy + 6);
            const QPointF tips[] = {{-46, -16}, {-40, -26}, {-48, -38}, {-30, -42}, {-30, -58},
                                    {-14, -48}, {-4, -64},  {8, -49},   {22, -60},  {26, -44},
                                    {42, -48},  {38, -32},  {50, -24},  {40, -12},  {42, 6}};
            for (const QPointF &t : tips)
                cap.lineTo(kCx + t.x(), cy + t.y());
            cap.closeSubpath();
            break;
        }
        default:
            cap.addEllipse(QPointF(kCx, cy - 6), 40, 42);
            break;
        }
        hairPiece(cap);
    }

    void hairFront()
    {
        switch (c.hair) {
        case Hair::Topknot: {
            // The tied tuft standing on the crown.
            QPainterPath tuft;
            tuft.moveTo(kCx - 5, cy - 44);
            tuft.cubicTo(kCx - 16, cy - 52, kCx - 14, cy - 62, kCx - 10, cy - 64);
            tuft.lineTo(kCx - 4, cy - 56);
            tuft.lineTo(kCx + 1, cy - 66);
            tuft.lineTo(kCx + 5, cy - 56);
            tuft.lineTo(kCx + 12, cy - 63);
            tuft.cubicTo(kCx + 15, cy - 56, kCx + 14, cy - 50, kCx + 5, cy - 44);
            tuft.closeSubpath();
            hairPiece(tuft);
            const QPolygonF edge{{36, 0},   {30, -10}, {24, -6}, {18, -18}, {10, -10}, {2, -20},
                                 {-6, -11}, {-14, -20}, {-22, -8}, {-28, -16}, {-34, -2}};
            const QPainterPath h = fringe(edge, 6);
            hairPiece(h);
            shine(h, cy - 40);
            QPainterPath cord;
            cord.addRoundedRect(QRectF(kCx - 7, cy - 50, 14, 7), 2, 2);
            fillOutlined(p, cord, topLight(c.accent, cy - 50, cy - 43), QPen(kInk, 1.4));
            p.setPen(QPen(Qt::white, 1.2));
            p.drawLine(QPointF(kCx - 5, cy - 46.5), QPointF(kCx + 5, cy - 46.5));
            break;
        }
        case Hair::Bob: {
            QPainterPath h;
            h.moveTo(kCx - 45, cy + 32);
            h.cubicTo(kCx - 50, cy - 20, kCx - 34, cy - 49, kCx, cy - 49);
            h.cubicTo(kCx + 34, cy - 49, kCx + 50, cy - 20, kCx + 45, cy + 32);
            h.lineTo(kCx + 30, cy + 32);
            h.cubicTo(kCx + 30, cy + 10, kCx + 30, cy - 4, kCx + 28, cy - 10);
            for (double x = 28; x > -28; x -= 8)
                h.quadTo(kCx + x - 4, cy - 6, kCx + x - 8, cy - 11);
            h.cubicTo(kCx - 30, cy - 4, kCx - 30, cy + 10, kCx - 30, cy + 32);
            h.closeSubpath();
            hairPiece(h);
            shine(h, cy - 42);
            p.setPen(detail(c.hairColor));
            p.drawLine(QPointF(kCx - 38, cy - 4), QPointF(kCx - 38, cy + 28));
            p.drawLine(QPointF(kCx + 38, cy - 4), QPointF(kCx + 38, cy + 28));
            // A little clip on one side.
            QPainterPath clip;
            clip.addRoundedRect(QRectF(kCx + 16, cy - 26, 14, 5), 2, 2);
            p.save();
            p.translate(kCx + 23, cy - 23);
            p.rotate(-30);
            p.translate(-(kCx + 23), -(cy - 23));
            fillOutlined(p, clip, c.accent, QPen(kInk, 1.2));
            p.restore();
            break;
        }
        case Hair::Ponytail: {
            const QPolygonF edge{{37, 6}, {34, -6}, {26, -4}, {18, -12}, {8, -14}, {-4, -18},
                                 {-14, -16}, {-24, -10}, {-30, -4}, {-37, 4}};
            const QPainterPath h = fringe(edge, 8);
            hairPiece(h);
            shine(h, cy - 40);
            p.setPen(detail(c.hairColor));
            p.drawLine(QPointF(kCx + 10, cy - 40), QPointF(kCx - 4, cy - 18));
            p.drawLine(QPointF(kCx + 24, cy - 36), QPointF(kCx + 18, cy - 12));
            bow(QPointF(kCx + 34, cy - 40), c.accent, 0.9);
            break;
        }
        case Hair::TwinBuns: {
            const QPolygonF edge{{37, 8}, {30, -4}, {22, -12}, {10, -16}, {2, -22}, {0, -14},
                                 {-2, -22}, {-10, -16}, {-22, -12}, {-30, -4}, {-37, 8}};
            const QPainterPath h = fringe(edge, 10);
            hairPiece(h);
            shine(h, cy - 42);
            // Hairpins with a dangling flower.
            bothSides([&](bool right) {
                p.setPen(QPen(QColor(200, 160, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(kCx - 44, cy - 48), QPointF(kCx - 18, cy - 30));
                blossom(QPointF(kCx - 44, cy - 48), 7, right ? 18 : 0, c.accent.lighter(130));
            });
            break;
        }
        case Hair::FrontTuft: {
            QPainterPath tuft;
            tuft.moveTo(kCx - 10, cy - 40);
            tuft.cubicTo(kCx - 14, cy - 30, kCx - 8, cy - 22, kCx - 2, cy - 18);
            tuft.lineTo(kCx + 1, cy - 24);
            tuft.lineTo(kCx + 6, cy - 20);
            tuft.cubicTo(kCx + 10, cy - 26, kCx + 12, cy - 34, kCx + 10, cy - 40);
            tuft.cubicTo(kCx + 6, cy - 46, kCx - 6, cy - 46, kCx - 10, cy - 40);
            tuft.closeSubpath();
            hairPiece(tuft);
            break;
        }
        case Hair::SideTufts: {
            bothSides([&](bool) {
                QPainterPath tuft;
                tuft.addEllipse(QPointF(kCx - 33, cy - 18), 11, 13);
                hairPiece(tuft);
                p.setPen(detail(c.hairColor));
                p.drawArc(QRectF(kCx - 40, cy - 26, 12, 14), 200 * 16, 120 * 16);
            });
            QPainterPath front;
            front.addEllipse(QPointF(kCx, cy - 37), 8, 6);
            hairPiece(front);
            break;
        }
        case Hair::Long: {
            QPainterPath h;
            h.moveTo(kCx - 44, cy + 34);
            h.cubicTo(kCx - 46, cy - 24, kCx - 32, cy - 48, kCx, cy - 48);
            h.cubicTo(kCx + 32, cy - 48, kCx + 46, cy - 24, kCx + 44, cy + 34);
            h.lineTo(kCx + 28, cy + 34);
            h.lineTo(kCx + 28, cy - 6);
            h.lineTo(kCx - 28, cy - 6);
            h.lineTo(kCx - 28, cy + 34);
            h.closeSubpath();
            hairPiece(h);
            shine(h, cy - 42);
            p.setPen(detail(c.hairColor));
            for (double x : {-18.0, -6.0, 8.0, 20.0})
                p.drawLine(QPointF(kCx + x * 0.7, cy - 30), QPointF(kCx + x, cy - 8));
            blossom(QPointF(kCx - 30, cy - 24), 9, 10, c.accent);
            blossom(QPointF(kCx - 20, cy - 32), 6, 40, c.accent.lighter(125));
            break;
        }
        case Hair::Spiky: {
            const QPolygonF edge{{38, 4}, {32, -8}, {26, 0}, {20, -14}, {12, -4}, {6, -16},
                                 {-2, -4}, {-8, -16}, {-16, -4}, {-22, -14}, {-30, -2}, {-38, 4}};
            const QPainterPath h = fringe(edge, 6, 40);
            hairPiece(h);
            break;
        }
        case Hair::SidePart: {
            const QPolygonF edge{{37, 2}, {32, -6}, {20, -10}, {6, -12}, {-6, -14}, {-14, -24},
                                 {-22, -12}, {-30, -6}, {-37, 2}};
            const QPainterPath h = fringe(edge, 4);
            hairPiece(h);
            shine(h, cy - 40);
            p.setPen(detail(c.hairColor));
            p.drawLine(QPointF(kCx - 14, cy - 44), QPointF(kCx - 14, cy - 26));
            p.drawLine(QPointF(kCx - 4, cy - 38), QPointF(kCx + 22, cy - 14));
            break;
        }
        case Hair::Braids: {
            const QPolygonF edge{{37, 8}, {30, -6}, {20, -12}, {8, -16}, {0, -24}, {-8, -16},
                                 {-20, -12}, {-30, -6}, {-37, 8}};
            const QPainterPath h = fringe(edge, 10);
            hairPiece(h);
            shine(h, cy - 42);
            break;
        }
        }
    }

    void braids()
    {
        bothSides([&](bool) {
            double y = cy + 24;
            for (int i = 0; i < 8; ++i, y += 10) {
                QPainterPath knot;
                const double x = kCx - 40 + (i % 2 ? 1.5 : -1.5) + i * 0.6;
                knot.addEllipse(QPointF(x, y), 8 - i * 0.3, 7);
                hairPiece(knot);
            }
            QPainterPath tassel;
            tassel.moveTo(kCx - 40, y - 6);
            tassel.lineTo(kCx - 46, y + 12);
            tassel.quadTo(kCx - 36, y + 16, kCx - 30, y + 10);
            tassel.closeSubpath();
            hairPiece(tassel);
            bow(QPointF(kCx - 36, y - 4), c.accent, 0.55);
        });
    }

    void extrasOnHead()
    {
        if (c.extras & Headband) {
            QPainterPath band;
            band.moveTo(kCx - 40, cy - 16);
            band.quadTo(kCx, cy - 32, kCx + 40, cy - 16);
            band.lineTo(kCx + 40, cy - 6);
            band.quadTo(kCx, cy - 22, kCx - 40, cy - 6);
            band.closeSubpath();
            fillOutlined(p, band, topLight(QColor(250, 248, 242), cy - 30, cy - 6), outline);
            QPainterPath dot;
            dot.addEllipse(QPointF(kCx, cy - 19), 5, 4.5);
            p.fillPath(dot, c.accent);
            // The knot and its two tails flying out.
            QPainterPath tails;
            tails.moveTo(kCx + 38, cy - 14);
            tails.cubicTo(kCx + 52, cy - 26, kCx + 60, cy - 28, kCx + 72, cy - 36);
            tails.lineTo(kCx + 70, cy - 26);
            tails.cubicTo(kCx + 60, cy - 20, kCx + 52, cy - 14, kCx + 40, cy - 8);
            tails.moveTo(kCx + 38, cy - 10);
            tails.cubicTo(kCx + 52, cy - 10, kCx + 62, cy - 4, kCx + 70, cy + 4);
            tails.lineTo(kCx + 62, cy + 8);
            tails.cubicTo(kCx + 54, cy + 0, kCx + 48, cy - 4, kCx + 38, cy - 4);
            fillOutlined(p, tails, QColor(245, 243, 236), outline);
            QPainterPath knot;
            knot.addEllipse(QPointF(kCx + 40, cy - 11), 5, 6);
            fillOutlined(p, knot, QColor(236, 232, 222), outline);
        }
        if (c.extras & Glasses) {
            p.setBrush(QColor(220, 235, 255, 60));
            p.setPen(QPen(QColor(70, 50, 40), 2.0));
            p.drawEllipse(QPointF(kCx - 15, cy + 8), 11, 10);
            p.drawEllipse(QPointF(kCx + 15, cy + 8), 11, 10);
            p.drawArc(QRectF(kCx - 5, cy + 2, 10, 8), 20 * 16, 140 * 16);
            p.drawLine(QPointF(kCx - 26, cy + 6), QPointF(kCx - 35, cy + 3));
            p.drawLine(QPointF(kCx + 26, cy + 6), QPointF(kCx + 35, cy + 3));
            p.setPen(QPen(QColor(255, 255, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(kCx - 21, cy + 4), QPointF(kCx - 17, cy + 1));
            p.drawLine(QPointF(kCx + 9, cy + 4), QPointF(kCx + 13, cy + 1));
        }
        if (c.extras & Plaster) {
            p.save();
            p.translate(kCx + 22, cy + 16);
            p.rotate(-25);
            QPainterPath strip;
            strip.addRoundedRect(QRectF(-8, -3.5, 16, 7), 3, 3);
            fillOutlined(p, strip, QColor(240, 205, 160), QPen(QColor(150, 100, 70), 1.0));
            p.setPen(QPen(QColor(200, 160, 120), 1.0));
            p.drawLine(QPointF(-2, -3), QPointF(-2, 3));
            p.drawLine(QPointF(2, -3), QPointF(2, 3));
            p.restore();
        }
    }
};

} // namespace

void paintCharacter(QPainter &painter, const Character &who)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Figure(painter, who).draw();
    painter.restore();
}

// Rims the silhouette (alpha of at least half) with ink, two pixels solid and
// a third half-way, so that no bright colour lies next to the black ground.
static void inkRim(QImage &image)
{
    const int w = image.width(), h = image.height();
    std::vector<int> dist(size_t(w) * h, 0);
    std::deque<int> queue;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) < 128) {
                dist[size_t(y) * w + x] = 0;
                queue.push_back(y * w + x);
            } else {
                dist[size_t(y) * w + x] = -1;
            }
    // Anything beyond the canvas counts as ground too.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (dist[size_t(y) * w + x] < 0 && (x == 0 || y == 0 || x == w - 1 || y == h - 1)) {
                dist[size_t(y) * w + x] = 1;
                queue.push_back(y * w + x);
            }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                int &d = dist[size_t(ny) * w + nx];
                if (d < 0) {
                    d = dist[size_t(i)] + 1;
                    queue.push_back(ny * w + nx);
                }
            }
    }
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = dist[size_t(y) * w + x];
            if (d == 1 || d == 2)
                line[x] = kInk.rgb();
            else if (d == 3)
                line[x] = mix(QColor::fromRgb(line[x]), kInk, 0.5).rgb();
        }
    }
}

QImage drawCharacter(const Character &who)
{
    QImage image(180, 440, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCharacter(painter, who);
    painter.end();
    inkRim(image);
    return image;
}

} // namespace anzan::picgen
