/*
 * Checks how a speaker sheet is split into figure and mask, how the figure is combined with the
 * picture behind it, and which figures and bubbles the stage shows. The speaker tests load a sheet
 * into a SheetHolder, draw from it and recompute each surface pixel as (background AND mask) OR
 * figure. The stage tests use plain coloured blocks instead, so a figure can be recognised by
 * counting its colour. The holder is shared state: drawStage changes it, and the sheet it ends on
 * is checked too.
 */
#include "stage.h"

#include "support.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace anzan;
using namespace anzan::test;

using SpeakerTest = PatternSurfaceTest;

// The result is half the height, with a tie going to the even neighbour: 881 gives 440.5 and so
// 440, while 883 gives 441.5 and so 442. Rounding up leaves the sheet too short for a full mask,
// since 2 * 442 + 1 is 885 rows.
TEST(HalfHeight, HalvesRoundingAHalfToEven)
{
    const std::vector<std::pair<int, int>> cases = {
        {881, 440}, {883, 442}, {880, 440}, {882, 441}, {9, 4}, {11, 6}, {1, 0}, {3, 2}, {0, 0}};
    for (const auto& [height, h] : cases)
        EXPECT_EQ(halfHeightOf(height), h) << height;
}

TEST_F(SpeakerTest, FigureIsPunchedThroughItsMaskThenPainted)
{
    // 881 rows: figure rows 0..439, a spare row 440, mask rows 441..880.
    QImage sheet = mixedPicture(kSheetWidth, 881);
    // Columns 0 to 59 must leave the background as it is and columns 60 to 119 must show the
    // figure alone. The remaining columns keep mixed bits in both halves, which checks the AND and
    // OR bit by bit.
    for (int y = 0; y < 440; ++y) {
        for (int x = 0; x < 60; ++x) {
            sheet.setPixel(x, y, qRgb(0, 0, 0));             // ground of the figure ...
            sheet.setPixel(x, y + 441, qRgb(255, 255, 255)); // ... where the mask lets the picture through
        }
        for (int x = 60; x < 120; ++x)
            sheet.setPixel(x, y + 441, qRgb(0, 0, 0)); // under the figure
    }
    for (int x = 0; x < kSheetWidth; ++x)
        sheet.setPixel(x, 440, qRgb(255, 0, 0)); // never shown

    SpeakerSheets sheets;
    sheets[4] = sheet;
    SheetHolder holder;
    loadSpeakerSheet(holder, sheets, 4);
    ASSERT_EQ(holder.halfHeight, 440);

    drawSpeaker(surface, holder, kAskFigureX, kAskFigureY);
    const QImage& image = surface.image();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            QRgb expected = background.pixel(x, y);
            const int sx = x - 230;
            if (sx >= 0 && sx < kSheetWidth && y < 440)
                expected = (expected & sheet.pixel(sx, y + 441)) | sheet.pixel(sx, y);
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(240, 100), background.pixel(240, 100)); // black over white
    EXPECT_EQ(image.pixel(300, 100), sheet.pixel(70, 100));      // figure over black
    EXPECT_NE(image.pixel(300, 440), qRgb(255, 0, 0));
}

struct SheetCase {
    const char* name;
    int width, height;
};

TEST_F(SpeakerTest, SmallNarrowOrShortSheetsNeverReadOutsideThePicture)
{
    // A full sheet has 2h + 1 rows. Height 9 gives h = 4 and fits exactly; 10 gives h = 5 and
    // lacks one row; 11 gives h = 6 and lacks two. Height 1 gives h = 0, so nothing is drawn.
    const std::vector<SheetCase> cases = {
        {"exact fit", kSheetWidth, 9}, {"one row short", kSheetWidth, 10}, {"two rows short", kSheetWidth, 11},
        {"narrow", 7, 9},            {"wide", 200, 13},          {"tiny", 3, 3},
        {"one row", kSheetWidth, 1},         {"empty", 0, 0},
    };
    for (const SheetCase& c : cases) {
        const QImage sheet = c.width > 0 ? mixedPicture(c.width, c.height) : QImage();
        SpeakerSheets sheets;
        sheets[0] = sheet;
        SheetHolder holder;
        loadSpeakerSheet(holder, sheets, 0);
        const int h = holder.halfHeight;
        ASSERT_EQ(h, halfHeightOf(c.height)) << c.name;

        surface.clearSurface();
        drawSpeaker(surface, holder, 100, 50);
        const QImage& image = surface.image();
        // Rows of mask that the picture lacks leave the picture behind unpunched.
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                QRgb expected = background.pixel(x, y);
                const int sx = x - 100;
                const int sy = y - 50;
                if (sx >= 0 && sx < std::min(kSheetWidth, c.width) && sy >= 0 && sy < h) {
                    // The mask starts at row h + 1. With 11 rows and h = 6, mask rows 7 to 10
                    // serve figure rows 0 to 3, and rows 4 and 5 are only ORed onto the
                    // background.
                    if (sy + h + 1 < c.height)
                        expected &= sheet.pixel(sx, sy + h + 1);
                    expected |= sheet.pixel(sx, sy);
                }
                ASSERT_EQ(image.pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SpeakerTest, FigurePastTheSurfaceEdgeIsCutOff)
{
    const QImage sheet = mixedPicture(kSheetWidth, 881);
    SheetHolder holder{sheet, halfHeightOf(sheet.height())};
    drawSpeaker(surface, holder, 500, 300);
    const QRect changed = changedBounds(background, surface.image());
    EXPECT_TRUE(QRect(500, 300, 140, 180).contains(changed));
    // From 500, 300 the surface has room for 140 columns and 180 rows, so its last pixel takes
    // sheet column 139 and row 179, unscaled, with the mask 441 rows further down.
    const QRgb bottomRight = (background.pixel(639, 479) & sheet.pixel(139, 179 + 441)) | sheet.pixel(139, 179);
    EXPECT_EQ(surface.image().pixel(639, 479), bottomRight);
}

// --- the stage -------------------------------------------------------------------

namespace {

// Each speaker an opaque block in a colour no bubble or background can give.
QRgb speakerColour(int p) { return qRgb(20 * p + 5, 100, 255); }

SpeakerSheets blockSheets()
{
    SpeakerSheets sheets;
    for (int p = 0; p < static_cast<int>(sheets.size()); ++p) {
        // For p = 3, h is 26 and the sheet has 53 rows, whose half 26.5 rounds back to 26. An odd
        // h such as 21 would come back as 22. The differing heights also let the holder's
        // halfHeight tell which sheet was loaded.
        const int h = 20 + 2 * p; // even, so that 2h + 1 rows give back h
        QImage sheet(kSheetWidth, 2 * h + 1, QImage::Format_RGB32);
        sheet.fill(qRgb(0, 0, 0)); // mask black everywhere: the figure covers its block
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kSheetWidth; ++x)
                sheet.setPixel(x, y, speakerColour(p));
        sheets[p] = sheet;
    }
    return sheets;
}

SlotTable<Question> questionTable()
{
    SlotTable<Question> questions{};
    for (std::size_t p = 0; p < questions.size(); ++p)
        questions[p].text = std::to_string(p) + "+1";
    return questions;
}

// The alpha bits are forced on before comparing, so only the colour decides.
int countColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xFF000000u) == colour;
    return count;
}

struct StageCase {
    const char* name;
    int n;
    std::set<int> asked;
    std::set<int> shown;
};

class StageTest : public TextSurfaceTest {
protected:
    SheetHolder holder;
    const SpeakerSheets sheets = blockSheets();
    const SlotTable<Question> questions = questionTable();
};

} // namespace

TEST_F(StageTest, ShowsEverySpeakerUpToNNotYetAsked)
{
    // A slot is expected when its index is at most n and it is not in asked. With n = 9 and slots
    // 2 and 5 asked, eight of the ten remain.
    const std::vector<StageCase> cases = {
        {"question 1", 1, {}, {0, 1}},
        {"question 9", 9, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"question 9 repeated", 9, {2, 5}, {0, 1, 3, 4, 6, 7, 8, 9}},
        {"question 4, one left", 4, {0, 1, 2, 3}, {4}},
        {"all asked", 3, {0, 1, 2, 3}, {}},
    };
    for (const StageCase& c : cases) {
        SlotTable<bool> asked{};
        for (const int p : c.asked)
            asked[p] = true;
        surface.clearSurface();
        drawStage(surface, holder, sheets, c.n, asked, questions);
        const QImage& image = surface.image();
        for (int p = 0; p < kSpeakerCount; ++p) {
            const bool shown = c.shown.count(p) > 0;
            const SlotPlace& place = stageSlotTable[p];
            // Bubbles and later figures may cover part of a block, so no exact count is expected.
            // Together the two checks demand more than 100 pixels for a shown figure and none for
            // a hidden one; a few stray pixels fail.
            EXPECT_EQ(countColour(image, speakerColour(p)) > 100, shown) << c.name << " figure " << p;
            EXPECT_EQ(countColour(image, speakerColour(p)) == 0, !shown) << c.name << " figure " << p;
            // The outer ring's corner is black and the next ring's is white, which marks a bubble
            // at this place.
            const QRgb corner = image.pixel(place.bubbleX + 4, place.bubbleY + 3) | 0xFF000000u;
            const QRgb ring = image.pixel(place.bubbleX + 5, place.bubbleY + 4) | 0xFF000000u;
            EXPECT_EQ(corner == qRgb(0, 0, 0) && ring == qRgb(255, 255, 255), shown)
                << c.name << " bubble " << p;
        }
        // This holds even when every slot is asked and no figure is drawn.
        EXPECT_EQ(holder.picture, sheets[c.n]) << c.name;
        EXPECT_EQ(holder.halfHeight, 20 + 2 * c.n) << c.name;
    }
}

TEST_F(StageTest, BubblesLieOverEveryFigureAndLaterSlotsOverEarlier)
{
    // Figure 3 comes from a later slot than bubble 1, so drawing each figure with its bubble, slot
    // by slot, would leave figure 3's colour at the first point instead of the bubble's black.
    drawStage(surface, holder, sheets, kQuestionCount, {}, questions);
    const QImage& image = surface.image();
    // Bubble 1's outer left side crosses figure 3, bubble 2's crosses figure 4.
    EXPECT_EQ(image.pixel(24, 145) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(384, 170) | 0xFF000000u, qRgb(0, 0, 0));
    // Figure 6 overlaps figure 4.
    EXPECT_EQ(image.pixel(499, 162) | 0xFF000000u, speakerColour(6));
    // Figure 4 does show where nothing covers it, so the point above is a real overlap.
    EXPECT_EQ(image.pixel(321, 170) | 0xFF000000u, speakerColour(4));
}

TEST_F(StageTest, HolderEndsOnSheetNEvenWhenItWasAsked)
{
    // Slots 0 to 2 are still shown, so a holder left on the last figure drawn would have sheet 2
    // and a half height of 24, not 26.
    SlotTable<bool> asked{};
    asked[3] = true;
    drawStage(surface, holder, sheets, 3, asked, questions);
    EXPECT_EQ(holder.picture, sheets[3]);
    EXPECT_EQ(holder.halfHeight, 26);
}
