// How large text comes out in a font, measured once for the title's every frame.
#include "textmeasures.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace anzan {

namespace {

constexpr qsizetype kMaxTextMeasures = 1024;

} // namespace

TextMeasures::TextMeasures(const QImage& device) : device_(1, 1, QImage::Format_RGB32)
{
    // Fonts measure by the resolution alone, not by the size of the device.
    device_.setDotsPerMeterX(device.dotsPerMeterX());
    device_.setDotsPerMeterY(device.dotsPerMeterY());
}

const FontMeasure& TextMeasures::font(const QFont& font)
{
    const Key key{QString(), font.family(), font.pointSizeF()};
    auto found = fonts_.constFind(key);
    if (found == fonts_.cend()) {
        const QFontMetrics metrics(font, &device_);
        found = fonts_.insert(key, {metrics.ascent(), metrics.height(), metrics.lineSpacing()});
    }
    return *found;
}

const TextMeasure& TextMeasures::text(const QFont& font, const QString& text)
{
    const Key key{text, font.family(), font.pointSizeF()};
    auto found = texts_.constFind(key);
    if (found == texts_.cend()) {
        if (texts_.size() >= kMaxTextMeasures)
            texts_.clear();
        const QFontMetricsF metrics(font, &device_);
        found = texts_.insert(key, {metrics.horizontalAdvance(text), metrics.boundingRect(text)});
    }
    return *found;
}

} // namespace anzan
