// The steps of the last frame, for the next frame to repeat without drawing them.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstddef>
#include <variant>
#include <vector>

#include "ellipsesprites.h"
#include "printitem.h"

namespace anzan {

// What one line of text was asked to draw. The same asks, one after another
// from a clear over the same background, draw the same pixels.
struct TextAsk {
    std::vector<PrintItem> items;
    QString fontName;
    double size = 0;
    quint64 colour = 0;
    double x = 0;
    double y = 0;
};

// One step of a frame, and what it did.
struct Step {
    using Ask = std::variant<TextAsk, EllipseKey>;
    Ask ask;
    QRect reach;        // every pixel it may have changed
    QRect dirty;        // what it marked dirty
    QPointF penAfter;   // where it left the pen
    bool alone = false; // no later step of its frame reaches into `reach`
};

// A frame is what is drawn from one clear to the next. When a frame begins
// with the very steps the last one began with, over the same background,
// their pixels are already there: the title draws the same text a hundred
// times a second, and only its discs turn. A step that asks for something
// else, any other drawing and any look at the image end the replay: from
// there on everything is drawn. A step is repeated only when no later step
// of the last frame reached into its pixels, so that where the replay ends,
// all the last frame drew after it can go.
//
// Where a replay ends, what the last frame's remaining steps drew is owed
// to the background: the calls that may end one add it to `owed`.
class FrameJournal {
public:
    // A clear. True when the frame that ends is there to be repeated; false
    // when it drew something other than steps (or began with no clear).
    bool beginFrame(QRegion& owed);

    // The step of the last frame that this one would repeat next, if any.
    const Step* next() const;
    // That step counts as drawn again.
    const Step& replayNext();

    // A step is drawn: the replay, if any, ends first.
    void beginStep(QRegion& owed) { stopReplay(owed); }
    void record(Step step);

    // Any drawing that is not a step: this frame will not be repeated.
    void abandon(QRegion& owed);
    // The frame stays as it is drawn, showing only the steps replayed so far.
    void stopReplay(QRegion& owed);

private:
    // The steps of this frame, unless it drew something else (or began with
    // no clear), and those of the last frame while this one repeats them.
    std::vector<Step> steps_;
    std::vector<Step> previous_;
    bool journaled_ = false;
    bool replaying_ = false;
    std::size_t replayed_ = 0;
};

} // namespace anzan
