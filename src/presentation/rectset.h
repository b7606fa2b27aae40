// A handful of rectangles that hold every pixel added to them.
#pragma once

#include <QRect>

#include <vector>

namespace anzan {

// A new rectangle joins one it adds little to; past a handful, the two that
// waste least when joined are joined. The set stays small and only ever
// covers more.
class RectSet {
public:
    void add(const QRect& rect);
    void clear() { rects_.clear(); }
    const std::vector<QRect>& rects() const { return rects_; }

private:
    std::vector<QRect> rects_;
};

} // namespace anzan
