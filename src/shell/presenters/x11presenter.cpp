// Frames straight into the X11 window where nothing else shows, through Qt's repaint otherwise.
#include "x11presenter.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace anzan {

X11Presenter::X11Presenter(QWidget& window, Clock& clock) : RepaintPresenter(window, clock)
{
    // The native window, whose exposes are watched, exists only once shown.
    qApp->installEventFilter(this);
}

X11Presenter::~X11Presenter()
{
    qApp->removeEventFilter(this);
}

void X11Presenter::paint(const QImage& image, const QRegion& changed)
{
    if (paintStraight(image, changed))
        return;
    settleStore();
    RepaintPresenter::paint(image, changed);
}

bool X11Presenter::paintStraight(const QImage& image, const QRegion& region)
{
    // On X11 the boxes go into the window itself, without a widget repaint:
    // that sets up a painter, walks the window's widgets and sends each box
    // through a pixmap on the server, more than the title's two small boxes
    // cost to send. Only where nothing else shows: no child widget, a plain
    // image of one pixel per pixel.
    QWidget& form = window();
    if (!form.isVisible() || !form.isWindow())
        return false;
    for (const QObject* child : form.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && widget->isVisible())
            return false; // its pixels would be painted over
    }
    const QWindow* handle = form.windowHandle();
    const QRect bounds = region.boundingRect();
    if (!handle || handle->devicePixelRatio() != 1 || !form.rect().contains(bounds) ||
        !image.rect().contains(bounds))
        return false;
    // The backing store catches up only when Qt shows the window from it
    // (settleStore): copying the boxes there at every frame cost more than
    // sending them.
    if (!x11Put_.put(form, image, region))
        return false;
    storeOwed_ |= bounds;
    return true;
}

void X11Presenter::settleStore()
{
    if (!storeOwed_.isEmpty())
        window().update(std::exchange(storeOwed_, QRect()));
}

bool X11Presenter::eventFilter(QObject* watched, QEvent* event)
{
    // Qt shows an exposed window from its backing store, which must hold
    // what went straight into the window first.
    if (event->type() == QEvent::Expose && watched == window().windowHandle())
        settleStore();
    return false;
}

} // namespace anzan
