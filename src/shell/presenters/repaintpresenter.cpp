// Frames shown by Qt's own repaint, no faster than the screen refreshes.
#include "repaintpresenter.h"

#include <QRegion>
#include <QWidget>

#include "clock.h"

namespace anzan {

void RepaintPresenter::show(const QImage& image, const QRegion& changed, double refreshMs)
{
    // Only the pixels that differ from what the window shows: the title
    // redraws everything every frame, yet only its discs turn. Painted now
    // rather than posted: a posted update would wake the wait that follows
    // once more, a hundred times a second.
    if (changed.isEmpty())
        return;
    paint(image, changed);
    pace_.shown(clock_.nowMs(), refreshMs);
}

void RepaintPresenter::paint(const QImage&, const QRegion& changed)
{
    window_.repaint(changed);
}

} // namespace anzan
