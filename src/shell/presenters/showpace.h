// How often a repainted window sends frames: no faster than the screen shows them.
#pragma once

#include <QtGlobal>

namespace anzan {

// How often the window sends what was drawn to the screen. The title draws a
// frame every 10 ms, more often than a screen refreshes (60 times a second,
// commonly): each repaint wakes the window system, and a frame it cannot show
// is work for nothing. So a short wait shows what was drawn only once the
// screen is ready for another frame, and leaves it to the next wait, a frame
// later, otherwise; a wait as long as a refresh or longer always shows it at
// once. Nothing drawn waits longer than a refresh and one frame to be seen.
class ShowPace {
public:
    // Whether a wait of `waitMs` that starts at `nowMs` shows what was drawn,
    // on a screen that refreshes every `refreshMs` (0 or less: show always).
    bool due(qint64 nowMs, qint64 waitMs, double refreshMs) const
    {
        return static_cast<double>(waitMs) >= refreshMs || static_cast<double>(nowMs) >= nextMs_;
    }

    // The window was repainted at `nowMs`. Frames that keep to the screen's
    // pace keep its beat, so 10 ms frames go out 60 times a second on a
    // 60 Hz screen, not 50; after a pause the beat starts again. The
    // window's first picture, shown as it opens, starts no beat: the first
    // frame drawn over it follows at once.
    void shown(qint64 nowMs, double refreshMs)
    {
        if (!opened_) {
            opened_ = true;
            return;
        }
        const double now = static_cast<double>(nowMs);
        nextMs_ = now >= nextMs_ && now - nextMs_ < refreshMs ? nextMs_ + refreshMs : now + refreshMs;
    }

private:
    double nextMs_ = 0;
    bool opened_ = false;
};

} // namespace anzan
