// A handful of rectangles that hold every pixel added to them.
#include "rectset.h"

#include <algorithm>
#include <cstddef>

namespace anzan {

namespace {

constexpr std::size_t kMaxRects = 6;

qint64 area(const QRect& rect) { return static_cast<qint64>(rect.width()) * rect.height(); }

} // namespace

void RectSet::add(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    // Most drawing lands in or beside what was drawn just before: join the
    // first rectangle that the union wastes little of.
    const qint64 slack = std::max<qint64>(area(rect), 64);
    for (QRect& held : rects_) {
        const QRect both = held | rect;
        if (area(both) - area(held) <= slack) {
            held = both;
            return;
        }
    }
    rects_.push_back(rect);
    while (rects_.size() > kMaxRects) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        qint64 bestWaste = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const qint64 waste = area(rects_[i] | rects_[j]) - area(rects_[i]) - area(rects_[j]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects_[bestI] |= rects_[bestJ];
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

} // namespace anzan
