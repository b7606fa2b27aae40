// Frames shown when the compositor asks for one, as on Wayland.
#include "compositorpresenter.h"

#include <QApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace anzan {

CompositorPresenter::CompositorPresenter(QWidget& window) : window_(window)
{
    // The native window, whose requests are watched, exists only once shown.
    qApp->installEventFilter(this);
}

CompositorPresenter::~CompositorPresenter()
{
    qApp->removeEventFilter(this);
}

void CompositorPresenter::show(const QImage&, const QRegion& changed, double)
{
    askForFrame(changed);
}

void CompositorPresenter::askForFrame(const QRegion& changed)
{
    // Shown from the surface as it is when the request comes: frames drawn
    // meanwhile are never sent, only what they changed.
    unshown_ += changed;
    // A window the compositor does not show (minimized, say) is asked
    // again when it is shown.
    QWindow* window = window_.windowHandle();
    if (unshown_.isEmpty() || !window || !window->isExposed())
        return;
    if (!frameAsked_) {
        frameAsked_ = true;
        window->requestUpdate();
    }
    if (!frameLate_.isActive())
        frameLate_.start(kFrameLateMs, this);
}

void CompositorPresenter::showUnshown()
{
    frameLate_.stop();
    if (!unshown_.isEmpty())
        window_.repaint(std::exchange(unshown_, QRegion()));
}

void CompositorPresenter::timerEvent(QTimerEvent* event)
{
    // The request is this late: send what waits, and the request comes
    // again after.
    if (event->timerId() == frameLate_.timerId())
        showUnshown();
    else
        QObject::timerEvent(event);
}

bool CompositorPresenter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose && watched == window_.windowHandle())
        askForFrame(QRegion());
    if (type == QEvent::UpdateRequest && frameAsked_ && watched == window_.windowHandle()) {
        frameAsked_ = false;
        showUnshown();
        return true;
    }
    return false;
}

} // namespace anzan
