// Frames straight into the X11 window where nothing else shows, through Qt's repaint otherwise.
#pragma once

#include <QRect>

#include "repaintpresenter.h"
#include "x11put.h"

namespace anzan {

// What it assumes of Qt's backing store, beyond a repaint's:
// - Pixels sent straight into the window (X11Put) never reach the store.
//   They are owed to it, and must be painted into it before Qt next shows
//   the window from it: at an expose, or before a repaint of any other part.
// - An expose flushes everything dirty in the store along with what it
//   shows, and so does a repaint: marking what is owed dirty just before
//   either is enough; it is not painted at every frame.
// - Qt's repaints on X11, this path's fallback among them, go to the server
//   without shared memory: process.cpp sets QT_XCB_NO_MITSHM before Qt
//   starts, and says why. What a straight write saves over such a repaint
//   is in x11put.h.
// Where a straight write does not apply (a child widget shows, a scaled
// screen, no X11, a box too large), the frame is a plain repaint.
class X11Presenter : public RepaintPresenter {
public:
    X11Presenter(QWidget& window, Clock& clock);
    ~X11Presenter() override;

protected:
    void paint(const QImage& image, const QRegion& changed) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sends the region straight into the window when that is what a repaint
    // would do; false when it must be a repaint.
    bool paintStraight(const QImage& image, const QRegion& region);
    // Has the backing store brought up to what was sent straight to the
    // window, before Qt shows the window from it.
    void settleStore();

    X11Put x11Put_;
    QRect storeOwed_; // sent straight to the window, not yet in its backing store
};

} // namespace anzan
