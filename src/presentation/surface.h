// The drawing area: a plain canvas with its pen, colours and font, and the primitives that draw on it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <initializer_list>

#include "framecache.h"
#include "gamefacts.h"
#include "gamefont.h"
#include "picture.h"
#include "printitem.h"
#include "qtfacts.h"
#include "rastercopy.h"
#include "textmeasures.h"

namespace anzan {

// The persistent image of the drawing area, in pixels at 96 DPI, and the pen
// that draws on it. The window shows the image; nothing draws on the widget.
// What makes drawing the same frame again cheap is the FrameCache's.
class Surface {
public:
    explicit Surface(int width = kDesignWidth);

    // The image as drawn. A look ends the replay of the last frame, so a
    // frame is best looked at once it is drawn.
    const QImage& image() const { return cache_.image(); }
    int width() const { return cache_.rect().width(); }

    // Reads the picture at `path` and makes it the background; throws PictureError.
    void setBackground(const QString& path);
    void setBackground(const QImage& picture);
    // Restores the image to the background; the pen goes to (0, 0).
    void clearSurface();

    // Draws the items one after another with the top-left of the character cell
    // at the pen, in foreColor, leaving what is behind the glyphs; then a line end.
    void printText(std::initializer_list<PrintItem> items);
    // The end point itself stays undrawn.
    void drawLine(int x1, int y1, int x2, int y2, QColor colour);
    // One-pixel outline through both corners, filled with fillColor when fillSolid.
    void drawBox(int x1, int y1, int x2, int y2, QColor colour);
    // Radii `radius` and radius x aspect; a flat one is still a one-pixel stroke.
    void drawEllipse(double cx, double cy, double radius, QColor colour, double aspect);
    // rasterCopy from `holder` onto the surface.
    void blitFromHolder(const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
                        RasterOp op);

    // The pen: where printText puts the top-left of its next character cell.
    // It stays where the last drawing left it, and a line end moves it.
    void setPen(double x, double y)
    {
        penX_ = x;
        penY_ = y;
    }
    void setPenX(double x) { penX_ = x; }
    void setPenY(double y) { penY_ = y; }
    double penX() const { return penX_; }
    double penY() const { return penY_; }

    // The colour of text; stays until set again.
    void setForeColor(QColor colour) { foreColor_ = colour; }
    QColor foreColor() const { return foreColor_; }
    // What drawBox and drawEllipse put inside: the fill colour when solid,
    // nothing when not.
    void setFillColor(QColor colour) { fillColor_ = colour; }
    void setFillSolid(bool solid) { fillSolid_ = solid; }
    QColor fillColor() const { return fillColor_; }
    bool fillSolid() const { return fillSolid_; }

    void setFontName(const QString& name);
    // The size as set, so pitches computed from it are exact.
    void setFontSize(double points);
    double fontSize() const { return fontSize_; }
    const QFont& font() const { return font_; }
    // How far a line end moves the pen down: the current font's line spacing
    // (its height plus external leading), in pixels.
    int lineHeight() const;

    // The union of everything drawn or cleared since the last call, so the
    // window repaints only what changed. Empty when nothing changed.
    QRect takeDirty() { return cache_.takeDirty(); }
    // A few boxes that hold every pixel that differs from the image as the
    // previous call saw it, so that a frame which redraws what it drew before
    // is shown by repainting only what moved. Empty when no pixel changed;
    // the whole image on the first call. Takes the dirty area as well.
    QRegion takeChanged() { return cache_.takeChanged(); }

    // Steps of frames drawn, and repeated from the last frame without drawing.
    StepCounts stepCounts() const { return cache_.stepCounts(); }

private:
    void printItems(std::initializer_list<PrintItem> items);
    void paintEllipse(const EllipseKey& key, QColor colour);
    void fillPixels(const QRect& rect, QColor colour);

    // Reading the image settles what a clear left owing, hence mutable.
    mutable FrameCache cache_;
    mutable TextMeasures measures_;
    double penX_ = 0;
    double penY_ = 0;
    QColor foreColor_ = Qt::black;
    QColor fillColor_ = Qt::black;
    bool fillSolid_ = false;
    QFont font_;
    double fontSize_ = 9;
    QString fontName_;
    QString fontFamily_; // what font_ was given; null before the first
};

} // namespace anzan
