// The big caption typed a character at a time.
#include "caption.h"

#include "surface.h"
#include "textcharacters.h"

namespace anzan {

namespace {
constexpr int kMaxCaptionSize = 150;
constexpr int kCharacterPauseMs = 100;
} // namespace

void animateCaption(Surface& surface, const QString& text, QColor colour, const WaitFn& waitMs)
{
    const QStringList cells = characters(text);
    const int length = cells.size();
    for (int k = 1; k <= length; ++k) {
        surface.setForeColor(colour);
        // Length is at least 1 here, as empty text skips the loop. The steps of 1.2 sizes then add
        // up to at most 576, whatever the length.
        surface.setFontSize(480 / length);
        if (surface.fontSize() > kMaxCaptionSize)
            surface.setFontSize(kMaxCaptionSize);
        const double size = surface.fontSize();
        // Smaller text starts lower, centred on a band 150 high: four characters at size 120 go to
        // x = 20, 164, 308 and 452, with y = 115.
        surface.setPen(20 + (k - 1) * size * 1.2, 100 + (150 - size) / 2);
        surface.printText({cells[k - 1]});
        waitMs(kCharacterPauseMs);
    }
}

} // namespace anzan
