#include "icon.h"

#include "characters.h"
#include "paint.h"

#include <QPainter>
#include <QPainterPath>

namespace anzan::picgen {

// The eager boy with his hand up, head and shoulders, on a vermilion tile
// with three abacus beads: the game's cast and its arithmetic at one glance.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    const QRectF tileRect(8, 8, 240, 240);
    QPainterPath tile;
    tile.addRoundedRect(tileRect, 48, 48);
    QLinearGradient g(0, 8, 0, 248);
    g.setColorAt(0, QColor(244, 112, 72));
    g.setColorAt(1, QColor(196, 52, 44));
    p.fillPath(tile, g);

    // A pale sun behind the head.
    QRadialGradient sun(QPointF(140, 104), 100);
    sun.setColorAt(0, QColor(255, 236, 180, 220));
    sun.setColorAt(1, QColor(255, 236, 180, 0));
    p.fillPath(tile, sun);

    p.save();
    p.setClipPath(tile);
    // Portrait rows 0..150 and columns 20..170 fill the tile.
    p.translate(tileRect.left() - 4, tileRect.top() + 6);
    p.scale(1.62, 1.62);
    p.translate(-20, 0);
    paintCharacter(p, cast()[0]);
    p.restore();

    // Three beads of an abacus along the foot of the tile, where there are
    // pixels enough to show them.
    if (size < 48) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(120, 30, 24), 4));
        p.drawPath(tile);
        p.end();
        return image;
    }
    p.setPen(QPen(QColor(90, 50, 30), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(24, 220), QPointF(232, 220));
    for (int i = 0; i < 3; ++i) {
        const QPointF at(88 + i * 40, 220);
        QPolygonF bead;
        bead << at + QPointF(-18, 0) << at + QPointF(0, -13) << at + QPointF(18, 0) << at + QPointF(0, 13);
        QLinearGradient bg(0, 207, 0, 233);
        bg.setColorAt(0, QColor(200, 140, 80));
        bg.setColorAt(1, QColor(110, 60, 30));
        p.setBrush(bg);
        p.setPen(QPen(QColor(60, 34, 24), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(bead);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 30, 24), 4));
    p.drawPath(tile);
    p.end();
    return image;
}

} // namespace anzan::picgen
