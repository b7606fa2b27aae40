#include "stage.h"

#include "bubble.h"

namespace anzan {

int halfHeightOf(int pictureHeight)
{
    const int whole = pictureHeight / 2;
    if (pictureHeight % 2 == 0)
        return whole;
    return whole % 2 == 0 ? whole : whole + 1; // a half goes to the even neighbour
}

void loadSpeakerSheet(SheetHolder& holder, const SpeakerSheets& sheets, SpeakerSlot p)
{
    holder.picture = sheets.at(static_cast<std::size_t>(p));
    holder.halfHeight = halfHeightOf(holder.picture.height());
}

void drawSpeaker(Surface& surface, const SheetHolder& holder, int x, int y)
{
    const int h = holder.halfHeight;
    surface.blitFromHolder(holder.picture, x, y, kFigureWidth, h, 0, h + 1, RasterOp::SrcAnd);
    surface.blitFromHolder(holder.picture, x, y, kFigureWidth, h, 0, 0, RasterOp::SrcPaint);
}

void drawStage(Surface& surface, SheetHolder& holder, const SpeakerSheets& sheets, int n,
               const std::array<bool, 11>& asked, const std::array<Question, 11>& questions)
{
    for (int p = 0; p <= n; ++p) {
        loadSpeakerSheet(holder, sheets, p);
        if (!asked.at(p)) {
            const SlotPlace& place = stageSlotTable.at(p);
            drawSpeaker(surface, holder, place.figureX, place.figureY);
        }
    }
    for (int p = 0; p <= n; ++p) {
        if (!asked.at(p)) {
            const SlotPlace& place = stageSlotTable.at(p);
            drawBubble(surface, place.bubbleX, place.bubbleY,
                       QString::fromStdString(questions.at(p).text));
        }
    }
}

} // namespace anzan
