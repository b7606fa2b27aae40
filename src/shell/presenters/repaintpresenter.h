// Frames shown by Qt's own repaint, no faster than the screen refreshes.
#pragma once

#include "presenter.h"
#include "showpace.h"

namespace anzan {

// What it assumes of Qt's backing store: a repaint paints the region into
// the store and flushes it to the window at once, so the store and the
// window always agree, and an expose has nothing to catch up on.
class RepaintPresenter : public Presenter {
public:
    RepaintPresenter(QWidget& window, Clock& clock) : window_(window), clock_(clock) {}

    bool due(qint64 nowMs, int waitMs, double refreshMs) const override
    {
        return pace_.due(nowMs, waitMs, refreshMs);
    }
    void show(const QImage& image, const QRegion& changed, double refreshMs) override;

protected:
    // Puts the changed pixels on the screen before it returns.
    virtual void paint(const QImage& image, const QRegion& changed);

    QWidget& window() const { return window_; }

private:
    QWidget& window_;
    Clock& clock_;
    ShowPace pace_;
};

} // namespace anzan
