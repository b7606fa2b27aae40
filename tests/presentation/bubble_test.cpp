/*
 * Draws speech bubbles on a test surface and checks them pixel by pixel: the frame, the screen
 * inside, the character cells, the cut at twenty characters, the drawing state left behind and the
 * dirty rectangle. What a bubble changed is found by comparing it with the fixture's background or
 * with a bubble of blanks. Positions are offsets from the anchor given to drawBubble; the visible
 * frame starts 4 columns right of it and 3 rows below.
 */
#include "bubble.h"

#include "screentexts.h"
#include "support.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace anzan;
using namespace anzan::test;

namespace {

const QString kAskText = qtText(anzan::kAskLine);
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

QString repeated(const QString& character, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += character;
    return text;
}

class BubbleTest : public TextSurfaceTest {
protected:
    // Clearing first keeps an earlier bubble out of the result. The image is returned by value, so
    // a caller can hold several results while the one surface is reused.
    QImage bubble(int x, int y, const QString& text)
    {
        surface.clearSurface();
        drawBubble(surface, x, y, text);
        return surface.image();
    }
};

struct Placement {
    const char* name;
    int x, y;
    QString text;
    int outerRight; // column of the outer box's right side
};

} // namespace

TEST_F(BubbleTest, TripleOutlineAroundTheCells)
{
    // The right side lies at x + 27 + 30 per character shown: 100 + 27 = 127 for no text, 200 + 27
    // + 120 = 347 for four characters, blank included, and 0 + 27 + 600 = 627 for 25 characters
    // cut to 20.
    const std::vector<Placement> cases = {
        {"empty", 100, 100, QString(), 127},
        {"question with a blank", 200, 150, QStringLiteral("3+ 4"), 347},
        {"ask line", 80, 440, kAskText, 557},
        {"capped at twenty", 0, 300, repeated(QStringLiteral("暗"), 25), 627},
        {"verdict", 220, 400, QStringLiteral("正解です！"), 397},
    };
    for (const Placement& c : cases) {
        const QImage image = bubble(c.x, c.y, c.text);
        const QRect outer(QPoint(c.x + 4, c.y + 3), QPoint(c.outerRight, c.y + 36));
        const QRgb ringColours[] = {kBlack, kWhite, kBlack};
        for (int ring = 0; ring < 3; ++ring) {
            const QRect box = outer.adjusted(ring, ring, -ring, -ring);
            for (int x = box.left(); x <= box.right(); ++x) {
                EXPECT_EQ(image.pixel(x, box.top()), ringColours[ring]) << c.name << " ring " << ring;
                EXPECT_EQ(image.pixel(x, box.bottom()), ringColours[ring]) << c.name << " ring " << ring;
            }
            for (int y = box.top(); y <= box.bottom(); ++y) {
                EXPECT_EQ(image.pixel(box.left(), y), ringColours[ring]) << c.name << " ring " << ring;
                EXPECT_EQ(image.pixel(box.right(), y), ringColours[ring]) << c.name << " ring " << ring;
            }
        }
        // The ring checks would not notice stray paint; equal bounds mean no pixel outside the
        // outer box changed.
        EXPECT_EQ(changedBounds(background, image), outer) << c.name;
    }
}

TEST_F(BubbleTest, ScreenWhitensOddRowsAndColumnsButNotTheLastColumn)
{
    // Blank characters have no ink, so the whole inside shows the screen.
    for (const int b : {0, 1, 3, 20, 25}) {
        const int x = 2;
        const int y = 200;
        const QImage image = bubble(x, y, repeated(QStringLiteral("　"), b));
        const int cells = std::min(b, 20);
        // The inside ends one column before the inner ring: offset 24 for no text, 54 for one
        // character, 624 for both 20 and 25. The row limit below matters only for no text, where
        // it is 23; one cell gives 53, cut to 33.
        const int lastColumn = 30 * cells + 24;
        const int lastScreenRow = std::min(33, 30 * cells + 23);
        for (int r = 6; r <= 33; ++r) {
            for (int c = 7; c <= lastColumn; ++c) {
                const bool white = c != lastColumn
                    && (c % 2 == 1 || (r % 2 == 1 && r <= lastScreenRow));
                const QRgb expected = white ? kWhite : background.pixel(x + c, y + r);
                ASSERT_EQ(image.pixel(x + c, y + r), expected)
                    << b << " characters, offset " << c << "," << r;
            }
        }
    }
}

TEST_F(BubbleTest, EmptyTextScreensOnlyRowsUpTo23)
{
    const int x = 100;
    const int y = 100;
    const QImage image = bubble(x, y, QString());
    // With no cells the last column is 24. Offset 8,23 is white by its odd row, 8,25 is past the
    // row limit, 9,25 is white by its odd column, and 24,7 has an odd row but lies in the last
    // column.
    EXPECT_EQ(image.pixel(x + 8, y + 23), kWhite);
    EXPECT_EQ(image.pixel(x + 8, y + 25), background.pixel(x + 8, y + 25));
    EXPECT_EQ(image.pixel(x + 9, y + 25), kWhite);
    EXPECT_EQ(image.pixel(x + 24, y + 7), background.pixel(x + 24, y + 7));
    EXPECT_EQ(image.pixel(x + 8, y + 8), background.pixel(x + 8, y + 8));
}

TEST_F(BubbleTest, CharactersSitInThirtyPixelCells)
{
    // Anchor (80, 300): the cells' top-left corners, worked out by hand from
    // x + 20 + 30 i and y + 5.
    struct Cell {
        QString character;
        QPoint corner;
    };
    const std::vector<Cell> cells = {
        {QStringLiteral("7"), {100, 305}}, {QStringLiteral("+"), {130, 305}},
        {QStringLiteral(" "), {160, 305}}, {QStringLiteral("8"), {190, 305}},
        {QStringLiteral("="), {220, 305}}, {QStringLiteral("暗"), {250, 305}},
    };
    // Six blanks give the same box width as the six characters below, so frame and screen cancel
    // out and only ink differs.
    const QString empty = repeated(QStringLiteral("　"), 6);
    const QImage blank = bubble(80, 300, empty);
    const QImage drawn = bubble(80, 300, QStringLiteral("7+ 8=暗"));

    for (const Cell& cell : cells) {
        // The character alone, printed at its corner on the empty bubble.
        surface.clearSurface();
        // This also leaves the black pen, size 20 and transparent fill that the single character
        // needs to match.
        drawBubble(surface, 80, 300, empty);
        surface.setPen(cell.corner.x(), cell.corner.y());
        surface.printText({cell.character});
        const QImage alone = surface.image();

        const QRect box(cell.corner, QSize(30, 30));
        EXPECT_EQ(drawn.copy(box), alone.copy(box)) << "cell at x " << cell.corner.x();
        // Each character but the blank has ink, and all of it in its own cell.
        const QRect ink = changedBounds(blank, alone);
        EXPECT_EQ(ink.isEmpty(), cell.character == QStringLiteral(" ")) << "cell at x " << cell.corner.x();
        if (!ink.isEmpty()) {
            EXPECT_TRUE(box.contains(ink)) << "cell at x " << cell.corner.x();
        }
    }
    // No ink outside the six cells: x 100..279, from y 305.
    const QRect ink = changedBounds(blank, drawn);
    EXPECT_TRUE(QRect(100, 305, 180, 30).contains(ink));
}

TEST_F(BubbleTest, OnlyTheFirstTwentyCharactersShow)
{
    const QString digits = QStringLiteral("一二三四五六七八九十壱弐参肆伍陸漆捌玖拾百千万");
    ASSERT_EQ(digits.size(), 23);
    const QImage all = bubble(0, 100, digits);
    // Characters 21 to 23 may change neither the text nor the box width; the next check shows that
    // the twentieth still counts.
    EXPECT_EQ(all, bubble(0, 100, digits.left(20)));
    EXPECT_NE(all, bubble(0, 100, digits.left(19)));
}

TEST_F(BubbleTest, CountsCharactersNotCodeUnits)
{
    // A character outside the BMP is one cell, though two UTF-16 units.
    const QString wide = QString::fromUcs4(U"𠮷a");
    ASSERT_EQ(wide.size(), 3);
    const QImage image = bubble(0, 0, wide);
    // Two cells end at 27 + 60 = 87; counting UTF-16 units would end at 117.
    EXPECT_EQ(changedBounds(background, image), QRect(QPoint(4, 3), QPoint(87, 36)));
}

TEST_F(BubbleTest, LeavesTransparentFillBlackPenAndSize20)
{
    for (const QString& text : {QString(), kAskText}) {
        // Each value set here differs from the one expected below, so drawBubble itself must set
        // them, even for empty text.
        surface.setFillSolid(true);
        surface.setForeColor(Qt::red);
        surface.setFontSize(9);
        drawBubble(surface, 10, 10, text);
        EXPECT_FALSE(surface.fillSolid());
        EXPECT_EQ(surface.foreColor(), QColor(Qt::black));
        EXPECT_EQ(surface.fontSize(), 20);
    }
}

TEST_F(BubbleTest, DirtyRectangleIsTheOuterBox)
{
    surface.takeDirty();
    drawBubble(surface, 80, 440, kAskText);
    EXPECT_EQ(surface.takeDirty(), QRect(QPoint(84, 443), QPoint(557, 476)));
}
