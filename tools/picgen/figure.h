#pragma once

// The drawer behind drawCharacter, shared by the files that draw its parts.
// All coordinates are those of the 180 x 440 portrait.

#include "characters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <functional>

namespace anzan::picgen {

inline constexpr double kCx = 90.0;      // the figure's centre line
inline constexpr double kFeetY = 426.0;  // soles; the divider row below stays black
// The outline of every shape: nearly grey, so that compression, which keeps
// colour at half resolution, smears next to nothing onto the black ground.
inline const QColor kInk(56, 46, 50);
inline const QColor kEyeDark(44, 30, 46);  // dark, but never black: black is ground
inline const QColor kUnderwear(250, 248, 240);

class Figure {
public:
    Figure(QPainter &painter, const Character &who)
        : p(painter), c(who), cy(66.0 + who.shorter), shY(112.0 + who.shorter), waist(shY + 92.0),
          outline(kInk, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
    {
    }

    void draw();

private:
    QPainter &p;
    const Character &c;
    const double cy;     // centre of the face
    const double shY;    // top of the shoulders
    const double waist;  // top of the sash
    const QPen outline;
    const QColor bundleCloth{44, 72, 140};

    // Fabric, body and arms: figure.cpp
    QPen detail(const QColor &base, double width = 1.4) const;
    void bothSides(const std::function<void(bool right)> &f);
    void pattern(const QPainterPath &area, Pattern kind, const QColor &base, const QColor &ink);
    void blossom(QPointF at, double size, double turn, const QColor &petal);
    void cloth(const QPainterPath &shape, const QColor &base, Pattern kind, const QColor &ink);
    void legsAndFeet();
    QPainterPath torsoShape(double bottom, double hemHalfWidth) const;
    void body();
    void collar();
    void sash(double height);
    void hakama();
    void bow(QPointF at, const QColor &col, double scale);
    void arms();
    void hand(QPointF at, double turn);
    QPainterPath sleeveShape(bool holding) const;
    void sleeveDown();
    void sleeveHolding();
    void raisedArm();

    // What the children carry: figure_props.cpp
    void bundleBehind();
    void bundleKnot();
    void prop();
    void abacus(QPointF at);
    void book(QPointF at);
    void ball(QPointF at);
    void fan(QPointF at);
    void scroll(QPointF at);
    void paper(QPointF at);

    // Head, face and hair: figure_head.cpp
    void longHairBehind();
    void neck();
    QPainterPath faceShape() const;
    void ears();
    void face();
    void eyeOpen(QPointF at, double w, double h, bool sparkle);
    void eyeClosed(QPointF at, bool downwards);
    void features();
    void mouth(QPointF at);
    QLinearGradient hairShade(double top, double bottom) const;
    void hairPiece(const QPainterPath &shape);
    void shine(const QPainterPath &hair, double y);
    QPainterPath fringe(const QPolygonF &edgeRightToLeft, double temple, double width = 39) const;
    void hairBehindHead();
    void hairFront();
    void braids();
    void extrasOnHead();
};

} // namespace anzan::picgen
