// How a frame reaches the screen: the paths there are, and what each offers the window.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <memory>

class QImage;
class QRegion;
class QString;
class QWidget;

namespace anzan {

class Clock;

// One presenter each, chosen once as the window is made. Each presenter's
// file holds everything it assumes about Qt's backing store.
enum class PaintPath {
    Repaint,         // Qt's own repaint at the screen's pace: repaintpresenter.h
    X11Straight,     // straight into the X11 window where that applies: x11presenter.h
    CompositorPaced, // when the compositor asks for a frame: compositorpresenter.h
};

// The path for the Qt platform of that name (QGuiApplication::platformName()).
PaintPath paintPathFor(const QString& platformName);

// Brings what was drawn in a window to the screen.
class Presenter : public QObject {
public:
    // Whether a wait of `waitMs` that starts at `nowMs` shows what was drawn,
    // on a screen that shows a frame every `refreshMs` (0: unknown); false
    // leaves it to a later wait.
    virtual bool due(qint64 nowMs, int waitMs, double refreshMs) const = 0;
    // Shows `changed`, the pixels of `image` that changed since the last
    // call, or sees to it that they will be shown. `image` is what the window
    // paints, one pixel per pixel.
    virtual void show(const QImage& image, const QRegion& changed, double refreshMs) = 0;
};

std::unique_ptr<Presenter> makePresenter(PaintPath path, QWidget& window, Clock& clock);

} // namespace anzan
