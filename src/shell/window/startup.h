// Start-up: the pictures decoded in a batch, the window placed and its parts set up, all handed to the window at once.
#pragma once

#include <QMargins>

#include "geometry.h"

class QWidget;

namespace anzan {

class Form1;
class GameRandom;

// Loads the speaker sheets, seeds the random source, sizes and centres the
// window, sets up the answer box and the OK button (both hidden) and shows the
// window over the background. Throws PictureError for a picture that is
// missing or does not decode; nothing is shown then.
void startUp(Form1& form, GameRandom& random);

// The frame the window manager put around the window: left, top, right and
// bottom borders. None until the window has been framed.
QMargins windowFrame(const QWidget& window);

// Sizes and centres the window for that frame, and puts the answer box and
// the OK button under the drawing area, whose width the frame decides.
WindowLayout placeWindow(Form1& form, const QMargins& frame);

} // namespace anzan
