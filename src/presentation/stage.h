// The stage: speaker sheets, a figure through its mask, and the speakers with their bubbles.
#pragma once

#include <QImage>

#include <array>

#include "gamefacts.h"
#include "question.h"
#include "surface.h"

namespace anzan {

// Picture1: the sheet currently held, and its h.
struct SheetHolder {
    QImage picture;
    int halfHeight = 0;
};

using SpeakerSheets = SlotTable<QImage>;

// h of a sheet: half its height, a half going to the even neighbour (881 -> 440).
int halfHeightOf(int pictureHeight);

// Why a sheet of this size cannot show its speaker, or an empty string when
// it can: it must be at least as wide as the figure, and its ask bubble at
// 880 - h must lie wholly inside the drawing area (180 x 874 to 180 x 1766).
QString sheetSizeProblem(QSize size);
// Reads a speaker sheet file, keeping only the figure's columns; throws
// PictureError for a file loadPicture refuses and for a sheet of a size
// sheetSizeProblem refuses.
QImage loadSheetPicture(const QString& path);

void loadSpeakerSheet(SheetHolder& holder, const SpeakerSheets& sheets, SpeakerSlot p);
// Draws the held figure through its mask with its top-left corner at (x, y).
void drawSpeaker(Surface& surface, const SheetHolder& holder, int x, int y);
// The same onto any picture (Format_RGB32), for tools that draw off the surface.
void drawFigure(QImage& target, const QImage& sheet, int x, int y);
// The stage of question n: every speaker 0..n not yet asked, all figures first,
// then all bubbles. Leaves sheet n in the holder.
void drawStage(Surface& surface, SheetHolder& holder, const SpeakerSheets& sheets, int n,
               const SlotTable<bool>& asked, const SlotTable<Question>& questions);

struct SlotPlace {
    int figureX, figureY, bubbleX, bubbleY;
};

inline constexpr std::array<SlotPlace, kSpeakerCount> stageSlotTable{{
    {200, 0, 200, 150},
    {20, 0, 20, 120},
    {380, 0, 380, 150},
    {0, 140, 0, 280},
    {320, 160, 320, 300},
    {160, 120, 160, 240},
    {460, 140, 460, 260},
    {40, 300, 40, 420},
    {410, 300, 410, 420},
    {220, 270, 220, 390},
}};

// The one speaker of an ask: figure at the top centre, its bubble below it.
inline constexpr int kAskFigureX = 230;
inline constexpr int kAskFigureY = 0;
inline constexpr int kAskBubbleX = 80;
constexpr int askBubbleY(int halfHeight) { return 880 - halfHeight; }

// The verdict screens: the figure stands on the bottom edge.
inline constexpr int kVerdictFigureX = 230;
constexpr int verdictFigureY(int halfHeight) { return kSurfaceHeight - halfHeight; }
inline constexpr int kVerdictBubbleX = 220; // "正解です！" / "違います！"
inline constexpr int kVerdictBubbleY = 400;
inline constexpr int kRevealBubbleX = 100; // the question that was missed
inline constexpr int kRevealBubbleY = 400;

} // namespace anzan
