#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "gamefacts.h"

namespace anzan::picgen {

// A speaker sheet: the figure on black above, one black row, then its mask.
constexpr int kSheetHeight = 2 * kFigureHeight + 1;
constexpr int kMaskTop = kFigureHeight + 1;

// Quality 100 keeps the mask's black and white within a step or two of pure.
constexpr int kJpegQuality = 100;

// Turns an antialiased figure (180 x 440, any alpha format) into a sheet whose
// figure and mask share one hard silhouette: alpha of at least half is figure.
QImage makeSheet(const QImage &figure);

QByteArray encodeJpeg(const QImage &image, int quality = kJpegQuality);
QImage decodeJpeg(const QByteArray &bytes);
bool writeFile(const QString &path, const QByteArray &bytes);

// Worst channel error of a decoded sheet drawn through its decoded mask onto
// a flat grey, against the lossless sheet drawn the same way: on the ground
// around the figure, on the figure's outer two pixels, and inside it.
struct FringeError {
    int ground = 0;
    int edge = 0;
    int inside = 0;
};
FringeError measureFringe(const QImage &ideal, const QImage &decoded, int grey);

} // namespace anzan::picgen
