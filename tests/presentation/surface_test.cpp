/*
 * Checks the surface's operations one at a time by drawing on a known background and comparing
 * pixels with it, so both missing and stray pixels are found. The fixture's tests share a surface
 * and a copy of its bare background; loops clear or replace the background between cases so that
 * no drawing leaks into the next one. Settings such as font size, colour and filling are state of
 * the surface and are set before the drawing that needs them. Later parts cover masked copies,
 * text and the rectangle reported as dirty.
 */
#include "surface.h"

#include "support.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using namespace anzan;
using namespace anzan::test;

namespace {

using Point = std::pair<int, int>;

// Finds pixels by colour alone, so something drawn in the colour already there does not count.
// Both images must have the same size, because the loops run over the first one's.
std::set<Point> changedPixels(const QImage& before, const QImage& after)
{
    std::set<Point> points;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                points.insert({x, y});
    return points;
}

// Both ends belong to the run: rowRun(5, 10, 13) has four points. An end before the start gives an
// empty set.
std::set<Point> rowRun(int y, int fromX, int toX)
{
    std::set<Point> points;
    for (int x = fromX; x <= toX; ++x)
        points.insert({x, y});
    return points;
}

// Like rowRun but downwards, with the fixed column first: columnRun(3, 2, 5) covers rows 2 to 5 of
// column 3.
std::set<Point> columnRun(int x, int fromY, int toY)
{
    std::set<Point> points;
    for (int y = fromY; y <= toY; ++y)
        points.insert({x, y});
    return points;
}

// A set holds a shared point once, so runs may meet at corners. The box outline below has rows of
// 6 and 6 and columns of 5 and 5, which makes 18 points and not 22.
std::set<Point> joined(std::initializer_list<std::set<Point>> parts)
{
    std::set<Point> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

using SurfaceTest = PatternSurfaceTest;

} // namespace

TEST(GameFont, JapaneseFamilyRendersKanji)
{
    ASSERT_TRUE(installGameFont());
    Surface surface;
    // QFontInfo tells which family was really found for the font, while the font itself only holds
    // the one asked for.
    const QString family = QFontInfo(surface.font()).family();
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) << family.toStdString();

    // Two different kanji must give two different ink shapes, not the same box.
    const QImage blank = surface.image();
    surface.printText({QStringLiteral("暗")});
    const QImage first = surface.image();
    // The clear also returns the pen to (0, 0), so the second kanji lands where the first stood
    // and the two pictures can differ by shape only.
    surface.clearSurface();
    surface.printText({QStringLiteral("算")});
    const QImage second = surface.image();
    EXPECT_GT(countChanged(blank, first), 30);
    EXPECT_GT(countChanged(blank, second), 30);
    EXPECT_NE(first, second);
}

TEST(Surface, StartsAsGreyImageAt96Dpi)
{
    // The argument is the width; the height is 480 whatever the width.
    Surface surface(632);
    const QImage& image = surface.image();
    EXPECT_EQ(image.size(), QSize(632, 480));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Dots per metre are whole numbers: 96 / 0.0254 is about 3779.5, rounded to 3780. Reading it
    // back as dots per inch gives 96 again.
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 3780);
    EXPECT_EQ(image.logicalDpiY(), 96);
    for (const auto& [x, y] : {Point{0, 0}, Point{631, 479}, Point{300, 200}})
        EXPECT_EQ(pixel(surface, x, y), qtColour(kBackColour).rgb());
}

TEST(Surface, BackgroundIsDrawnUnscaledOverGrey)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    // Marks the picture's last pixel. It is found at (99, 49) only if the picture is neither
    // scaled nor shifted, and the next column and row must already be grey.
    picture.setPixel(99, 49, qRgb(200, 100, 50));
    Surface surface;
    surface.setBackground(picture);
    EXPECT_EQ(pixel(surface, 0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(pixel(surface, 99, 49), qRgb(200, 100, 50));
    EXPECT_EQ(pixel(surface, 100, 49), qtColour(kBackColour).rgb());
    EXPECT_EQ(pixel(surface, 99, 50), qtColour(kBackColour).rgb());
    EXPECT_EQ(pixel(surface, 639, 479), qtColour(kBackColour).rgb());
    // Putting up a picture must leave the surface's resolution alone, since the size of text in
    // pixels follows from it.
    EXPECT_EQ(surface.image().dotsPerMeterX(), 3780);
}

TEST(Surface, BackgroundFileIsReadOnEveryCall)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("背景.png"));
    QImage picture(8, 8, QImage::Format_RGB32);

    picture.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(picture.save(path));
    Surface surface;
    surface.setBackground(path);
    EXPECT_EQ(pixel(surface, 3, 3), qRgb(255, 0, 0));

    // The same path now holds another picture. An image kept by file name would still come out
    // red.
    picture.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(picture.save(path));
    surface.setBackground(path);
    EXPECT_EQ(pixel(surface, 3, 3), qRgb(0, 0, 255));
    // The picture is 8 pixels wide, so column 8 is the first one outside it.
    EXPECT_EQ(pixel(surface, 8, 3), qtColour(kBackColour).rgb());
}

TEST(Surface, ReadsJpegPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("正解.jpg"));
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(qRgb(250, 250, 250));
    ASSERT_TRUE(picture.save(path, "JPG"));
    const QImage loaded = loadPicture(path);
    EXPECT_EQ(loaded.size(), QSize(64, 32));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    // JPEG does not keep colours exactly, so the red part may fall a little short of the 250 that
    // was saved.
    EXPECT_GE(qRed(loaded.pixel(10, 10)), 245);
}

TEST(Surface, MissingOrBrokenPictureNamesItsFullPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile broken(dir.filePath(QStringLiteral("失敗.jpg")));
    // This file exists but cannot be decoded, while the other name in the loop does not exist at
    // all. Both have to end in the same kind of error.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const QString previous = QDir::currentPath();
    // The relative names are resolved against the current directory, so it is moved to the
    // temporary one to make the expected full path known.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const QString& relative : {QStringLiteral("Pic/人3.jpg"), QStringLiteral("失敗.jpg")}) {
        Surface surface;
        const QString full = QDir(dir.path()).absoluteFilePath(relative);
        try {
            surface.setBackground(relative);
            // Reached only when the call returns normally, which is what must not happen here.
            ADD_FAILURE() << "no error for " << relative.toStdString();
        } catch (const PictureError& error) {
            EXPECT_EQ(error.path(), full);
            EXPECT_NE(QString::fromUtf8(error.what()).indexOf(full), -1) << error.what();
        }
    }
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow. An ASSERT inside the loop would return before this line.
    QDir::setCurrent(previous);
}

TEST_F(SurfaceTest, ClearRestoresBackgroundAndPen)
{
    surface.drawBox(10, 10, 50, 50, Qt::red);
    surface.setPen(100, 40);
    surface.clearSurface();
    EXPECT_EQ(surface.image(), background);
    // Since a clear moves the pen as well, text that follows one needs its position set after the
    // clear, not before it.
    EXPECT_EQ(surface.penX(), 0);
    EXPECT_EQ(surface.penY(), 0);
}

TEST_F(SurfaceTest, NewBackgroundReplacesDrawing)
{
    surface.drawBox(10, 10, 50, 50, Qt::red);
    QImage plain(640, 480, QImage::Format_RGB32);
    plain.fill(qRgb(1, 2, 3));
    surface.setBackground(plain);
    EXPECT_EQ(surface.image(), plain);
    // From here a clear must go back to the new picture and not to the pattern the fixture started
    // with.
    surface.clearSurface();
    EXPECT_EQ(surface.image(), plain);
}

// A line from one end point to the other, with the exact set of pixels it may change.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::set<Point> expected;
};

TEST_F(SurfaceTest, LinesLeaveTheirEndPointUndrawn)
{
    // The end point is left out, so direction matters: 10 to 14 draws columns 10 to 13, but 14 to
    // 10 draws 11 to 14. Clipping must not shift this: from row -10 to row 2 only rows 0 and 1
    // remain. A line whose ends coincide draws nothing.
    const std::vector<LineCase> cases = {
        {"rightwards", 10, 5, 14, 5, rowRun(5, 10, 13)},
        {"leftwards", 14, 5, 10, 5, rowRun(5, 11, 14)},
        {"downwards", 3, 2, 3, 6, columnRun(3, 2, 5)},
        {"upwards", 3, 6, 3, 2, columnRun(3, 3, 6)},
        {"diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"one point", 5, 5, 5, 5, {}},
        {"across the whole width", -5, 3, 700, 3, rowRun(3, 0, 639)},
        {"from above the top", 3, -10, 3, 2, columnRun(3, 0, 1)},
        {"last row", 630, 479, 640, 479, rowRun(479, 630, 639)},
        {"wholly outside", -9, -5, -1, -5, {}},
    };
    for (const LineCase& c : cases) {
        surface.clearSurface();
        surface.drawLine(c.x1, c.y1, c.x2, c.y2, Qt::white);
        // Comparing whole sets catches a pixel too many as well as one too few.
        EXPECT_EQ(changedPixels(background, surface.image()), c.expected) << c.name;
        for (const auto& [x, y] : c.expected)
            EXPECT_EQ(pixel(surface, x, y), qRgb(255, 255, 255)) << c.name;
    }
}

TEST_F(SurfaceTest, SlantedLineStepsOnePixelPerMajorStep)
{
    for (const auto& [x2, y2] : {Point{40, 17}, Point{13, 60}, Point{0, 45}, Point{30, 2}}) {
        surface.clearSurface();
        surface.drawLine(10, 20, x2, y2, Qt::white);
        const auto points = changedPixels(background, surface.image());
        // One pixel per step along the longer direction, start included and end left out. From
        // (10, 20) to (40, 17) the distances are 30 and 3, so 30 pixels; to (0, 45) they are 10
        // and 25, so 25.
        const int steps = std::max(std::abs(x2 - 10), std::abs(y2 - 20));
        EXPECT_EQ(static_cast<int>(points.size()), steps) << x2 << "," << y2;
        EXPECT_TRUE(points.count({10, 20}));
        EXPECT_FALSE(points.count({x2, y2}));
        EXPECT_TRUE(QRect(QPoint(std::min(10, x2), std::min(20, y2)), QPoint(std::max(10, x2), std::max(20, y2))).contains(
            changedBounds(background, surface.image())));
    }
}

TEST_F(SurfaceTest, BoxOutlineIncludesBothCornersAndLeavesInsideAlone)
{
    const std::set<Point> outline = joined({rowRun(20, 10, 15), rowRun(24, 10, 15),
                                            columnRun(10, 20, 24), columnRun(15, 20, 24)});
    // The corners come in three orders, including one that runs from top right to bottom left, and
    // each must give the same outline.
    for (const auto& [from, to] : {std::pair{Point{10, 20}, Point{15, 24}},
                                   std::pair{Point{15, 24}, Point{10, 20}},
                                   std::pair{Point{15, 20}, Point{10, 24}}}) {
        surface.clearSurface();
        surface.drawBox(from.first, from.second, to.first, to.second, Qt::black);
        EXPECT_EQ(changedPixels(background, surface.image()), outline);
    }
    surface.clearSurface();
    // Both corners belong to a box, so a box from a point to itself is one pixel, where a line
    // from a point to itself leaves none.
    surface.drawBox(7, 7, 7, 7, Qt::black);
    EXPECT_EQ(changedPixels(background, surface.image()), (std::set<Point>{{7, 7}}));
}

TEST_F(SurfaceTest, SolidBoxIsFilledWithFillColour)
{
    surface.setFillSolid(true);
    surface.setFillColor(QColor(0, 0, 255));
    surface.drawBox(10, 20, 15, 24, Qt::black);
    EXPECT_EQ(pixel(surface, 10, 20), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(surface, 15, 22), qRgb(0, 0, 0));
    // The filling covers only the inside, here columns 11 to 14 and rows 21 to 23, and the outline
    // keeps its own colour around it.
    EXPECT_EQ(pixel(surface, 11, 21), qRgb(0, 0, 255));
    EXPECT_EQ(pixel(surface, 14, 23), qRgb(0, 0, 255));
    EXPECT_EQ(changedBounds(background, surface.image()), QRect(QPoint(10, 20), QPoint(15, 24)));
}

TEST_F(SurfaceTest, BoxPartlyOffTheSurfaceIsClipped)
{
    // The left and top edges lie at -3, outside the surface, and must not be pulled in to row or
    // column 0. Only the parts of row 5 and column 5 from 0 to 5 are seen.
    surface.drawBox(-3, -3, 5, 5, Qt::black);
    EXPECT_EQ(changedPixels(background, surface.image()),
              joined({rowRun(5, 0, 5), columnRun(5, 0, 5)}));
}

TEST_F(SurfaceTest, EllipseOutlineAndFill)
{
    surface.setFillSolid(true);
    surface.setFillColor(QColor(0, 0, 255));
    surface.drawEllipse(240, 265, 10, Qt::red, 1.0);
    const QRect bounds = changedBounds(background, surface.image());
    // The outline may lie one pixel to either side of the mathematical edge, so the bounds allow
    // for that. The colour checks below use the bounds that were found instead of computed ones.
    EXPECT_LE(std::abs(bounds.left() - 230), 1);
    EXPECT_LE(std::abs(bounds.right() - 250), 1);
    EXPECT_LE(std::abs(bounds.top() - 255), 1);
    EXPECT_LE(std::abs(bounds.bottom() - 275), 1);
    EXPECT_EQ(pixel(surface, 240, 265), qRgb(0, 0, 255));
    EXPECT_EQ(pixel(surface, bounds.left(), 265), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(surface, 240, bounds.top()), qRgb(255, 0, 0));

    surface.clearSurface();
    surface.setFillSolid(false);
    // Aspect 0.5 halves the vertical radius to 5, hence rows 260 to 270. Without filling, the
    // pattern has to show through at the centre.
    surface.drawEllipse(240, 265, 10, Qt::red, 0.5);
    const QRect flatter = changedBounds(background, surface.image());
    EXPECT_LE(std::abs(flatter.top() - 260), 1);
    EXPECT_LE(std::abs(flatter.bottom() - 270), 1);
    EXPECT_EQ(pixel(surface, 240, 265), patternAt(240, 265));
}

TEST_F(SurfaceTest, NearlyFlatEllipseIsStillAVisibleStroke)
{
    surface.setFillSolid(true);
    surface.setFillColor(QColor(255, 128, 0));
    // With radius 10 these give vertical radii from practically nothing to 0.4 and 1 pixel. All
    // must leave a stroke of full width, at most five rows high, instead of disappearing.
    for (const double aspect : {3e-17, 0.0, 0.04, 0.1}) {
        surface.clearSurface();
        surface.drawEllipse(380, 265, 10, QColor(255, 128, 0), aspect);
        const QRect bounds = changedBounds(background, surface.image());
        EXPECT_FALSE(bounds.isEmpty()) << aspect;
        EXPECT_LE(std::abs(bounds.left() - 370), 1) << aspect;
        EXPECT_LE(std::abs(bounds.right() - 390), 1) << aspect;
        EXPECT_GE(bounds.top(), 263) << aspect;
        EXPECT_LE(bounds.bottom(), 267) << aspect;
        EXPECT_EQ(pixel(surface, 380, 265), qRgb(255, 128, 0)) << aspect;
    }
}

// --- masked copies -------------------------------------------------------------

TEST_F(SurfaceTest, RasterCopiesCombineEveryBitwise)
{
    const QImage holder = mixedPicture(40, 30);
    const QRect target(100, 60, 20, 10);
    // Added to a surface position, this gives the holder position it is copied from: (100, 60)
    // plus (-95, -53) is (5, 7).
    const QPoint sourceOffset = QPoint(5, 7) - target.topLeft();
    for (const RasterOp op : {RasterOp::SrcAnd, RasterOp::SrcPaint}) {
        // Both operations combine with what is already on the surface, so the second one needs the
        // background back first.
        surface.clearSurface();
        surface.blitFromHolder(holder, target.x(), target.y(), target.width(), target.height(), 5, 7, op);
        const QImage& image = surface.image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb expected = background.pixel(x, y);
                if (target.contains(x, y)) {
                    const QRgb source = mixedAt(x + sourceOffset.x(), y + sourceOffset.y());
                    expected = op == RasterOp::SrcAnd ? (expected & source) : (expected | source);
                }
                // The result must be opaque whatever the operation does to the top byte, so that
                // byte is set in the expected value. ASSERT ends the test at the first wrong
                // pixel, which avoids a report for each of them.
                ASSERT_EQ(image.pixel(x, y), expected | 0xFF000000u) << x << "," << y;
            }
        }
    }
}

// dx and dy are the position on the surface, sx and sy the one in the holder, and touched is the
// part of the target left after clipping to both.
struct ClipCase {
    const char* name;
    int dx, dy, w, h, sx, sy;
    QRect touched; // on the surface; empty when nothing may change
};

TEST_F(SurfaceTest, RasterCopyIsClippedToHolderAndSurface)
{
    const QImage holder = mixedPicture(40, 30);
    // Clipping on one side has to move the other along. With a holder start of (-3, -2) the first
    // three columns and two rows have no source, so 20 by 10 at (100, 100) shrinks to 17 by 8 at
    // (103, 102), which reads the holder from (0, 0). A size of zero or less copies nothing.
    const std::vector<ClipCase> cases = {
        {"left of the surface", -5, 0, 20, 10, 0, 0, QRect(0, 0, 15, 10)},
        {"past the bottom right", 630, 475, 20, 10, 0, 0, QRect(630, 475, 10, 5)},
        {"past the holder's end", 100, 100, 20, 10, 30, 25, QRect(100, 100, 10, 5)},
        {"before the holder's start", 100, 100, 20, 10, -3, -2, QRect(103, 102, 17, 8)},
        {"larger than the holder", 0, 0, 500, 500, 0, 0, QRect(0, 0, 40, 30)},
        {"wholly outside the holder", 100, 100, 20, 10, 40, 0, QRect()},
        {"wholly off the surface", 640, 0, 20, 10, 0, 0, QRect()},
        {"no width", 100, 100, 0, 10, 0, 0, QRect()},
        {"negative height", 100, 100, 20, -4, 0, 0, QRect()},
    };
    for (const ClipCase& c : cases) {
        surface.clearSurface();
        surface.blitFromHolder(holder, c.dx, c.dy, c.w, c.h, c.sx, c.sy, RasterOp::SrcPaint);
        const QImage& image = surface.image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb expected = background.pixel(x, y);
                // Uses the positions as they were before clipping, so a copy that clips correctly
                // but reads from the wrong place in the holder is found too.
                if (c.touched.contains(x, y))
                    expected |= mixedAt(x - c.dx + c.sx, y - c.dy + c.sy);
                ASSERT_EQ(image.pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SurfaceTest, RasterCopyReadsHoldersOfOtherFormats)
{
    QImage grey(30, 20, QImage::Format_Grayscale8);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            grey.setPixel(x, y, (x * 9 + y * 5) & 0xFF);
    surface.blitFromHolder(grey, 10, 10, 30, 20, 0, 0, RasterOp::SrcAnd);
    const QImage viaGrey = surface.image();
    surface.clearSurface();
    // The same holder turned into RGB32 beforehand gives the reference, so the copy has to convert
    // other formats with the same result as Qt.
    surface.blitFromHolder(grey.convertToFormat(QImage::Format_RGB32), 10, 10, 30, 20, 0, 0,
                           RasterOp::SrcAnd);
    EXPECT_EQ(viaGrey, surface.image());
    // Two copies that did nothing would also be equal, so one of them must differ from the
    // background.
    EXPECT_NE(viaGrey, background);
}

// --- text ------------------------------------------------------------------------

class TextTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no text test goes on
        // without the font.
        ASSERT_TRUE(installGameFont());
        // This override replaces the base's set-up, so it has to be called here before the surface
        // is used.
        SurfaceTest::SetUp();
        surface.setFontSize(20);
    }

    // Clears first and then sets the pen, because the clear would reset it. The image is returned
    // by value, so a later print does not change a picture already taken, while colour and font
    // size carry over from the caller.
    QImage printedAt(double x, double y, std::initializer_list<PrintItem> items)
    {
        surface.clearSurface();
        surface.setPen(x, y);
        surface.printText(items);
        return surface.image();
    }
};

TEST_F(TextTest, CellTopLeftSitsAtThePen)
{
    const QImage at = printedAt(100, 50, {QStringLiteral("暗")});
    const QRect ink = changedBounds(background, at);
    ASSERT_FALSE(ink.isEmpty());
    const int lineHeight = surface.lineHeight();
    // 20 points are 20 x 96 / 72 = 26.7 pixels, so a full-width cell is 27 wide. All the ink has
    // to stay inside that cell, one line high.
    EXPECT_TRUE(QRect(100, 50, 27, lineHeight).contains(ink)) << ink.x() << "," << ink.y() << " "
                                                            << ink.width() << "x" << ink.height();
    // A kanji fills most of its cell: its ink starts close to the cell's top-left.
    EXPECT_LE(ink.left(), 104);
    EXPECT_LE(ink.top(), 55);

    const QImage moved = printedAt(103, 52, {QStringLiteral("暗")});
    // Moving the pen by whole pixels must move the ink by exactly as much and keep its number of
    // pixels: the shape does not depend on the place.
    EXPECT_EQ(changedBounds(background, moved), ink.translated(3, 2));
    EXPECT_EQ(countChanged(background, moved), countChanged(background, at));
}

TEST_F(TextTest, DrawsInForeColourWithoutPaintingBehind)
{
    surface.setForeColor(Qt::red);
    const QImage red = printedAt(200, 100, {QStringLiteral("暗")});
    bool pureRed = false;
    // Edge pixels are blended with the pattern, so the search is for at least one pixel inside a
    // stroke that has the full colour.
    for (int y = 100; y < 130; ++y)
        for (int x = 200; x < 230; ++x)
            pureRed = pureRed || (red.pixel(x, y) | 0xFF000000u) == qRgb(255, 0, 0);
    EXPECT_TRUE(pureRed);
    // Blank characters have no ink, so nothing behind them changes.
    EXPECT_EQ(printedAt(200, 100, {QStringLiteral("　 　")}), background);
}

TEST_F(TextTest, ItemsFollowOneAnotherAtTheirWidth)
{
    const QImage joinedText = printedAt(10, 10, {QStringLiteral("失敗　あと12回")});
    // Each item has to start where the one before it ended, with no gap and no line end between
    // them, even when the cut falls between a digit and the text after it.
    const QImage items = printedAt(10, 10, {QStringLiteral("失敗"), QStringLiteral("　あと"),
                                            QStringLiteral("1"), QStringLiteral("2回")});
    EXPECT_EQ(joinedText, items);
    EXPECT_NE(joinedText, background);
}

TEST_F(TextTest, NumberItemsAreSignedFormAndABlank)
{
    // A number is printed with a sign place in front, blank unless negative, and one blank behind:
    // 2 becomes " 2 " and -3 becomes "-3 ".
    const std::vector<std::pair<long long, QString>> cases = {
        {2, QStringLiteral(" 2 ")}, {0, QStringLiteral(" 0 ")}, {10, QStringLiteral(" 10 ")},
        {-3, QStringLiteral("-3 ")}};
    for (const auto& [number, text] : cases) {
        const QImage asNumber = printedAt(0, 0, {QStringLiteral("あと"), number, QStringLiteral("回")});
        const QImage asText = printedAt(0, 0, {QStringLiteral("あと"), text, QStringLiteral("回")});
        EXPECT_EQ(asNumber, asText) << number;
    }
    const QImage withoutNumber = printedAt(0, 0, {QStringLiteral("あと"), QStringLiteral("回")});
    // Shows that the number leaves ink at all; otherwise the comparisons above could hold with
    // both forms printing nothing for it.
    EXPECT_NE(printedAt(0, 0, {QStringLiteral("あと"), 2LL, QStringLiteral("回")}), withoutNumber);
}

TEST_F(TextTest, EachCallEndsWithALineEnd)
{
    for (const double size : {10.0, 20.0, 43.0, 100.0}) {
        surface.setFontSize(size);
        surface.setPen(50, 10);
        surface.printText({QStringLiteral("　　ひゃく")});
        // The next line starts at column 0 and not at column 50, where this one began, so a caller
        // that wants an indent has to set the pen again.
        EXPECT_EQ(surface.penX(), 0) << size;
        EXPECT_EQ(surface.penY(), 10 + surface.lineHeight()) << size;
        EXPECT_EQ(surface.lineHeight(), QFontMetrics(surface.font(), &surface.image()).lineSpacing());
        // One line of the font: at least its pixel size, not much more.
        const double pixels = size * 96 / 72;
        // At 20 points the font is 26.7 pixels high, so the line height must lie between 26 and
        // 33.
        EXPECT_GE(surface.lineHeight(), std::floor(pixels)) << size;
        EXPECT_LE(surface.lineHeight(), pixels * 1.25) << size;
    }
}

TEST_F(TextTest, FontSizeKeepsTheValueSetAndDrawsAt96Dpi)
{
    // A full-width character is one em wide: points x 96 / 72 pixels, to the whole pixel.
    const std::vector<std::pair<double, int>> cases = {{10, 13}, {20, 27}, {43, 57}, {96, 128}, {150, 200}};
    for (const auto& [points, em] : cases) {
        surface.setFontSize(points);
        EXPECT_EQ(surface.fontSize(), points);
        const QRect ink = changedBounds(background, printedAt(0, 0, {QStringLiteral("暗")}));
        // The width is measured for the surface's image, so its 96 dpi apply. One pixel of
        // difference is allowed for rounding.
        EXPECT_NEAR(QFontMetrics(surface.font(), &surface.image()).horizontalAdvance(QStringLiteral("暗")),
                    em, 1)
            << points;
        // The ink must fit in the em square but also fill three quarters of its width. A font
        // drawn at another resolution would miss one of the two limits.
        EXPECT_LE(ink.width(), em) << points;
        EXPECT_GE(ink.width(), em * 0.75) << points;
    }
    // A fraction of a point must come back unrounded.
    surface.setFontSize(20.25);
    EXPECT_EQ(surface.fontSize(), 20.25);
}

// --- what changed ------------------------------------------------------------------

TEST(SurfaceDirty, NewSurfaceIsAllDirtyThenClean)
{
    Surface surface;
    // Taking the rectangle also empties it, so a second take with no drawing in between has
    // nothing to report.
    EXPECT_EQ(surface.takeDirty(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(surface.takeDirty().isEmpty());
}

// Without an exact rectangle, the dirty one is only held to cover the change and not to be much
// larger.
struct DirtyCase {
    const char* name;
    std::function<void(Surface&)> draw;
    std::optional<QRect> exact; // when the operation has a sharp rectangle
};

TEST_F(SurfaceTest, DirtyRectangleCoversEveryChangedPixel)
{
    ASSERT_TRUE(installGameFont());
    const QImage holder = mixedPicture(40, 30);
    // The rectangle may be wider than the ink: a line from 10 to 20 reports 11 columns though its
    // end point stays undrawn. Two separate boxes give one rectangle around both, and a clear
    // reports the whole surface even if nothing had been drawn.
    const std::vector<DirtyCase> cases = {
        {"line", [](Surface& s) { s.drawLine(10, 5, 20, 5, Qt::white); }, QRect(10, 5, 11, 1)},
        {"box", [](Surface& s) { s.drawBox(30, 40, 10, 20, Qt::black); }, QRect(10, 20, 21, 21)},
        {"copy", [&](Surface& s) { s.blitFromHolder(holder, 630, 5, 20, 10, 0, 0, RasterOp::SrcAnd); },
         QRect(630, 5, 10, 10)},
        {"two boxes", [](Surface& s) {
             s.drawBox(10, 10, 12, 12, Qt::black);
             s.drawBox(100, 200, 101, 201, Qt::black);
         }, QRect(QPoint(10, 10), QPoint(101, 201))},
        {"clear", [](Surface& s) { s.clearSurface(); }, QRect(0, 0, 640, 480)},
        {"background", [](Surface& s) { s.setBackground(patternPicture(10, 10)); }, QRect(0, 0, 640, 480)},
        {"nothing", [](Surface& s) { s.drawLine(5, 5, 5, 5, Qt::white); }, QRect()},
        {"ellipse", [](Surface& s) { s.drawEllipse(240, 265, 10, Qt::red, 0.7); }, std::nullopt},
        {"flat ellipse", [](Surface& s) { s.drawEllipse(240, 265, 10, Qt::red, 0.0); }, std::nullopt},
        {"text", [](Surface& s) {
             s.setFontSize(100);
             s.setPen(590, 400);
             s.printText({QStringLiteral("暗"), 7LL});
         }, std::nullopt},
    };
    for (const DirtyCase& c : cases) {
        // Setting the background removes the last case's drawing but marks the surface as dirty
        // itself, so that rectangle is taken and dropped before the case draws.
        surface.setBackground(patternPicture());
        surface.takeDirty();
        c.draw(surface);
        const QRect dirty = surface.takeDirty();
        const QRect changed = changedBounds(background, surface.image());
        // QRect does not count an empty rectangle as contained, so cases that change no pixel,
        // such as the clear of a bare surface, need the second condition.
        EXPECT_TRUE(dirty.contains(changed) || changed.isEmpty()) << c.name;
        EXPECT_TRUE(QRect(0, 0, 640, 480).contains(dirty) || dirty.isEmpty()) << c.name;
        // Operations without a sharp rectangle may report some margin, but at most four times the
        // area that really changed, so reporting the whole surface for a small disc fails.
        if (c.exact)
            EXPECT_EQ(dirty, *c.exact) << c.name;
        else
            EXPECT_LE(dirty.width() * dirty.height(), 4 * changed.width() * changed.height()) << c.name;
        EXPECT_TRUE(surface.takeDirty().isEmpty()) << c.name;
    }
}
