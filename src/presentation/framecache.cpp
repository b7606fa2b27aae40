// The surface's pixels and all it keeps so that a frame draws, settles and compares less.
#include "framecache.h"

#include <QPainter>

#include <cstddef>
#include <cstring>

#include "pixelrows.h"
#include "qtfacts.h"

namespace anzan {

namespace {

// What a clear may leave owing before the next one settles it first.
constexpr int kMaxOwedRects = 64;

} // namespace

FrameCache::FrameCache(QImage blank) : image_(std::move(blank)), background_(image_), dirty_(image_.rect()) {}

const QImage& FrameCache::image()
{
    journal_.stopReplay(owed_);
    settle(image_.rect());
    return image_;
}

void FrameCache::setBackground(const QImage& picture)
{
    journal_.abandon(owed_);
    // Made on the image, which the background replaces anyway, and kept in
    // the old background's pixels: a backdrop a question takes no new
    // picture-sized block, and no fresh pages to fault in.
    image_.fill(qtColour(kBackColour));
    {
        QPainter painter(&image_);
        painter.drawImage(QPoint(0, 0), picture);
    }
    // The title's background is read again after every game: the same
    // picture keeps the prints made over it.
    if (image_ != background_) {
        prints_.clear();
        if (background_.size() == image_.size() && background_.format() == image_.format())
            copyPixels(image_, background_, image_.rect());
        else
            background_ = image_.copy();
    }
    owed_ = QRegion();
    touched_.clear();
    changed_.add(image_.rect());
    markDirty(image_.rect());
}

void FrameCache::clear()
{
    journal_.stopReplay(owed_);
    // Only what was drawn since the background went up differs from it, and
    // it is put back only where needed. Unsettled debt of earlier frames
    // first, so it never piles up.
    if (owed_.rectCount() > kMaxOwedRects)
        settle(image_.rect());
    if (!journal_.beginFrame(owed_)) {
        for (const QRect& rect : touched_.rects())
            owed_ += rect;
        touched_.clear();
    }
    markDirty(image_.rect());
}

QRegion FrameCache::takeChanged()
{
    journal_.stopReplay(owed_);
    dirty_ = QRect();
    settle(image_.rect());
    if (shown_.size() != image_.size()) {
        shown_ = image_.copy();
        changed_.clear();
        return image_.rect();
    }
    // Row by row: equal rows cost one comparison, and only the run from the
    // first to the last differing pixel of a row is taken over. Each watched
    // rectangle gives its own box, so two discs far apart are two small boxes.
    QRegion changed;
    uchar* const shownBits = shown_.bits();
    const qsizetype stride = shown_.bytesPerLine();
    for (const QRect& rect : changed_.rects()) {
        QRect box;
        const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            auto* was = reinterpret_cast<QRgb*>(shownBits + y * stride);
            if (std::memcmp(now + rect.left(), was + rect.left(), bytes) == 0)
                continue;
            int first = rect.left();
            while (now[first] == was[first])
                ++first;
            int last = rect.right();
            while (now[last] == was[last])
                --last;
            std::memcpy(was + first, now + first, static_cast<std::size_t>(last - first + 1) * sizeof(QRgb));
            box |= QRect(first, y, last - first + 1, 1);
        }
        changed += box;
    }
    changed_.clear();
    return changed;
}

void FrameCache::drawText(const QFont& font, QColor colour, const QPointF& baseline, const QString& text,
                          const QRect& reach, const QRect& dirty)
{
    open(TextPrints::watched(reach, image_.rect()));
    touch(prints_.draw(image_, font, colour, baseline, text, reach));
    markDirty(dirty);
}

void FrameCache::drawEllipse(const EllipseKey& key, const QRect& outline)
{
    const QRect reach = outline.adjusted(-1, -1, 1, 1) & image_.rect();
    open(reach);
    ellipses_.draw(image_, key, reach);
    touch(reach);
    markDirty(outline);
}

QPointF FrameCache::replayStep()
{
    const Step& step = journal_.replayNext();
    if (!step.dirty.isEmpty())
        dirty_ |= step.dirty;
    ++counts_.replayed;
    return step.penAfter;
}

void FrameCache::open(const QRect& reads)
{
    if (!inStep_)
        journal_.abandon(owed_);
    settle(reads);
}

void FrameCache::beginStep()
{
    journal_.beginStep(owed_);
    inStep_ = true;
    stepReach_ = QRect();
    stepDirty_ = QRect();
    ++counts_.drawn;
}

void FrameCache::endStep(Step::Ask ask, QPointF penAfter)
{
    inStep_ = false;
    journal_.record({std::move(ask), stepReach_, stepDirty_, penAfter, false});
}

void FrameCache::settle(const QRect& rect)
{
    if (owed_.isEmpty())
        return;
    for (const QRect& part : owed_ & rect) {
        copyPixels(background_, image_, part);
        changed_.add(part);
    }
    owed_ -= rect;
}

void FrameCache::touch(const QRect& reach)
{
    touched_.add(reach);
    changed_.add(reach);
    stepReach_ |= reach;
}

void FrameCache::markDirty(const QRect& rect)
{
    const QRect clipped = rect & image_.rect();
    if (!clipped.isEmpty()) {
        dirty_ |= clipped;
        stepDirty_ |= clipped;
    }
}

} // namespace anzan
