// The parameterised child: one drawer, ten looks (see cast.cpp).
//
// Layout of the 180 x 440 portrait: hair and face in the top 110 rows (the
// stage often shows only the top 180 to 210), body below, feet ending above
// row 430 so the sheet's black divider row stays clean after compression.

#include "figure.h"

#include "paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <deque>
#include <vector>

namespace anzan::picgen {

// Paints one child back to front, so each later layer covers the earlier ones: long hair and legs
// go down first, then clothes and head, then the arms, and braids last of all. Clothing goes
// through cloth(), which fills, patterns, shades and outlines a path, and paired parts are
// described once on the viewer's left and mirrored by bothSides(). paintCharacter() runs this
// inside a saved painter state. drawCharacter() does so on a transparent canvas and then inks the
// silhouette, which needs the finished alpha.
void Figure::draw()
{
    // The bundle is painted in two parts: this one before the body, and its knot from body(),
    // after the collar.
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
    // Arms follow the head, so a raised hand or a held prop lies over the hair and face.
    arms();
    if (c.hair == Hair::Braids)
        braids();
}

QPen Figure::detail(const QColor &base, double width) const
{
    // darker(150) divides the colour's brightness by 1.5, say 240 to 160, so fold lines keep the
    // hue of their cloth.
    return QPen(base.darker(150), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws f twice: as given on the viewer's left, and mirrored on the right.
void Figure::bothSides(const std::function<void(bool right)> &f)
{
    f(false);
    p.save();
    // Together with the scale this maps x to 2 * kCx - x, so kCx - 20 lands on kCx + 20. Gradients
    // are mirrored with the shapes.
    p.translate(2 * kCx, 0);
    p.scale(-1, 1);
    f(true);
    p.restore();
}

void Figure::pattern(const QPainterPath &area, Pattern kind, const QColor &base, const QColor &ink)
{
    // The box is widened by 20 so that motifs centred outside the edge still reach into the area.
    // The grids start at its corner, so a motif's position depends on the shape's bounding box.
    const QRectF r = area.boundingRect().adjusted(-20, -20, 20, 20);
    p.save();
    // Intersecting keeps a clip the caller may have set; the default operation would replace it.
    p.setClipPath(area, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    switch (kind) {
    case Pattern::Plain:
        break;
    case Pattern::Dots: {
        p.setBrush(ink);
        int row = 0;
        // Odd rows shift by 7, half the column step of 14, so their dots sit between those of the
        // row above.
        for (double y = r.top(); y < r.bottom(); y += 12, ++row)
            for (double x = r.left() + (row % 2) * 7; x < r.right(); x += 14) {
                p.drawEllipse(QPointF(x, y), 2.6, 2.6);
                p.setBrush(base.darker(130));
                p.drawEllipse(QPointF(x, y), 0.9, 0.9);
                // Back to the ink for the next dot, since the small centre changed the brush.
                p.setBrush(ink);
            }
        break;
    }
    case Pattern::Stripes: {
        for (double x = r.left(); x < r.right(); x += 11) {
            // One repeat of 11: a stripe over 0 to 3, a faint line over 5 to 6, then a gap up to
            // the next stripe.
            p.fillRect(QRectF(x, r.top(), 3.0, r.height()), ink);
            p.fillRect(QRectF(x + 5, r.top(), 1.0, r.height()), withAlpha(ink, 140));
        }
        break;
    }
    case Pattern::Checks: {
        const double s = 11;
        int row = 0;
        for (double y = r.top(); y < r.bottom(); y += s, ++row) {
            // The column count restarts in each row, so the parity of row + col flips from row to
            // row as well as along it.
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
            // Odd columns drop by half a feather, 11. Starting a whole height early keeps the top
            // covered: column 1 begins at r.top() - 22 + 11, still above the box.
            for (double y = r.top() - h + shift; y < r.bottom(); y += h) {
                QPolygonF feather;
                // A chevron band 11 high in a step of 22, its point 7 lower than its sides; the
                // other half of each step shows the base cloth.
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
        // Rows must run from top to bottom. They are only 5 apart while the discs have radius 10,
        // so each row covers the lower part of the one before and leaves overlapping scales. The
        // loop passes the bottom by one radius for discs that only reach up into the area.
        for (double y = r.top(); y < r.bottom() + rad; y += rad / 2, ++row)
            for (double x = r.left() + (row % 2) * rad; x < r.right() + rad; x += 2 * rad) {
                // The base-coloured disc wipes out the rings beneath it before its own are drawn,
                // with radii 9, 6 and 3.
                p.setBrush(base);
                // The ring pen is still set from the previous disc and would outline this one.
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
                // n runs on across rows, so each grid cell looks up its own offsets and the
                // scatter comes out the same on every run.
                const double jx = x + scatterUnit(n, 1) * 14;
                const double jy = y + scatterUnit(n, 2) * 12;
                // A factor of 72 degrees spans one full period of a five-petalled flower; turning
                // further would only repeat the same looks.
                blossom(QPointF(jx, jy), 5.5, scatterUnit(n, 3) * 72, ink);
            }
        break;
    }
    case Pattern::Crosses: {
        // This pattern is made of lines, so it replaces the NoPen set above.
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
    // Lifts the clip, which would otherwise cut off the outer half of the outline that cloth()
    // strokes next.
    p.restore();
}

void Figure::blossom(QPointF at, double size, double turn, const QColor &petal)
{
    p.save();
    p.translate(at);
    p.rotate(turn);
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(0, -size * 0.55), size * 0.42, size * 0.55);
        // The petal is always drawn pointing up and the canvas turns instead; five turns of 72
        // degrees complete the circle.
        p.rotate(72);
    }
    // A default-constructed QColor is invalid, so a child without an accent gets yellow centres.
    p.setBrush(c.accent.isValid() ? c.accent : QColor(240, 200, 60));
    p.drawEllipse(QPointF(0, 0), size * 0.22, size * 0.22);
    p.restore();
}

void Figure::cloth(const QPainterPath &shape, const QColor &base, Pattern kind, const QColor &ink)
{
    // Both the base light and the shade span the shape's own width, so a narrow sleeve runs
    // through the full range just as the torso does.
    const QRectF b = shape.boundingRect();
    p.fillPath(shape, sideLight(base, b.left(), b.right()));
    pattern(shape, kind, base, ink);
    // Soft shade towards the far side, over the pattern too.
    QLinearGradient shade(b.left(), 0, b.right(), 0);
    shade.setColorAt(0.0, QColor(255, 255, 255, 30));
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(30, 10, 40, 60));
    p.fillPath(shape, shade);
    // Stroked last, so the line covers the cut edges of pattern and shade.
    p.strokePath(shape, outline);
}

void Figure::legsAndFeet()
{
    // Everything on the foot is placed from this row; the sole ends at footY + 14, which is kFeetY
    // + 4.
    const double footY = kFeetY - 10;
    // Only the short kimono leaves the shins bare; the other garments reach down near the feet and
    // hide them.
    if (c.lower == Lower::ShortKimono) {
        const double knee = waist + 112;
        bothSides([&](bool) {
            QPainterPath leg;
            // The leg starts at waist + 102, while body() brings the hem to about waist + 118, so
            // its top is covered later. Its lower end, footY - 2, disappears under the sock.
            leg.addRoundedRect(QRectF(kCx - 26, knee - 10, 20, footY - knee + 8), 8, 8);
            const bool leggings = c.extras & Leggings;
            const QColor shin = leggings ? QColor(236, 232, 220) : c.skin;
            fillOutlined(p, leg, sideLight(shin, kCx - 26, kCx - 6), outline);
            if (leggings) {
                p.setPen(QPen(c.lowerColor.darker(130), 1.6));
                // Leggings get a slanting wrap line every 16 rows, stopping short of the sock.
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

QPainterPath Figure::torsoShape(double bottom, double hemHalfWidth) const
{
    // Traced from the left of the neck down that side, across the hem and up the other, with
    // mirrored x offsets. Below waist + 20 the sides run straight to the hem, so bottom has to lie
    // well below that row.
    QPainterPath t;
    t.moveTo(kCx - 12, shY - 6);
    t.cubicTo(kCx - 24, shY - 2, kCx - 36, shY + 2, kCx - 40, shY + 14);
    t.cubicTo(kCx - 38, shY + 60, kCx - 34, waist, kCx - 34, waist + 20);
    t.lineTo(kCx - hemHalfWidth, bottom - 4);
    // The hem sags: its corners are at bottom - 4, and with the control point at bottom + 4 the
    // middle of the curve comes out exactly at bottom.
    t.quadTo(kCx, bottom + 4, kCx + hemHalfWidth, bottom - 4);
    t.lineTo(kCx + 34, waist + 20);
    t.cubicTo(kCx + 34, waist, kCx + 38, shY + 60, kCx + 40, shY + 14);
    t.cubicTo(kCx + 36, shY + 2, kCx + 24, shY - 2, kCx + 12, shY - 6);
    t.closeSubpath();
    return t;
}

void Figure::body()
{
    // Under a hakama the kimono can stop at waist + 40, because the trousers cover it from waist +
    // 10 down.
    const double hem = c.lower == Lower::ShortKimono ? waist + 118
                     : c.lower == Lower::LongKimono  ? kFeetY - 12
                                                      : waist + 40;
    const double hemHalf = c.lower == Lower::LongKimono ? 46 : 40;
    const QPainterPath torso = torsoShape(hem, hemHalf);
    cloth(torso, c.kimono, c.pattern, c.patternColor);

    // The front panel's edge runs from the collar down across the body.
    p.setPen(detail(c.kimono, 1.6));
    // Drawn before the collar and the sash, so both cover the line where they cross it.
    p.drawLine(QPointF(kCx - 6, shY + 46), QPointF(kCx - 18, hem - 2));

    collar();
    if (c.extras & Bundle)
        bundleKnot();

    // hakama() paints its own narrower sash, so only the other garments call sash() here.
    if (c.lower == Lower::Hakama)
        hakama();
    else
        sash(c.lower == Lower::LongKimono ? 26.0 : 20.0);
}

void Figure::collar()
{
    // White under-collar in a V, then the kimono's own collar bands; the
    // wearer's left side lies on top.
    QPainterPath v;
    v.moveTo(kCx - 11, shY - 7);
    v.lineTo(kCx + 11, shY - 7);
    v.lineTo(kCx - 2, shY + 40);
    v.closeSubpath();
    p.fillPath(v, kUnderwear);

    // Turns a line into a closed strip, so that it can be both filled and edged with ink; a thick
    // pen alone gives no border. Flat caps end the strip exactly at a and b.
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
    // The bands starting on the viewer's right are the wearer's left. Moving these two calls above
    // the others would reverse the overlap.
    band(QPointF(kCx + 14, shY - 8), QPointF(kCx - 6, shY + 46), kUnderwear.darker(104), 5);
    band(QPointF(kCx + 20, shY - 6), QPointF(kCx - 4, shY + 54), c.collar, 6);
}

void Figure::sash(double height)
{
    QPainterPath obi;
    obi.addRect(QRectF(kCx - 38, waist, 76, height));
    // Trims the rectangle to the body's outline so that it does not jut out at the waist. The hem
    // half-width of 48 serves only this cut and exceeds the 46 and 40 that body() uses.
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

void Figure::hakama()
{
    // The sash goes first and is 14 high, while the trousers start at waist + 10: ten rows stay
    // visible and four are tucked under.
    sash(14);
    const double top = waist + 10;
    const double hem = kFeetY - 14;
    QPainterPath h;
    h.moveTo(kCx - 36, top);
    h.lineTo(kCx + 36, top);
    h.cubicTo(kCx + 42, top + 80, kCx + 50, hem - 60, kCx + 54, hem);
    // The hem is two arcs with a gap of 4 between them at the centre, where the legs part.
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
        // The clip confines the full-height stripes to the flared shape; the restore below frees
        // the pleats and outline from it.
        p.setClipPath(h);
        for (double x = b.left(); x < b.right(); x += 6)
            p.fillRect(QRectF(x, b.top(), 1.2, b.height()), c.lowerColor.darker(135));
        p.restore();
    }
    // Pleats fan out from the waist; the legs part towards the hem.
    p.setPen(detail(c.lowerColor, 1.8));
    // The same offset is scaled by 0.9 at the waist and 1.7 at the hem: 24 starts 21.6 from the
    // centre and ends 40.8 from it.
    for (double dx : {-24.0, -12.0, 12.0, 24.0})
        p.drawLine(QPointF(kCx + dx * 0.9, top + 4), QPointF(kCx + dx * 1.7, hem - 2));
    p.drawLine(QPointF(kCx, top + 120), QPointF(kCx, hem - 2));
    // A soft shadow under the sash.
    QLinearGradient shadow(0, top, 0, top + 20);
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    // Filling the whole shape is harmless, since below top + 20 the gradient stays fully
    // transparent.
    p.fillPath(h, shadow);
    p.strokePath(h, outline);

    // The front ties, crossing under a small knot.
    p.setPen(QPen(c.lowerColor.darker(125), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(kCx - 34, top + 5), QPointF(kCx + 34, top + 5));
    if (c.extras & HakamaBow) {
        // The bow sits left of centre, where the plain knot would be in the middle.
        bow(QPointF(kCx - 18, top + 6), c.lowerColor.lighter(115), 0.7);
    } else {
        QPainterPath knot;
        knot.addRoundedRect(QRectF(kCx - 8, top, 16, 10), 3, 3);
        fillOutlined(p, knot, c.lowerColor.darker(110), QPen(kInk, 1.2));
    }
}

void Figure::bow(QPointF at, const QColor &col, double scale)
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
    // Dividing by scale cancels the painter's scaling, so the ink line is 1.8 wide at any size: at
    // 0.7 the pen is 2.57, and 2.57 * 0.7 = 1.8. The scale must not be zero.
    QPen pen(kInk, 2.0 / scale * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Tails, then wings, then knot: each hides the ends of the parts before it.
    fillOutlined(p, tails, col.darker(115), pen);
    fillOutlined(p, wings, topLight(col, -14, 14), pen);
    QPainterPath knot;
    knot.addEllipse(QPointF(0, 0), 4.5, 5.5);
    fillOutlined(p, knot, col.darker(110), pen);
    p.restore();
}

void Figure::arms()
{
    switch (c.pose) {
    case Pose::ArmsDown:
        bothSides([&](bool) { sleeveDown(); });
        break;
    case Pose::Hold:
        bothSides([&](bool) { sleeveHolding(); });
        // The prop goes between sleeves and hands, so that the hands close over it.
        prop();
        bothSides([&](bool) { hand(QPointF(kCx - 20, shY + 92), 0); });
        break;
    case Pose::RaiseHand:
        // The raised arm is on the viewer's left only. The other arm is mirrored by hand here,
        // because bothSides() would draw the lowered sleeve on both sides.
        raisedArm();
        p.save();
        p.translate(2 * kCx, 0);
        p.scale(-1, 1);
        sleeveDown();
        p.restore();
        break;
    }
}

void Figure::hand(QPointF at, double turn)
{
    p.save();
    // The given point is the centre of the hand and the turn is in degrees; the shapes below are
    // relative to that centre.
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

QPainterPath Figure::sleeveShape(bool holding) const
{
    QPainterPath s;
    s.moveTo(kCx - 26, shY);
    s.cubicTo(kCx - 40, shY, kCx - 50, shY + 6, kCx - 53, shY + 20);
    s.lineTo(kCx - 58, shY + 112);
    s.quadTo(kCx - 59, shY + 130, kCx - 42, shY + 130);
    // Both poses share the shoulder and outer edge. When holding, the inner edge bends in to kCx -
    // 12 at shY + 96, next to where arms() puts the hand; otherwise it hangs almost straight.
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

void Figure::sleeveDown()
{
    // The hand comes before the sleeve: its centre is at shY + 132 and the sleeve ends near shY +
    // 130, so only the lower part shows.
    hand(QPointF(kCx - 26, shY + 132), 10);
    const QPainterPath s = sleeveShape(false);
    cloth(s, c.kimono, c.pattern, c.patternColor);
    p.setPen(detail(c.kimono, 1.5));
    p.drawLine(QPointF(kCx - 47, shY + 30), QPointF(kCx - 50, shY + 100));
}

void Figure::sleeveHolding()
{
    const QPainterPath s = sleeveShape(true);
    cloth(s, c.kimono, c.pattern, c.patternColor);
    p.setPen(detail(c.kimono, 1.5));
    p.drawLine(QPointF(kCx - 46, shY + 34), QPointF(kCx - 44, shY + 100));
    // The cuff, where the hand comes out.
    QPainterPath cuff;
    // The hand, drawn later by arms() at kCx - 20, shY + 92, partly covers this opening.
    cuff.addEllipse(QPointF(kCx - 14, shY + 90), 4, 8);
    fillOutlined(p, cuff, c.collar.darker(140), QPen(kInk, 1.2));
}

void Figure::raisedArm()
{
    // Forearm and open hand up beside the head, the sleeve fallen to the elbow.
    const QPointF elbow(kCx - 52, shY - 4);
    const QPointF wrist(kCx - 58, cy - 16);
    QPainterPath arm;
    arm.moveTo(elbow);
    arm.lineTo(wrist);
    // Stroking the elbow-to-wrist line gives a closed limb 12 wide with round ends, which can be
    // filled and outlined like any other shape.
    QPainterPathStroker st;
    st.setWidth(12);
    st.setCapStyle(Qt::RoundCap);
    const QPainterPath forearm = st.createStroke(arm);
    fillOutlined(p, forearm, sideLight(c.skin, kCx - 64, kCx - 46), outline);

    p.save();
    // The origin lies 10 above the wrist. The palm reaches 10 below it, so it meets the end of the
    // forearm.
    p.translate(wrist + QPointF(0, -10));
    p.rotate(-6);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(-9, -8, 18, 18), 7, 7);
    QPainterPath fingers;
    // Four fingers of 4.6 span the palm. The term in i - 1.5 lowers the outer two: their tops are
    // at -15.7 and those of the middle two at -17.9.
    for (int i = 0; i < 4; ++i)
        fingers.addRoundedRect(QRectF(-9 + i * 4.6, -19 + std::abs(i - 1.5) * 2.2, 4.6, 16), 2.3, 2.3);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(6, -4, 11, 5), 2.5, 2.5);
    // Merged into one path, so no outline runs where fingers, thumb and palm overlap; the thin
    // lines below separate the fingers instead.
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
    // Painted after the arm, so the sleeve hides the elbow end of the limb.
    cloth(s, c.kimono, c.pattern, c.patternColor);
    QPainterPath opening;
    opening.addEllipse(QPointF(kCx - 58, shY - 8), 10, 5);
    fillOutlined(p, opening, c.collar, QPen(kInk, 1.4));
}

void paintCharacter(QPainter &painter, const Character &who)
{
    // Puts back the caller's render hints along with any pen, brush or transform the drawing
    // changes.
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
    // Distance of each pixel from the ground, found by a breadth-first search: 0 is ground, -1 not
    // reached yet, and n means n steps inside the figure.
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
                // These enter the queue after all the zeros. That order matters: the search takes
                // pixels by rising distance, so the first value a pixel receives is its smallest.
                dist[size_t(y) * w + x] = 1;
                queue.push_back(y * w + x);
            }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % w, y = i / w;
        // All eight neighbours count as one step, so the rim is as thick at corners as along
        // straight edges.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                int &d = dist[size_t(ny) * w + nx];
                // Only unreached pixels are set, so none enters the queue twice and the loop ends.
                if (d < 0) {
                    d = dist[size_t(i)] + 1;
                    queue.push_back(ny * w + nx);
                }
            }
    }
    for (int y = 0; y < h; ++y) {
        // Writing rows as QRgb needs an image with 32 bits per pixel, as drawCharacter() creates.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = dist[size_t(y) * w + x];
            // Where a figure begins at x = 50 on a long straight edge, 50 and 51 become ink, 52 is
            // half ink, and 53 onwards keep their colour. rgb() yields full opacity, so
            // half-transparent edge pixels turn solid as well.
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
    // A new QImage holds undefined pixels. Clearing it also provides the zero alpha by which
    // inkRim() recognises ground.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCharacter(painter, who);
    // The painter has to finish before inkRim() reads and rewrites the pixels directly.
    painter.end();
    inkRim(image);
    return image;
}

} // namespace anzan::picgen
