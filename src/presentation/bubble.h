// The speech bubble that holds a speaker's question.
#pragma once

#include <QString>

namespace anzan {

class Surface;

// The speech bubble: a triple outline, an inside screened in white and one
// 30-pixel cell per character, at most 20 characters. (x, y) is its anchor;
// the outer box runs from (x + 4, y + 3). Leaves the surface with a
// transparent fill, black pen colour and font size 20.
void drawBubble(Surface& surface, int x, int y, const QString& text);

// The rows of the outer box, below the anchor.
inline constexpr int kBubbleBoxTop = 3;
inline constexpr int kBubbleBoxBottom = 36;

} // namespace anzan
