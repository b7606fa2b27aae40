#pragma once

// What a Surface keeps between its drawing calls. Only surface.cpp includes
// this; nothing outside the surface depends on how it remembers.

#include "surface.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstddef>
#include <variant>
#include <vector>

namespace anzan {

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

struct Surface::Caches {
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
    // Before a step is drawn, and after, to note what it did.
    void beginStep();
    void endStep(detail::Step::Ask ask, QPointF penAfter);
    // Any drawing that is not a step: this frame will not be replayed.
    void unjournaled();
    // Makes the image what a frame that drew only the steps replayed so far
    // shows, owing the background wherever the last frame drew anything else.
    void stopReplay();

    // Owing the background.
    QRegion owed;

    // Pixels that may differ from the background; the rest is untouched.
    // A replay keeps the last frame's: more than is drawn again, still true.
    RectSet touched;
    // Pixels that may differ from shown, the image as takeChanged last saw it.
    RectSet changed;
    QImage shown;

    // Text measures by font, and text items as drawn, which the title draws
    // again whenever it comes back. Prints go when the background changes.
    QHash<detail::TextKey, detail::FontMeasure> fontMeasures;
    QHash<detail::TextKey, detail::TextMeasure> textMeasures;
    QHash<detail::TextKey, detail::TextPrint> prints;
    qsizetype printBytes = 0;
    QHash<detail::EllipseKey, detail::EllipseSprite> ellipses;

    // The steps of this frame, unless it drew something else (or began
    // with no clear), and those of the last frame while this one repeats
    // them.
    std::vector<detail::Step> steps;
    std::vector<detail::Step> previous;
    bool journaled = false;
    bool replaying = false;
    std::size_t replayed = 0;
    // What the step being drawn touched and marked dirty.
    QRect stepReach;
    QRect stepDirty;
};

} // namespace anzan
