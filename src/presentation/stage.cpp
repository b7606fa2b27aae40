// The stage: speaker sheets, a figure through its mask, and the speakers with their bubbles.
#include "stage.h"

#include "bubble.h"
#include "programmessages.h"
#include "qtfacts.h"

#include <utility>

namespace anzan {

int halfHeightOf(int pictureHeight)
{
    const int whole = pictureHeight / 2;
    if (pictureHeight % 2 == 0)
        return whole;
    return whole % 2 == 0 ? whole : whole + 1; // a half goes to the even neighbour
}

namespace {

bool askBubbleInside(int pictureHeight)
{
    const int y = askBubbleY(halfHeightOf(pictureHeight));
    return y + kBubbleBoxTop >= 0 && y + kBubbleBoxBottom < kSurfaceHeight;
}

} // namespace

QString sheetSizeProblem(QSize size)
{
    if (size.width() >= kSheetWidth && askBubbleInside(size.height()))
        return {};
    // The heights that put the bubble inside form one run.
    static const auto [lowest, highest] = [] {
        int low = 1;
        while (low < kMaxPictureSide && !askBubbleInside(low))
            ++low;
        int high = low;
        while (high < kMaxPictureSide && askBubbleInside(high + 1))
            ++high;
        return std::pair{low, high};
    }();
    return qtText(kSheetSizeProblem)
        .arg(size.width())
        .arg(size.height())
        .arg(kSheetWidth)
        .arg(kMaxPictureSide)
        .arg(lowest)
        .arg(highest);
}

QImage loadSheetPicture(const QString& path)
{
    // Nothing right of the figure's columns is ever drawn.
    return loadPicture(path, QRect(0, 0, kSheetWidth, kMaxPictureSide), sheetSizeProblem);
}

void loadSpeakerSheet(SheetHolder& holder, const SpeakerSheets& sheets, SpeakerSlot p)
{
    holder.picture = sheets.at(static_cast<std::size_t>(p));
    holder.halfHeight = halfHeightOf(holder.picture.height());
}

namespace {

// The ground is kept where the mask is white and cleared under the figure,
// then the figure, black around it, is laid on.
template <typename Blit>
void throughMask(int h, const Blit& blit)
{
    blit(h + 1, RasterOp::SrcAnd);
    blit(0, RasterOp::SrcPaint);
}

} // namespace

void drawSpeaker(Surface& surface, const SheetHolder& holder, int x, int y)
{
    const int h = holder.halfHeight;
    throughMask(h, [&](int sy, RasterOp op) {
        surface.blitFromHolder(holder.picture, x, y, kSheetWidth, h, 0, sy, op);
    });
}

void drawFigure(QImage& target, const QImage& sheet, int x, int y)
{
    const int h = halfHeightOf(sheet.height());
    throughMask(h, [&](int sy, RasterOp op) { rasterCopy(target, sheet, x, y, kSheetWidth, h, 0, sy, op); });
}

void drawStage(Surface& surface, SheetHolder& holder, const SpeakerSheets& sheets, int n,
               const SlotTable<bool>& asked, const SlotTable<Question>& questions)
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
