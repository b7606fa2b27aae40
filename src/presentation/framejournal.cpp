// The steps of the last frame, for the next frame to repeat without drawing them.
#include "framejournal.h"

#include <algorithm>
#include <utility>

namespace anzan {

namespace {

// Steps of a frame kept for the next to repeat; the title has nine.
constexpr std::size_t kMaxSteps = 64;

} // namespace

bool FrameJournal::beginFrame(QRegion& owed)
{
    stopReplay(owed);
    const bool repeatable = journaled_ && !steps_.empty();
    journaled_ = true;
    if (!repeatable) {
        previous_.clear();
        steps_.clear();
        return false;
    }
    // What the frame drew stays up for the next one to draw again; whatever
    // that does not draw again is owed once it stops.
    previous_.swap(steps_);
    steps_.clear();
    for (auto step = previous_.begin(); step != previous_.end(); ++step)
        step->alone = std::none_of(step + 1, previous_.end(),
                                   [&step](const Step& later) { return later.reach.intersects(step->reach); });
    replaying_ = true;
    replayed_ = 0;
    return true;
}

const Step* FrameJournal::next() const
{
    if (!replaying_ || replayed_ >= previous_.size() || !previous_[replayed_].alone)
        return nullptr;
    return &previous_[replayed_];
}

const Step& FrameJournal::replayNext() { return previous_[replayed_++]; }

void FrameJournal::record(Step step)
{
    if (!journaled_)
        return;
    // A screen that writes on and on without a clear is no frame to repeat.
    if (steps_.size() >= kMaxSteps) {
        journaled_ = false;
        steps_.clear();
        return;
    }
    steps_.push_back(std::move(step));
}

void FrameJournal::abandon(QRegion& owed)
{
    stopReplay(owed);
    journaled_ = false;
    steps_.clear();
}

void FrameJournal::stopReplay(QRegion& owed)
{
    if (!replaying_)
        return;
    replaying_ = false;
    // The last frame's pixels stay where this one drew the same; what the
    // rest of its steps drew goes back to the background. None of those
    // reached into a step replayed.
    const auto kept = previous_.cbegin() + static_cast<std::ptrdiff_t>(replayed_);
    for (auto step = kept; step != previous_.cend(); ++step) {
        if (!step->reach.isEmpty())
            owed += step->reach;
    }
    // The steps replayed are this frame's first.
    previous_.erase(kept, previous_.cend());
    steps_.swap(previous_);
    previous_.clear();
}

} // namespace anzan
