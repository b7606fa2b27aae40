// The big caption typed a character at a time.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace anzan {

class Surface;

using WaitFn = std::function<void(int ms)>;

// Types a big one-line caption, one character every 100 ms through waitMs.
// The size is 480 / length points, at most 150, at a pitch of 1.2 x the size
// from x = 20, centred in the band 100..250. Does not clear the surface.
void animateCaption(Surface& surface, const QString& text, QColor colour, const WaitFn& waitMs);

} // namespace anzan
