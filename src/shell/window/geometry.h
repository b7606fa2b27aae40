// Where the window and its answer box and OK button go on the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "gamefacts.h"

class QWidget;

namespace anzan {

// The controls as designed, in pixels (15 twips each).
inline constexpr QSize kText1Size{105, 25};
inline constexpr QSize kCommand1Size{41, 25};

struct WindowLayout {
    QSize drawingArea; // the client area, and the surface's size
    QPoint windowPos;  // top-left corner of the frame
    QRect text1;       // answer box, in client coordinates
    QRect command1;    // OK button, in client coordinates
};

// Places the window on `screen` (its available area, in global pixels),
// given the frame around the client area. The frame is 640 wide in all, so
// the side borders come off the drawing area; the height is 480 inside the
// frame. Half pixels of centring are dropped.
WindowLayout layoutWindow(const QRect& screen, const QMargins& frame);

// The frame the window manager put around the window: left, top, right and
// bottom borders. None until the window has been framed.
QMargins windowFrame(const QWidget& window);

} // namespace anzan
