// Neck, face, expressions, the ten hair styles and what sits on the head.

#include "figure.h"

#include "paint.h"

namespace anzan::picgen {

// Paints the head of the portrait in opaque layers: neck, ears, face, expression, hair and
// accessories. The methods share the painter p, the read-only character c and the face centre
// (kCx, cy), so a child with a larger shorter value has the whole head moved down. Later shapes
// cover earlier ones, so the hair masses of longHairBehind and hairBehindHead belong before the
// face, and features, hairFront and extrasOnHead after it. Hair goes through hairPiece, which
// shades and outlines a shape, and paired parts are given in left-hand coordinates to bothSides.
// Pen and brush stay as last set, so a step that needs them sets its own.
void Figure::longHairBehind()
{
    // The mass widens from 40 either side of the centre at the temples to 52 at the ends, which
    // hang to shY + 120. It is one solid shape, so the body has to be painted over it, not under
    // it.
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
        // The sign test pushes the strands away from the middle, with i = 0 counted as right: they
        // start at -42, -24, 6, 24 and 42 from the centre and end at -50, -30, 10, 30 and 50.
        for (int i = -2; i <= 2; ++i)
            p.drawLine(QPointF(kCx + i * 18 + (i < 0 ? -6 : 6), shY + 20),
                       QPointF(kCx + i * 20 + (i < 0 ? -10 : 10), shY + 116));
        // Stroked after the strands so that the outline lies on top of them.
        p.strokePath(hair, outline);
    }
    // The tail leaves the head at the upper right. Its root, between cy - 44 and cy - 28, is an
    // edge that the hair and the bow from hairFront are placed to cover.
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

// The top edge lies at cy + 24, 14 above the chin at cy + 38, so a face painted afterwards hides
// it and no gap can open. The lower edge reaches 6 below the shoulder line for the same reason.
void Figure::neck()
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
    // The shadow ellipse is 32 wide and the neck only about 20, so without the clip it would spill
    // out on both sides. The restore also drops the clip before the outline is stroked, which
    // would otherwise lose its outer half.
    p.setClipPath(n);
    p.setPen(Qt::NoPen);
    p.setBrush(c.skin.darker(130));
    p.drawEllipse(QPointF(kCx, cy + 36), 16, 8);
    p.restore();
    p.strokePath(n, outline);
}

// An oval 72 wide and 76 high around (kCx, cy), built from four curves. face uses it for the fill,
// the outline and the limit of the shaved crown, so the three agree.
QPainterPath Figure::faceShape() const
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

// The ear spans 29 to 41 from the centre line while the face is 36 wide there, so once the face
// covers the inner part about 5 units stick out.
void Figure::ears()
{
    bothSides([&](bool) {
        QPainterPath e;
        e.addEllipse(QPointF(kCx - 35, cy + 8), 6, 9);
        fillOutlined(p, e, c.skin.darker(104), outline);
        p.setPen(QPen(c.skin.darker(135), 1.2));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 and sweeping 180 gives the left half of the ellipse, the inner fold of
        // the ear.
        p.drawArc(QRectF(kCx - 38, cy + 3, 6, 10), 90 * 16, 180 * 16);
    });
}

// Layers run from skin to crown, outline, cheeks and freckles. The light centre of the gradient
// sits up and left of the middle, which makes the right and lower edges darker.
void Figure::face()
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
        // The lower edge is the hairline: it starts at cy - 2 on the sides and arches to cy - 12.5
        // in the middle. The other corners lie outside the head on purpose.
        crown.moveTo(kCx - 40, cy - 2);
        crown.cubicTo(kCx - 30, cy - 16, kCx + 30, cy - 16, kCx + 40, cy - 2);
        crown.lineTo(kCx + 40, cy - 50);
        crown.lineTo(kCx - 40, cy - 50);
        crown.closeSubpath();
        // Cutting the rough shape with the face gives it the exact curve of the skull, so the tint
        // cannot leak past the outline.
        crown = crown.intersected(f);
        QLinearGradient sg(0, cy - 40, 0, cy - 8);
        sg.setColorAt(0, mix(c.skin, QColor(110, 130, 150), 0.45));
        sg.setColorAt(1, mix(c.skin, QColor(130, 150, 170), 0.2));
        p.fillPath(crown, sg);
        p.setPen(QPen(QColor(255, 255, 255, 110), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(kCx - 26, cy - 34, 30, 24), 100 * 16, 50 * 16);
    }
    // The outline waits until the crown is filled, since that fill reaches the face's edge and
    // would cover the inner half of the line.
    p.strokePath(f, outline);
    // Rosy cheeks.
    bothSides([&](bool) {
        // Both stops have the same red and differ only in alpha, so the cheek fades into whatever
        // skin tone lies beneath.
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
        // The three dots zigzag: x is -26, -22 and -18 from the centre, and y is cy + 16, cy + 19
        // and cy + 16.
        bothSides([&](bool) {
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(kCx - 26 + i * 4, cy + 16 + (i % 2) * 3), 1.0, 1.0);
        });
    }
}

// w and h are radii, not full sizes: 5 and 7 give an eye 10 wide and 14 high. With sparkle the
// iris runs from dark to a light tint of the hair colour and gains an upper lash line.
void Figure::eyeOpen(QPointF at, double w, double h, bool sparkle)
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
    // Both highlights scale with the eye and are not mirrored, so the light comes from the upper
    // left in the left and the right eye alike.
    p.drawEllipse(at + QPointF(-w * 0.35, -h * 0.4), w * 0.38, h * 0.3);
    p.drawEllipse(at + QPointF(w * 0.4, h * 0.45), w * 0.18, h * 0.14);
    if (sparkle) {
        p.setPen(QPen(kEyeDark, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at.x() - w - 1.5, at.y() - h - 1, 2 * w + 3, 2 * h), 20 * 16, 140 * 16);
        // A lash flicking out at the outer corner.
        const double out = at.x() < kCx ? -1 : 1;
        // The outer side is found by comparing the eye's position with kCx, so the method needs
        // real portrait coordinates. Called with left-hand coordinates inside bothSides, it would
        // take both eyes for the left one.
        p.drawLine(at + QPointF(out * w, -h * 0.45), at + QPointF(out * (w + 4), -h * 0.75));
    }
}

// The curve's middle lies halfway between its ends and the control point. Upwards that is (3 - 9)
// / 2 = -3, a smiling arch; downwards (-2 + 8) / 2 = 3, a lowered lid.
void Figure::eyeClosed(QPointF at, bool downwards)
{
    p.setPen(QPen(kEyeDark, 2.6, Qt::SolidLine, Qt::RoundCap));
    // drawPath also fills with the current brush, even for an open curve, so a brush left over
    // from an open eye would turn the line into a solid crescent.
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(at + QPointF(-8, downwards ? -2 : 3));
    arc.quadTo(at + QPointF(0, downwards ? 8 : -9), at + QPointF(8, downwards ? -2 : 3));
    p.drawPath(arc);
}

// Draws eyes, brows, nose and mouth at fixed offsets from the face centre. The eye centres, 15
// either side and 8 below, are repeated as numbers in the lids here and in the glasses of
// extrasOnHead, so they have to move together.
void Figure::features()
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
            // A skin-coloured patch over the finished eye. The eye's top is at cy + 1.5 and the
            // patch ends at cy + 4.5 in the middle, so the upper 3 units vanish along with the
            // lash arc that eyeOpen drew.
            QPainterPath lid;
            lid.moveTo(kCx - 23, cy + 7);
            lid.quadTo(kCx - 15, cy + 2, kCx - 7, cy + 7);
            lid.lineTo(kCx - 7, cy - 2);
            lid.lineTo(kCx - 23, cy - 2);
            lid.closeSubpath();
            p.fillPath(lid, c.skin);
            p.setPen(QPen(kEyeDark, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // A new lash line follows the lower edge of the patch and runs 2 units further out,
            // hiding the seam between lid and eye.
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
    // With the front tuft the brows take a dark skin tone instead of the hair colour.
    p.setPen(QPen(c.hair == Hair::FrontTuft ? c.skin.darker(160) : c.hairColor, bold ? 3.0 : 2.0,
                  Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    bothSides([&](bool) {
        QPainterPath brow;
        // Spiky hair tilts the brow: the outer end drops from cy - 3 to cy and the inner end rises
        // from cy - 5 to cy - 8.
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

// Shapes are offsets from at, the middle of the mouth. The deepest ones reach 9 below it, which
// from features is cy + 36, just 2 above the chin, so there is no room for a larger mouth without
// moving it.
void Figure::mouth(QPointF at)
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
        // The tongue reaches 9.6 below at and the mouth only 9, so it is cut to the mouth before
        // filling. The line is stroked last to cover the cut edges.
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
        // A plain rectangle becomes a row of teeth by intersection with the mouth: the curved
        // upper lip trims its top, and its straight lower edge stays visible at 2 below at.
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
        // Two sagging curves share the point just above the centre, which makes the small peak
        // between them.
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

// top and bottom are heights in the portrait. Only y differs between the two gradient points, so
// the shade is the same across the whole width.
QLinearGradient Figure::hairShade(double top, double bottom) const
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, c.hairColor.lighter(150));
    g.setColorAt(0.35, c.hairColor);
    g.setColorAt(1, c.hairColor.darker(120));
    return g;
}

// The gradient is fitted to the bounds of each shape, so a small bun or braid knot runs through
// the full range from light to dark just as a whole head of hair does. Fill and outline are passed
// in directly, so the current pen and brush do not matter.
void Figure::hairPiece(const QPainterPath &shape)
{
    const QRectF b = shape.boundingRect();
    p.fillPath(shape, hairShade(b.top(), b.bottom()));
    p.strokePath(shape, outline);
}

// A shine band across the crown, clipped to the hair.
void Figure::shine(const QPainterPath &hair, double y)
{
    // The clip has to be undone before returning, or all later painting would be confined to the
    // hair.
    p.save();
    p.setClipPath(hair);
    p.setPen(QPen(withAlpha(c.hairColor.lighter(230), 120), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // y is the top of the ellipse, not the middle of the band. The arc runs from 40 to 140
    // degrees, the upper part only.
    p.drawArc(QRectF(kCx - 30, y, 60, 30), 40 * 16, 100 * 16);
    p.restore();
}

// The crown of the head and a fringe whose lower edge runs through tips.
QPainterPath Figure::fringe(const QPolygonF &edgeRightToLeft, double temple, double width) const
{
    QPainterPath h;
    // temple is how far below cy the hair ends at the sides, and width is half the width there.
    // The outline climbs from the left temple over the top at cy - 46 and comes down at the right
    // one.
    h.moveTo(kCx - width, cy + temple);
    h.cubicTo(kCx - width - 3, cy - 30, kCx - 28, cy - 46, kCx, cy - 46);
    h.cubicTo(kCx + 28, cy - 46, kCx + width + 3, cy - 30, kCx + width, cy + temple);
    // The edge points are offsets from the face centre and must run from right to left, because
    // the outline has just arrived at the right temple. In the opposite order the lines would
    // cross the forehead and tangle the shape.
    for (const QPointF &pt : edgeRightToLeft)
        h.lineTo(kCx + pt.x(), cy + pt.y());
    h.closeSubpath();
    return h;
}

// A solid cap that would cover the face if painted after it. Painted first, it leaves a rim of
// hair around the head and closes any gap behind the fringe.
void Figure::hairBehindHead()
{
    QPainterPath cap;
    switch (c.hair) {
    case Hair::FrontTuft:
    // The shaved styles leave before hairPiece is reached, so no cap shows around the bare crown.
    case Hair::SideTufts:
        return;
    case Hair::Bob:
        cap.moveTo(kCx - 44, cy + 32);
        cap.cubicTo(kCx - 50, cy - 20, kCx - 34, cy - 48, kCx, cy - 48);
        cap.cubicTo(kCx + 34, cy - 48, kCx + 50, cy - 20, kCx + 44, cy + 32);
        cap.closeSubpath();
        break;
    case Hair::TwinBuns:
        // The buns are painted at once and the cap only at the end of the method, so the cap
        // overlaps their inner sides and they seem to grow from behind the head.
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
        // Offsets from the face centre, left to right, with outer tips and inner notches taking
        // turns: the tip at (-4, -64) stands between notches at -48 and -49.
        const QPointF tips[] = {{-46, -16}, {-40, -26}, {-48, -38}, {-30, -42}, {-30, -58},
                                {-14, -48}, {-4, -64},  {8, -49},   {22, -60},  {26, -44},
                                {42, -48},  {38, -32},  {50, -24},  {40, -12},  {42, 6}};
        for (const QPointF &t : tips)
            cap.lineTo(kCx + t.x(), cy + t.y());
        cap.closeSubpath();
        break;
    }
    // Styles that need no special silhouette share this oval, 4 wider than the face on each side.
    // A style added later also lands here, whereas hairFront would paint nothing for it until it
    // gets a case.
    default:
        cap.addEllipse(QPointF(kCx, cy - 6), 40, 42);
        break;
    }
    hairPiece(cap);
}

// Paints what lies over the forehead, so it has to follow face and features. Most styles build a
// fringe, hand it to hairPiece and then add shine and strands on top, since hairPiece would cover
// them.
void Figure::hairFront()
{
    switch (c.hair) {
    case Hair::Topknot: {
        // The tied tuft standing on the crown.
        QPainterPath tuft;
        // The tuft's base at cy - 44 lies below the top of the fringe at cy - 46, so the fringe
        // painted next hides it, and the cord then covers the join.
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
        // The outer curve is 1 unit larger than the cap of hairBehindHead, so it covers that cap's
        // outline instead of showing a double line.
        h.moveTo(kCx - 45, cy + 32);
        h.cubicTo(kCx - 50, cy - 20, kCx - 34, cy - 49, kCx, cy - 49);
        h.cubicTo(kCx + 34, cy - 49, kCx + 50, cy - 20, kCx + 45, cy + 32);
        h.lineTo(kCx + 30, cy + 32);
        h.cubicTo(kCx + 30, cy + 10, kCx + 30, cy - 4, kCx + 28, cy - 10);
        // Seven scallops, each 8 wide: x starts at 28, the last pass has x = -20 and ends at -28,
        // where the left inner edge takes over.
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
        // Moving the origin to the clip, turning and moving back rotates it about its own middle.
        // Turning alone would swing it around the corner of the portrait.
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
        // Placed over the root of the tail that longHairBehind draws, so the two must be moved
        // together.
        bow(QPointF(kCx + 34, cy - 40), c.accent, 0.9);
        break;
    }
    case Hair::TwinBuns: {
        // The points mirror each other around the centre: a thin strand hangs to cy - 14 between
        // two notches at cy - 22.
        const QPolygonF edge{{37, 8}, {30, -4}, {22, -12}, {10, -16}, {2, -22}, {0, -14},
                             {-2, -22}, {-10, -16}, {-22, -12}, {-30, -4}, {-37, 8}};
        const QPainterPath h = fringe(edge, 10);
        hairPiece(h);
        shine(h, cy - 42);
        // Hairpins with a dangling flower.
        bothSides([&](bool right) {
            p.setPen(QPen(QColor(200, 160, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(kCx - 44, cy - 48), QPointF(kCx - 18, cy - 30));
            // The flower sits on the outer end of the pin. Only its turn depends on the side, so
            // the pair does not look stamped.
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
        // A small third tuft at the top of the forehead, on the centre line and therefore outside
        // bothSides.
        front.addEllipse(QPointF(kCx, cy - 37), 8, 6);
        hairPiece(front);
        break;
    }
    case Hair::Long: {
        QPainterPath h;
        h.moveTo(kCx - 44, cy + 34);
        h.cubicTo(kCx - 46, cy - 24, kCx - 32, cy - 48, kCx, cy - 48);
        h.cubicTo(kCx + 32, cy - 48, kCx + 46, cy - 24, kCx + 44, cy + 34);
        // The inner edge makes a straight fringe at cy - 6 and two side locks, leaving a window 56
        // wide for the face.
        h.lineTo(kCx + 28, cy + 34);
        h.lineTo(kCx + 28, cy - 6);
        h.lineTo(kCx - 28, cy - 6);
        h.lineTo(kCx - 28, cy + 34);
        h.closeSubpath();
        hairPiece(h);
        shine(h, cy - 42);
        p.setPen(detail(c.hairColor));
        // Strands start at 0.7 of their final offset, so they fan out: the last goes from 14 to
        // 20. They stop 2 above the fringe's edge.
        for (double x : {-18.0, -6.0, 8.0, 20.0})
            p.drawLine(QPointF(kCx + x * 0.7, cy - 30), QPointF(kCx + x, cy - 8));
        blossom(QPointF(kCx - 30, cy - 24), 9, 10, c.accent);
        blossom(QPointF(kCx - 20, cy - 32), 6, 40, c.accent.lighter(125));
        break;
    }
    case Hair::Spiky: {
        const QPolygonF edge{{38, 4}, {32, -8}, {26, 0}, {20, -14}, {12, -4}, {6, -16},
                             {-2, -4}, {-8, -16}, {-16, -4}, {-22, -14}, {-30, -2}, {-38, 4}};
        // Half width 40 instead of the default 39, for a slightly fuller outline.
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
        // The parting runs down to the notch at (-14, -24) in the edge above; shifting one means
        // shifting the other.
        p.drawLine(QPointF(kCx - 14, cy - 44), QPointF(kCx - 14, cy - 26));
        p.drawLine(QPointF(kCx - 4, cy - 38), QPointF(kCx + 22, cy - 14));
        break;
    }
    // Only the fringe is painted here; the plaits come from braids.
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

// Does not look at the hair style itself, so the caller has to decide whether there are braids to
// draw.
void Figure::braids()
{
    bothSides([&](bool) {
        // Declared inside the callback so that each side starts again at cy + 24.
        double y = cy + 24;
        for (int i = 0; i < 8; ++i, y += 10) {
            QPainterPath knot;
            // Knots sway 1.5 to either side, drift inwards by 0.6 each and get narrower: the first
            // sits at kCx - 41.5 with radius 8, the last at kCx - 34.3 with 5.9. They are 14 high
            // but 10 apart, so each overlaps the one above.
            const double x = kCx - 40 + (i % 2 ? 1.5 : -1.5) + i * 0.6;
            knot.addEllipse(QPointF(x, y), 8 - i * 0.3, 7);
            hairPiece(knot);
        }
        QPainterPath tassel;
        // After eight steps y is cy + 104, one step past the last knot. Starting 6 higher tucks
        // the tassel under it without a gap, and the bow then hides the join.
        tassel.moveTo(kCx - 40, y - 6);
        tassel.lineTo(kCx - 46, y + 12);
        tassel.quadTo(kCx - 36, y + 16, kCx - 30, y + 10);
        tassel.closeSubpath();
        hairPiece(tassel);
        bow(QPointF(kCx - 36, y - 4), c.accent, 0.55);
    });
}

// The extras are separate bits, so a character can wear several at once. They are painted band,
// glasses, plaster, each over the one before.
void Figure::extrasOnHead()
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
        // In the middle the band runs from cy - 24 to cy - 14, so cy - 19 centres the dot.
        dot.addEllipse(QPointF(kCx, cy - 19), 5, 4.5);
        p.fillPath(dot, c.accent);
        // The knot and its two tails flying out.
        QPainterPath tails;
        tails.moveTo(kCx + 38, cy - 14);
        tails.cubicTo(kCx + 52, cy - 26, kCx + 60, cy - 28, kCx + 72, cy - 36);
        tails.lineTo(kCx + 70, cy - 26);
        tails.cubicTo(kCx + 60, cy - 20, kCx + 52, cy - 14, kCx + 40, cy - 8);
        // A second moveTo starts the lower tail in the same path, so both are filled and outlined
        // in one call. Their open ends near the head are covered by the knot painted next.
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
        // Centred on the eyes. The radii of 11 and 10 leave room around the largest eye, 6.5 by
        // 8.5, and the nearly clear brush lets it show through.
        p.drawEllipse(QPointF(kCx - 15, cy + 8), 11, 10);
        p.drawEllipse(QPointF(kCx + 15, cy + 8), 11, 10);
        p.drawArc(QRectF(kCx - 5, cy + 2, 10, 8), 20 * 16, 140 * 16);
        p.drawLine(QPointF(kCx - 26, cy + 6), QPointF(kCx - 35, cy + 3));
        p.drawLine(QPointF(kCx + 26, cy + 6), QPointF(kCx + 35, cy + 3));
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
        // The glints are 30 apart, like the lenses, and not mirrored, so both reflect the same
        // light.
        p.drawLine(QPointF(kCx - 21, cy + 4), QPointF(kCx - 17, cy + 1));
        p.drawLine(QPointF(kCx + 9, cy + 4), QPointF(kCx + 13, cy + 1));
    }
    if (c.extras & Plaster) {
        p.save();
        // With the origin moved to the cheek, the strip is drawn around (0, 0) and turns about its
        // own middle. The restore puts the portrait's coordinates back.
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

} // namespace anzan::picgen
