// Text items as they came out over the pixels they were drawn on, to copy rather than draw again.
#include "textprints.h"

#include <QPainter>

#include "pixelrows.h"

namespace anzan {

namespace {

// The margin watched around where a text item may ink when its print is kept.
constexpr int kTextGuard = 2;
// Prints kept for one background; the title needs seven.
constexpr qsizetype kMaxPrints = 64;
constexpr qsizetype kMaxPrintBytes = 16 << 20;

} // namespace

QRect TextPrints::watched(const QRect& reach, const QRect& bounds)
{
    return reach.adjusted(-kTextGuard, -kTextGuard, kTextGuard, kTextGuard) & bounds;
}

void TextPrints::clear()
{
    prints_.clear();
    bytes_ = 0;
}

QRect TextPrints::draw(QImage& image, const QFont& font, QColor colour, const QPointF& baseline,
                       const QString& text, const QRect& reach)
{
    const Key key{text, font.family(), font.pointSizeF(), colour.rgba64(), baseline.x(), baseline.y()};
    if (prints_.size() >= kMaxPrints || bytes_ >= kMaxPrintBytes)
        clear();
    Print& print = prints_[key];
    const QRect guard = watched(reach, image.rect());

    // Copied only where it differs from what it was drawn on, and only that
    // is touched, so that lines close together stay steps apart for the
    // next frame.
    if (!print.after.isNull() && print.reach == reach && samePixels(image, print.before, reach)) {
        copyPixels(print.after, print.ink.topLeft() - reach.topLeft(), image, print.ink);
        return print.ink;
    }

    // Kept on its second time only: most text is drawn once.
    const bool keep = !print.refused && ++print.sightings >= 2;
    const QImage before = keep ? image.copy(guard) : QImage();
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, text);
    }
    if (!keep)
        return reach;
    if (!sameAround(image, before, guard, reach)) {
        // Ink past its measure: never copy this one, and mind every pixel it hit.
        print.refused = true;
        return guard;
    }
    bytes_ -= print.before.sizeInBytes() + print.after.sizeInBytes();
    print.reach = reach;
    print.before = before.copy(reach.translated(-guard.topLeft()));
    print.after = image.copy(reach);
    print.ink = differingRows(print.before, image, reach).boundingRect();
    bytes_ += print.before.sizeInBytes() + print.after.sizeInBytes();
    return print.ink;
}

} // namespace anzan
