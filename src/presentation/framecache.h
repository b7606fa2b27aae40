// The surface's pixels and all it keeps so that a frame draws, settles and compares less.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <utility>

#include "ellipsesprites.h"
#include "framejournal.h"
#include "rectset.h"
#include "textprints.h"

namespace anzan {

// How many steps of frames were drawn and how many were repeated without
// drawing, since the cache was made.
struct StepCounts {
    std::int64_t drawn = 0;
    std::int64_t replayed = 0;
};

// The image, its background, and what is remembered about them: what a
// clear still owes the background, what may differ from it and from what
// the window was last given, prints of text, ellipse sprites and the last
// frame's steps.
//
// Every pixel is written through draw, drawText or drawEllipse, inside a
// step or not. They keep the order that makes what is remembered true:
// the pixels a drawing reads are settled first, what it may have changed is
// noted after, and a drawing that is not a step ends the frame's replay.
class FrameCache {
public:
    explicit FrameCache(QImage blank);

    // The image as drawn. A look at it ends a replay and settles every pixel
    // a clear left owing.
    const QImage& image();
    QRect rect() const { return image_.rect(); }

    // Makes the picture the background and the image; what was drawn is gone.
    void setBackground(const QImage& picture);
    // Back to the background, lazily: what a clear owes the background is
    // settled when something draws there, the image is looked at or the
    // changes are taken, and a frame that draws its steps again owes nothing
    // there.
    void clear();

    // The union of everything drawn or cleared since the last call.
    QRect takeDirty() { return std::exchange(dirty_, QRect()); }
    // A few boxes that hold every pixel that differs from the image as the
    // previous call saw it; the whole image on the first call. Takes the
    // dirty area as well.
    QRegion takeChanged();

    // Draws onto the pixels: `draw(QImage&)` reads and writes only inside
    // `reads` and returns the pixels it changed, which are dirty too.
    template <class Draw>
    void draw(const QRect& reads, Draw&& draw)
    {
        open(reads);
        const QRect changed = std::forward<Draw>(draw)(image_);
        touch(changed);
        markDirty(changed);
    }
    // A text item in the font and colour, its baseline origin at `baseline`;
    // it puts no pixel outside `reach`.
    void drawText(const QFont& font, QColor colour, const QPointF& baseline, const QString& text,
                  const QRect& reach, const QRect& dirty);
    // The ellipse of `key`, putting no pixel outside `outline` and a pixel's
    // margin around it.
    void drawEllipse(const EllipseKey& key, const QRect& outline);

    // Steps: what a frame may draw again. A step the last frame drew at
    // this point, asked alike, is there already. `next` gives it, if any, to
    // compare with what is asked; `replayStep` then takes it as drawn and
    // gives where it left the pen.
    const Step* next() const { return journal_.next(); }
    QPointF replayStep();
    // Draws a new step: `draw()` draws it through the calls above and gives
    // where it leaves the pen.
    template <class Draw>
    void drawStep(Step::Ask ask, Draw&& draw)
    {
        beginStep();
        const QPointF penAfter = std::forward<Draw>(draw)();
        endStep(std::move(ask), penAfter);
    }

    StepCounts stepCounts() const { return counts_; }

private:
    // Settles what a drawing reads; a drawing outside a step ends the replay.
    void open(const QRect& reads);
    void beginStep();
    void endStep(Step::Ask ask, QPointF penAfter);
    // Gives the pixels of `rect` that a clear left owing the background
    // their background.
    void settle(const QRect& rect);
    // Notes pixels that drawing may have changed: away from the background,
    // and from what takeChanged last saw.
    void touch(const QRect& reach);
    void markDirty(const QRect& rect);

    QImage image_;
    QImage background_;
    QRect dirty_;
    // Owing the background.
    QRegion owed_;
    // Pixels that may differ from the background; the rest is untouched.
    // A replay keeps the last frame's: more than is drawn again, still true.
    RectSet touched_;
    // Pixels that may differ from shown_, the image as takeChanged last saw it.
    RectSet changed_;
    QImage shown_;

    TextPrints prints_;
    EllipseSprites ellipses_;
    FrameJournal journal_;
    bool inStep_ = false;
    // What the step being drawn touched and marked dirty.
    QRect stepReach_;
    QRect stepDirty_;
    StepCounts counts_;
};

} // namespace anzan
