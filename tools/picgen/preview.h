#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace anzan::picgen {

// For review only, never part of the build's output.

// The ten figures through their masks on grey, each over its name, the three
// backgrounds below.
QImage contactSheet(const std::vector<QImage> &sheets, const std::vector<QImage> &backgrounds);

// The game's screens as the player will see them (title, stage, asks,
// verdicts, end captions), written as PNGs into dir. Text uses IPAGothic.
bool writePreviews(const QString &dir, const std::vector<QImage> &sheets,
                   const std::vector<QImage> &backgrounds);

} // namespace anzan::picgen
