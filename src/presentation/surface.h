#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <initializer_list>
#include <memory>
#include <variant>

#include "gamefacts.h"
#include "gamefont.h"
#include "picture.h"
#include "qtfacts.h"

namespace anzan {

namespace detail {
struct EllipseSprite;
struct FontMeasure;
struct Step;
struct TextKey;
struct TextMeasure;
} // namespace detail

enum class RasterOp { SrcAnd, SrcPaint };

// Bitwise raster copy of w x h pixels from (sx, sy) of `source` to (dx, dy) of
// `target` (Format_RGB32), clipped to both: a pixel whose source lies outside
// `source`, or whose target lies outside `target`, is left alone. Returns the
// pixels it wrote.
QRect rasterCopy(QImage& target, const QImage& source, int dx, int dy, int w, int h, int sx, int sy,
                 RasterOp op);

// A string is drawn as it is; a number as its signed form and one blank.
using PrintItem = std::variant<QString, long long>;

// The persistent image of the drawing area, in pixels at 96 DPI, and the pen
// that draws on it. The window shows the image; nothing draws on the widget.
class Surface {
public:
    explicit Surface(int width = kDesignWidth);
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;
    ~Surface();

    const QImage& image() const;
    int width() const { return image_.width(); }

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
    QRect takeDirty();
    // A few boxes that hold every pixel that differs from the image as the
    // previous call saw it, so that a frame which redraws what it drew before
    // is shown by repainting only what moved. Empty when no pixel changed;
    // the whole image on the first call. Takes the dirty area as well.
    QRegion takeChanged();

private:
    // What the surface keeps so that it draws, settles and compares less:
    // the frame journal, what a clear owes, what changed, text measures and
    // prints, ellipse sprites. Only surface.cpp knows it.
    struct Caches;

    void skipStep(const detail::Step& step);
    void printItems(std::initializer_list<PrintItem> items);
    void paintEllipse(double cx, double cy, double radius, QColor colour, double aspect);

    void markDirty(const QRect& rect);
    // Gives the pixels of `rect` that a clear left owing the background their
    // background, before anything reads or draws there.
    void settle(const QRect& rect) const;
    // Notes pixels that drawing may have changed: away from the background,
    // and from what takeChanged last saw.
    void touch(const QRect& reach);
    void fillPixels(const QRect& rect, QColor colour);
    void drawTextItem(const QString& text, const QRect& reach, const QPointF& baseline);
    // The ellipse in `colour` and the fill as it stands now; it puts no
    // pixel outside `reach`.
    const detail::EllipseSprite& ellipseSprite(double cx, double cy, double radius, double radiusY,
                                               QColor colour, const QRect& reach);
    const detail::FontMeasure& fontMeasure() const;
    const detail::TextMeasure& textMeasure(const QString& text) const;
    detail::TextKey fontKey() const;

    // A clear restores nothing at once: what it owes the background is
    // settled when something draws there, reads the image or takes what
    // changed, and a frame that draws its steps again owes nothing there.
    // Reading the image settles it, hence mutable; the caches change under
    // const members too.
    mutable QImage image_;
    QImage background_;
    double penX_ = 0;
    double penY_ = 0;
    QColor foreColor_ = Qt::black;
    QColor fillColor_ = Qt::black;
    bool fillSolid_ = false;
    QFont font_;
    double fontSize_ = 9;
    QRect dirty_;
    QString fontName_;
    QString fontFamily_; // what font_ was given; null before the first
    std::unique_ptr<Caches> caches_;
};

} // namespace anzan
