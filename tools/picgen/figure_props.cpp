// What the children carry: an abacus, a book, a thread ball, a fan, a scroll,
// a practice sheet and brush, a lunch bundle.

#include "figure.h"

#include "paint.h"

#include <cmath>
#include <numbers>

namespace anzan::picgen {

// Fills the round bundle, lays swirls over it under a clip, then strokes the outline last so that
// it covers the cut ends of the swirls.
void Figure::bundleBehind()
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
        // Four swirls to a row, 17 apart, with rows 19 apart and the middle row pushed 8 to the
        // right. For i = 5 that is column 1 of row 1, so x is left + 8 + 17 + 8 = left + 33 and y
        // is top + 29.
        const QPointF at(r.left() + 8 + (i % 4) * 17 + (i / 4 % 2) * 8, r.top() + 10 + (i / 4) * 19);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Both
        // arcs sweep three quarters of a turn, the small inner one starting a quarter turn later.
        p.drawArc(QRectF(at.x() - 6, at.y() - 6, 12, 12), 0, 270 * 16);
        p.drawArc(QRectF(at.x() - 2, at.y() - 2, 5, 5), 90 * 16, 270 * 16);
    }
    // Drops the clip before the outline is stroked; with the clip still set, the outer half of the
    // line would be lost.
    p.restore();
    p.strokePath(b, outline);
}

// Paints from back to front: strap, ears, knot. The inner corner of each ear lies inside the
// knot's ellipse, so the knot has to come last to hide where they meet.
void Figure::bundleKnot()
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

// Hands each prop one shared anchor, 84 below shY on the centre line. The ball is raised by 6 and
// the fan and scroll lowered by 4, because their shapes sit differently around that point.
void Figure::prop()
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

void Figure::abacus(QPointF at)
{
    const QRectF frame(at.x() - 40, at.y() - 6, 80, 30);
    QPainterPath f;
    f.addRoundedRect(frame, 3, 3);
    fillOutlined(p, f, topLight(QColor(150, 92, 48), frame.top(), frame.bottom()), outline);
    const QRectF inside = frame.adjusted(4, 4, -4, -4);
    p.fillRect(inside, QColor(235, 215, 170));
    p.setPen(QPen(QColor(120, 80, 50), 1.0));
    for (int i = 0; i < 9; ++i) {
        // The inside is 72 wide, so the nine rods stand 64 / 8 = 8 apart, from left + 4 to left +
        // 68. A bead reaches 4 to either side, so beads on neighbouring rods just touch. The bead
        // loop below must use the same formula.
        const double x = inside.left() + 4 + i * (inside.width() - 8) / 8.0;
        p.drawLine(QPointF(x, inside.top()), QPointF(x, inside.bottom()));
    }
    const double beam = inside.top() + 7;
    p.fillRect(QRectF(inside.left(), beam - 1, inside.width(), 2.5), QColor(110, 70, 40));
    p.setPen(QPen(kInk, 0.8));
    for (int i = 0; i < 9; ++i) {
        const double x = inside.left() + 4 + i * (inside.width() - 8) / 8.0;
        // How many of the four lower beads are pushed up to the beam. The formula gives 3, 0, 2,
        // 4, 1 and then repeats, which looks irregular yet is the same on every run.
        const int lower = (i * 7 + 3) % 5;
        auto bead = [&](double y) {
            QPolygonF d;
            d << QPointF(x - 4, y) << QPointF(x, y - 2.6) << QPointF(x + 4, y) << QPointF(x, y + 2.6);
            p.setBrush(QColor(90, 50, 30));
            p.drawPolygon(d);
        };
        // Rods 0, 3 and 6 have their upper bead down against the beam; on the others it rests near
        // the top of the frame.
        bead(i % 3 == 0 ? beam - 3 : inside.top() + 2.5);
        for (int k = 0; k < 4; ++k)
            bead(k < lower ? beam + 4 + k * 4.3 : inside.bottom() - 2.5 - (3 - k) * 4.3);
    }
}

// Draws in coordinates local to the book, so the tilt applies to every part. The pages are the
// same size as the cover but shifted by 2 right and down, and are painted first, so only a thin
// edge of them shows.
void Figure::book(QPointF at)
{
    p.save();
    p.translate(at + QPointF(0, -4));
    p.rotate(-8);
    QPainterPath pages;
    pages.addRect(QRectF(-22, -28, 46, 60));
    fillOutlined(p, pages, QColor(245, 238, 220), outline);
    QPainterPath cover;
    cover.addRect(QRectF(-24, -30, 46, 60));
    // The gradient's range is in local coordinates too, matching the cover's top and bottom at -30
    // and 30, so the shading tilts with the book.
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

void Figure::ball(QPointF at)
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
        // Each thread is a full diameter, 30 degrees from the next. It reaches 24 from the centre
        // while the ball's radius is 22, so the clip trims the ends flush with the rim.
        p.drawLine(at + QPointF(std::cos(a) * 24, std::sin(a) * 24),
                   at - QPointF(std::cos(a) * 24, std::sin(a) * 24));
    }
    p.setPen(QPen(QColor(60, 120, 200), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 11, 11);
    p.restore();
    p.strokePath(b, outline);
}

void Figure::fan(QPointF at)
{
    const QPointF pivot = at + QPointF(0, 20);
    QPainterPath leaf;
    leaf.moveTo(pivot);
    // The arc starts at 20 degrees and sweeps 140, ending at 160, which makes the leaf symmetrical
    // about the vertical. Starting the path at the pivot gives the sector its two straight sides.
    leaf.arcTo(QRectF(pivot.x() - 44, pivot.y() - 44, 88, 88), 20, 140);
    leaf.closeSubpath();
    QPainterPath inner;
    inner.addEllipse(pivot, 14, 14);
    // Cutting out a circle of radius 14 leaves bare ribs near the pivot. The gradient's first
    // stop, 0.3 of 44 = 13.2, falls just inside that cut.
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
        // Eight ribs from 20 to 160 degrees, matching the arc. The sine is negated because y grows
        // downwards on screen.
        p.drawLine(pivot, pivot + QPointF(std::cos(a) * 44, -std::sin(a) * 44));
    }
    p.strokePath(leaf, outline);
}

void Figure::scroll(QPointF at)
{
    QPainterPath roll;
    roll.addRoundedRect(QRectF(at.x() - 38, at.y() - 8, 76, 16), 6, 6);
    fillOutlined(p, roll, topLight(QColor(240, 230, 200), at.y() - 8, at.y() + 8), outline);
    p.fillRect(QRectF(at.x() - 14, at.y() - 8, 9, 16), c.accent);
    bothSides([&](bool) {
        QPainterPath knob;
        // The knob runs from -46 to -37 and the roll begins at -38, so they overlap by 1 and leave
        // no gap. The callback ignores its flag and gives only these left-hand coordinates.
        knob.addRoundedRect(QRectF(at.x() - 46, at.y() - 5, 9, 10), 3, 3);
        fillOutlined(p, knob, QColor(150, 90, 50), outline);
    });
}

void Figure::paper(QPointF at)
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
    // Starts at 70 degrees and sweeps 300, ending at 10, so the circle stays open by 60 degrees at
    // the upper right.
    p.drawArc(QRectF(-16, -20, 32, 32), 70 * 16, 300 * 16);
    p.fillRect(QRectF(12, 18, 8, 8), QColor(200, 40, 40));
    p.restore();
    // The brush has its own shift and tilt, so the sheet's transform must be undone first. Handle
    // and tip share the local line y = 6, where they join.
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

} // namespace anzan::picgen
