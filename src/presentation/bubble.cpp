// The speech bubble that holds a speaker's question.
#include "bubble.h"

#include "surface.h"
#include "textcharacters.h"

#include <algorithm>

namespace anzan {

namespace {
constexpr int kMaxCharacters = 20;
constexpr int kCellWidth = 30; // one character at the nominal size 20
} // namespace

void drawBubble(Surface& surface, int x, int y, const QString& text)
{
    const QStringList cells = characters(text);
    const int b = std::min<int>(cells.size(), kMaxCharacters);
    const int span = kCellWidth * b;

    surface.setFillSolid(false);
    surface.drawBox(x + 4, y + kBubbleBoxTop, x + span + 27, y + kBubbleBoxBottom, Qt::black);
    surface.drawBox(x + 5, y + 4, x + span + 26, y + 35, Qt::white);
    surface.drawBox(x + 6, y + 5, x + span + 25, y + 34, Qt::black);

    // A white screen over every other row and column; the picture behind
    // shows through where both are even, and in the last column.
    for (int j = 7; j <= span + 24; j += 2) {
        surface.drawLine(x + j, y + 6, x + j, y + 34, Qt::white);
        if (j < 36)
            surface.drawLine(x + 7, y + j, x + span + 24, y + j, Qt::white);
    }

    surface.setForeColor(Qt::black);
    surface.setFontSize(20);
    for (int i = 0; i < b; ++i) {
        surface.setPen(x + 20 + 1.5 * surface.fontSize() * i, y + 5);
        surface.printText({cells[i]});
    }
}

} // namespace anzan
