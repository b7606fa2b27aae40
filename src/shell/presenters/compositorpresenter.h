// Frames shown when the compositor asks for one, as on Wayland.
#pragma once

#include <QBasicTimer>
#include <QRegion>

#include "presenter.h"

class QWidget;

namespace anzan {

// Every wait offers what changed; the window is painted only at the
// compositor's next update request, from the surface as it is then.
//
// What it assumes of Qt:
// - The window's own UpdateRequest repaints all of it: the requests this
//   presenter made are swallowed before the window sees them, and only what
//   changed is repainted. A request it did not make is Qt's own, and goes on.
// - A window the compositor does not show asks for nothing: what changes
//   meanwhile waits for the expose that shows it again.
// - Qt 6.4 holds a request back for good when the compositor was slow to
//   answer (it counts the window hidden meanwhile) until something is sent.
//   Qt itself gives up on the compositor's answer after 100 ms; so does this,
//   and paints what is waiting, after which the requests come again.
//
// The lateness has its own timer because a wait may sleep past it (the wait
// for OK has no alarm at all). It is one timer, kept, set as a frame is asked
// for and stopped as the frame goes: while the compositor keeps pace it never
// rings, and the title's frames only set and stop it, with no wake-up.
class CompositorPresenter : public Presenter {
public:
    explicit CompositorPresenter(QWidget& window);
    ~CompositorPresenter() override;

    // The compositor paces the frames: every wait offers what changed.
    bool due(qint64, int, double) const override { return true; }
    void show(const QImage& image, const QRegion& changed, double refreshMs) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Keeps what changed for the next frame the compositor asks for, and asks
    // for one.
    void askForFrame(const QRegion& changed);
    // Repaints what changed since the compositor last asked.
    void showUnshown();

    QWidget& window_;
    QRegion unshown_; // changed on the surface, to be shown at the next update request
    bool frameAsked_ = false;
    QBasicTimer frameLate_; // set while a request is awaited
    static constexpr int kFrameLateMs = 100;
};

} // namespace anzan
