// How a frame reaches the screen: the choice of a path for the platform.
#include "presenter.h"

#include <QString>

#include "compositorpresenter.h"
#include "repaintpresenter.h"
#include "x11presenter.h"

namespace anzan {

PaintPath paintPathFor(const QString& platformName)
{
    // A Wayland compositor tells when it can show another frame. Each frame
    // sent costs Qt's Wayland threads a dozen wake-ups, whether the
    // compositor shows it or not: frames are sent only when it asks.
    if (platformName.startsWith(QLatin1String("wayland")))
        return PaintPath::CompositorPaced;
    if (platformName == QLatin1String("xcb"))
        return PaintPath::X11Straight;
    return PaintPath::Repaint;
}

std::unique_ptr<Presenter> makePresenter(PaintPath path, QWidget& window, Clock& clock)
{
    switch (path) {
    case PaintPath::CompositorPaced:
        return std::make_unique<CompositorPresenter>(window);
    case PaintPath::X11Straight:
        return std::make_unique<X11Presenter>(window, clock);
    case PaintPath::Repaint:
        break;
    }
    return std::make_unique<RepaintPresenter>(window, clock);
}

} // namespace anzan
