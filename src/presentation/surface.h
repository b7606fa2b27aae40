#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <initializer_list>
#include <variant>
#include <vector>

#include "gamefacts.h"
#include "gamefont.h"
#include "picture.h"
#include "qtfacts.h"

namespace anzan {

enum class RasterOp { SrcAnd, SrcPaint };

// Bitwise raster copy of w x h pixels from (sx, sy) of `source` to (dx, dy) of
// `target` (Format_RGB32), clipped to both: a pixel whose source lies outside
// `source`, or whose target lies outside `target`, is left alone. Returns the
// pixels it wrote.
QRect rasterCopy(QImage& target, const QImage& source, int dx, int dy, int w, int h, int sx, int sy,
                 RasterOp op);

// A string is drawn as it is; a number as its signed form and one blank.
using PrintItem = std::variant<QString, long long>;

// A few rectangles that together hold every pixel added to them. A new one
// joins a rectangle it adds little to; past a handful, the two that waste
// least when joined are joined. The set stays small and only ever covers more.
class RectSet {
public:
    void add(const QRect& rect);
    void clear() { rects_.clear(); }
    const std::vector<QRect>& rects() const { return rects_; }

private:
    std::vector<QRect> rects_;
};

namespace detail {
// What one drawn text item looks like, bar the pixels under it.
struct TextKey {
    QString text;
    QString family;
    double size = 0;
    quint64 colour = 0;
    double x = 0;
    double y = 0;
    friend bool operator==(const TextKey&, const TextKey&) = default;
};
size_t qHash(const TextKey& key, size_t seed = 0);

// One ellipse as the painter draws it: the title turns its discs through
// the same few shapes frame after frame.
struct EllipseKey {
    double cx = 0;
    double cy = 0;
    double radius = 0;
    double radiusY = 0;
    QRgb pen = 0;
    QRgb brush = 0;
    bool filled = false;
    friend bool operator==(const EllipseKey&, const EllipseKey&) = default;
};
size_t qHash(const EllipseKey& key, size_t seed = 0);

// Its pixels, transparent where it puts none, and where they go.
struct EllipseSprite {
    QImage pixels;
    QPoint corner;
};

struct FontMeasure {
    int ascent = 0;
    int height = 0;
    int lineSpacing = 0;
};

struct TextMeasure {
    double advance = 0;
    QRectF ink; // relative to the baseline origin
};

// What one line of text was asked to draw; an ellipse is asked by its key.
// The same asks, one after another from a clear over the same background,
// draw the same pixels.
struct TextAsk {
    std::vector<PrintItem> items;
    QString family;
    double size = 0;
    quint64 colour = 0;
    double x = 0;
    double y = 0;
};

// One step of a frame, and what it did.
struct Step {
    using Ask = std::variant<TextAsk, EllipseKey>;
    Ask ask;
    QRect reach;      // every pixel it may have changed
    QRect dirty;      // what it marked dirty
    QPointF penAfter; // where it left the pen
    bool alone = false; // no later step of its frame reaches into `reach`
};

// A text item as it came out over the pixels it was drawn on.
struct TextPrint {
    int sightings = 0;
    bool refused = false; // its ink reached past where it was looked for
    QRect ink;              // where `after` differs from `before`
    QRect reach;          // where it may put ink
    QImage before;        // the pixels of reach before drawing ...
    QImage after;         // ... and after
};
} // namespace detail

// The persistent image of the drawing area, in pixels at 96 DPI, and the pen
// that draws on it. The window shows the image; nothing draws on the widget.
class Surface {
public:
    explicit Surface(int width = kDesignWidth);

    const QImage& image() const
    {
        stopReplay();
        if (!owed_.empty())
            settle(image_.rect());
        return image_;
    }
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
    // A frame is what is drawn from one clear to the next. When a frame
    // begins with the very steps the last one began with, over the same
    // background, their pixels are already there: the title draws the same
    // text a hundred times a second, and only its discs turn. A step that
    // asks for something else, any other drawing and any look at the image
    // end the replay: from there on everything is drawn. A step is repeated
    // only when no later step of the last frame reached into its pixels, so
    // that where the replay ends, all the last frame drew after it can go.
    //
    // The step of the last frame that this one would repeat next, if any.
    const detail::Step* stepToReplay() const;
    void skipStep(const detail::Step& step);
    // Before a step is drawn, and after, to note what it did.
    void beginStep();
    void endStep(detail::Step::Ask ask);
    // Any drawing that is not a step: this frame will not be replayed.
    void unjournaled();
    // Makes the image what a frame that drew only the steps replayed so far
    // shows, owing the background wherever the last frame drew anything else.
    void stopReplay() const;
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
    // Reading the image settles it, hence the mutable members.
    mutable QImage image_;
    // Rectangles, which may overlap: the title's frames cut a few of them
    // at a time, cheaper than a QRegion rebuilding its bands for each cut.
    mutable std::vector<QRect> owed_;
    mutable std::vector<QRect> spareRects_; // where a cut of owed_ is made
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

    // Pixels that may differ from the background; the rest is untouched.
    // A replay keeps the last frame's: more than is drawn again, still true.
    RectSet touched_;
    // Pixels that may differ from shown_, the image as takeChanged last saw it.
    mutable RectSet changed_;
    QImage shown_;

    // Text measures by font, and text items as drawn, which the title draws
    // again whenever it comes back. Prints go when the background changes.
    mutable QHash<detail::TextKey, detail::FontMeasure> fontMeasures_;
    mutable QHash<detail::TextKey, detail::TextMeasure> textMeasures_;
    QHash<detail::TextKey, detail::TextPrint> prints_;
    qsizetype printBytes_ = 0;
    QHash<detail::EllipseKey, detail::EllipseSprite> ellipses_;

    // The steps of this frame, unless it drew something else (or began
    // with no clear), and those of the last frame while this one repeats
    // them. Looking at the image ends a replay, hence mutable.
    mutable std::vector<detail::Step> steps_;
    mutable std::vector<detail::Step> previous_;
    bool journaled_ = false;
    mutable bool replaying_ = false;
    mutable std::size_t replayed_ = 0;
    // What the step being drawn touched and marked dirty.
    QRect stepReach_;
    QRect stepDirty_;
};

} // namespace anzan
