// What the surface keeps from one frame to the next (text it copies instead
// of drawing again, font measures, the pixels the window already shows) must
// never show: every picture has to come out as a new surface would draw it.
#include "surface.h"

#include "bubble.h"
#include "support.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace anzan;
using namespace anzan::test;

namespace {

// Differs from patternPicture() in at most one pixel on every third row: (0, 0), (3, 3), (6, 6)
// and so on, with the column wrapped by the width so that a picture taller than it is wide stays
// in range. The two backgrounds are almost alike on purpose of the comparison: old pixels kept
// anywhere along that diagonal make the images unequal.
QImage otherPattern()
{
    QImage picture = patternPicture();
    for (int y = 0; y < picture.height(); y += 3)
        picture.setPixel(y % picture.width(), y, qRgb(0, 0, 0));
    return picture;
}

// The defaults are the title's size and place, so Pen{} means the title. The member order matters
// to the aggregate forms used below: Pen{10, Qt::black, 50, 10} is size 10 at (50, 10), with the
// colour between size and position.
struct Pen {
    double size = 100;
    QColor colour = Qt::black;
    double x = 50;
    double y = 23;
};

// Sets size, colour and position before each print, so the result does not depend on what a case
// did to the surface's text settings earlier.
void write(Surface& surface, const Pen& pen, const QString& text)
{
    surface.setFontSize(pen.size);
    surface.setForeColor(pen.colour);
    // The position has to be set for each print: a clear puts the pen back to (0, 0), and a print
    // leaves it at the start of the next line.
    surface.setPen(pen.x, pen.y);
    surface.printText({text});
}

// A change receives both the surface and the pen, so a case can alter what lies under the text or
// how the text itself is written. The same function runs on the reused and on the new surface,
// which keeps the two comparable.
struct PrintCase {
    const char* name;
    std::function<void(Surface&, Pen&)> change;
};

} // namespace

// The title's way: the same text at the same place, frame after frame; then
// one thing differs. The last picture must be what a new surface draws.
TEST(SurfaceReuse, TextDrawnAgainComesOutAsDrawnAfresh)
{
    ASSERT_TRUE(installGameFont());
    const QString title = QStringLiteral("暗算童子");
    const std::vector<PrintCase> cases = {
        {"nothing", [](Surface&, Pen&) {}},
        {"size", [](Surface&, Pen& pen) { pen.size = 99; }},
        {"size a quarter point up", [](Surface&, Pen& pen) { pen.size = 100.25; }},
        {"colour", [](Surface&, Pen& pen) { pen.colour = Qt::red; }},
        {"half a pixel right", [](Surface&, Pen& pen) { pen.x += 0.5; }},
        {"a row down", [](Surface&, Pen& pen) { pen.y += 1; }},
        {"drawing underneath", [](Surface& s, Pen&) {
             // At 100 points a character is about 133 pixels wide, so the title starting at (50,
             // 23) covers this box completely. Text copied from an earlier frame would bring the
             // old background with it here.
             s.setFillSolid(true);
             s.setFillColor(Qt::blue);
             s.drawBox(120, 60, 200, 90, Qt::white);
         }},
        {"one pixel underneath", [](Surface& s, Pen&) { s.drawLine(60, 100, 61, 100, Qt::white); }},
        {"text just above", [](Surface& s, Pen&) {
             // Size 10 is about 13 pixels high, so a line starting at row 10 ends close to row 23,
             // where the title's cell begins. The case also leaves another font size and pen
             // position behind, which write() must replace.
             s.setFontSize(10);
             s.setPen(50, 10);
             s.printText({QStringLiteral("ひゃく　さん")});
         }},
        {"another background", [](Surface& s, Pen&) { s.setBackground(otherPattern()); }},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface again;
        again.setBackground(patternPicture());
        Pen pen;
        // Four identical frames give the surface the repetition it needs before it may put up kept
        // text instead of drawing it.
        for (int frame = 0; frame < 4; ++frame) {
            again.clearSurface();
            write(again, pen, title);
        }
        // The change comes after the clear, otherwise the clear would wipe what the case draws
        // underneath and the title would stand on plain background again.
        again.clearSurface();
        c.change(again, pen);
        write(again, pen, title);

        Surface fresh;
        fresh.setBackground(patternPicture());
        Pen freshPen;
        c.change(fresh, freshPen);
        write(fresh, freshPen, title);

        EXPECT_EQ(again.image(), fresh.image());
        // Text that is put up from a kept copy must still move the pen down by one line, just as
        // drawn text does. Equal pictures alone would not show that.
        EXPECT_EQ(again.penY(), fresh.penY());
    }
}

// A clear puts the background back lazily, and text drawn again where it
// stood is then taken as already there. Whatever happened to its pixels in
// between, the picture must still be what a new surface draws.
TEST(SurfaceReuse, TextBackAfterAClearComesOutAsDrawnAfresh)
{
    ASSERT_TRUE(installGameFont());
    const QString title = QStringLiteral("暗算童子");
    const Pen pen;
    // These cases do their own clearing, because what matters is on which side of the clear the
    // disturbance falls. The text itself stays the same throughout.
    const std::vector<PrintCase> cases = {
        {"a clear", [](Surface& s, Pen&) { s.clearSurface(); }},
        {"a box over its ink before the clear", [](Surface& s, Pen&) {
             // The box covers part of the first character's ink, so after the clear those pixels
             // are no longer the ones the text left there and have to be drawn again.
             s.setFillSolid(true);
             s.setFillColor(Qt::blue);
             s.drawBox(100, 60, 180, 120, Qt::white);
             s.clearSurface();
         }},
        {"a line through it before the clear", [](Surface& s, Pen&) {
             // Runs through the whole width of the title and drops one row on the way, so it
             // damages few pixels but touches all the characters.
             s.drawLine(40, 90, 600, 91, Qt::red);
             s.clearSurface();
         }},
        {"the image read between clear and text", [](Surface& s, Pen&) {
             // A reader between clear and text must get the bare background, so the clear can no
             // longer be put off here, and the text that follows does not find its old pixels.
             s.clearSurface();
             (void)s.image();
         }},
        {"what changed taken between clear and text", [](Surface& s, Pen&) {
             // Taking the changed area at this point reports the title as gone. The text that
             // follows is then a new change, not something the window still shows.
             s.clearSurface();
             s.takeChanged();
         }},
        {"an empty frame", [](Surface& s, Pen&) {
             // A whole frame passes without the title. The second clear follows a picture that
             // held nothing, so the text from two frames ago must not count as still standing.
             s.clearSurface();
             s.takeChanged();
             s.clearSurface();
         }},
        {"a disc beside it after the clear", [](Surface& s, Pen&) {
             // Four characters of about 133 pixels from column 50 end near column 583, and the
             // disc starts near 590: close to the title but clear of its ink.
             s.clearSurface();
             s.setFillSolid(true);
             s.setFillColor(QColor(255, 128, 0));
             s.drawEllipse(600, 100, 10, QColor(255, 128, 0), 0.5);
         }},
        {"a disc on its ink after the clear", [](Surface& s, Pen&) {
             // The centre lies in the first character's cell, so the title must be drawn over the
             // disc and blended with its colour, not with the pattern.
             s.clearSurface();
             s.setFillSolid(true);
             s.setFillColor(QColor(255, 128, 0));
             s.drawEllipse(120, 90, 10, QColor(255, 128, 0), 0.5);
         }},
        {"the same background again", [](Surface& s, Pen&) { s.setBackground(patternPicture()); }},
        {"a masked copy over part of it", [](Surface& s, Pen&) {
             // The copy covers columns 150 to 209, across the border between the first two
             // characters near column 183. SrcAnd keeps only the bits set in both pictures, so it
             // alters ink and background alike.
             QImage holder(60, 60, QImage::Format_RGB32);
             holder.fill(qRgb(0x30, 0xC0, 0x0F));
             s.blitFromHolder(holder, 150, 50, 60, 60, 0, 0, RasterOp::SrcAnd);
             s.clearSurface();
         }},
    };
    // The title alone on the pattern is the expected picture for the frame after each case, so it
    // is drawn once for all of them.
    Surface plain;
    plain.setBackground(patternPicture());
    write(plain, pen, title);
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface again;
        again.setBackground(patternPicture());
        for (int frame = 0; frame < 4; ++frame) {
            again.clearSurface();
            write(again, pen, title);
            // Taking the changed area at the end of each frame is what a window does, so each case
            // starts with the title reported as shown.
            again.takeChanged();
        }
        // Only fills the second parameter that PrintCase asks for. The text below is written with
        // the constant pen, so a case can act through the surface alone.
        Pen unused;
        c.change(again, unused);
        write(again, pen, title);

        Surface fresh;
        fresh.setBackground(patternPicture());
        // The new surface goes through the same steps, clears included, so a disc drawn after the
        // clear belongs to the expected picture while a box drawn before it does not.
        c.change(fresh, unused);
        write(fresh, pen, title);
        EXPECT_EQ(again.image(), fresh.image());

        // And the next frame, the title alone again.
        again.takeChanged();
        // What the case left on the picture, such as the disc beside the title, has to vanish with
        // this clear even though the title itself is unchanged.
        again.clearSurface();
        write(again, pen, title);
        EXPECT_EQ(again.image(), plain.image());
    }
}

TEST(SurfaceReuse, TextOverItsOwnPrintIsDrawnOverIt)
{
    ASSERT_TRUE(installGameFont());
    // Without a clear, each line of text lands on the one before: antialiased
    // edges darken, so no copy of an earlier result may stand in for it.
    Surface again;
    Surface fresh;
    again.setBackground(patternPicture());
    fresh.setBackground(patternPicture());
    const Pen pen;
    for (int times = 1; times <= 4; ++times) {
        write(again, pen, QStringLiteral("算"));
        write(fresh, pen, QStringLiteral("算"));
        EXPECT_EQ(again.image(), fresh.image()) << times;
    }
}

TEST(SurfaceReuse, LineHeightFollowsEverySizeChange)
{
    ASSERT_TRUE(installGameFont());
    Surface surface;
    // Sizes come back after others have been used, and 20.25 stands next to 20, so a measure kept
    // for the wrong size, or under a size rounded to whole points, gives a wrong height.
    for (const double size : {10.0, 100.0, 20.0, 10.0, 20.25, 20.0, 9.0, 150.0, 10.0}) {
        surface.setFontSize(size);
        // The metrics are taken for the surface's image as paint device, so that points become
        // pixels at its 96 dpi and not at the screen's resolution.
        EXPECT_EQ(surface.lineHeight(), QFontMetrics(surface.font(), &surface.image()).lineSpacing()) << size;
        // Starting from row 0 makes the pen's row after the print equal to one line height.
        surface.setPenY(0);
        surface.printText({QStringLiteral("暗")});
        EXPECT_EQ(surface.penY(), surface.lineHeight()) << size;
    }
}

// Ellipses are kept as drawn and put up again. Whether kept or new, each must
// be what the painter puts on the image there: the title's aspects reach
// values such as 0.30000000000000004, where a shape drawn elsewhere and moved
// by whole pixels comes out a pixel different.
TEST(SurfaceReuse, KeptEllipsesAreWhatThePainterDraws)
{
    // The aspect is the vertical radius divided by the horizontal one: radius 10 with aspect 0.5
    // reaches 5 pixels up and down.
    struct Disc {
        double cx, cy, radius, aspect;
        bool filled;
    };
    // Several discs share centre and radius and differ only in aspect or filling, so all of these
    // have to tell kept shapes apart. Others sit on fractions of a pixel or cross an edge: the one
    // at (635, 476) with radius 12 would reach column 647 and row 488.
    const std::vector<Disc> discs = {
        {240, 265, 10, 0.30000000000000004, true}, {240, 265, 10, 0.9999999999999999, true},
        {380, 355, 10, 0.7999999999999999, true},  {240, 265, 10, 0.5, false},
        {100.5, 50.25, 7.5, 0.6, true},            {3, 240, 30, 0.7, true},
        {635, 476, 12, 1.0, true},                 {240, 265, 10, 0.30000000000000004, false},
    };
    const QColor pen(255, 128, 0);
    const QColor fill(0, 0, 255);
    Surface surface;
    surface.setBackground(patternPicture());
    surface.setFillColor(fill);
    for (int round = 0; round < 2; ++round) { // drawn new, then kept
        // The full list runs before any disc comes again, so in the second round seven other
        // ellipses have been drawn since the same one was last needed.
        for (const Disc& disc : discs) {
            SCOPED_TRACE(testing::Message() << disc.cx << "," << disc.cy << " aspect " << disc.aspect
                                            << " round " << round);
            surface.clearSurface();
            surface.setFillSolid(disc.filled);
            surface.drawEllipse(disc.cx, disc.cy, disc.radius, pen, disc.aspect);

            // Cut to the surface's own rectangle, so both pictures have the same size and clip the
            // discs at the same edges.
            QImage expected = patternPicture().copy(surface.image().rect());
            {
                // The painter lives in a block of its own because it must have finished with the
                // image before that image is compared.
                QPainter painter(&expected);
                painter.setPen(QPen(pen, 1));
                painter.setBrush(disc.filled ? QBrush(fill) : QBrush(Qt::NoBrush));
                painter.drawEllipse(QPointF(disc.cx, disc.cy), disc.radius, disc.radius * disc.aspect);
            }
            EXPECT_EQ(surface.image(), expected);
        }
    }
}

TEST(SurfaceReuse, ClearRestoresEveryPixelWhateverWasDrawn)
{
    ASSERT_TRUE(installGameFont());
    Surface surface;
    surface.setBackground(patternPicture());
    const QImage background = surface.image();
    const QImage kept = surface.image(); // a copy someone holds stays as it was

    QImage holder(180, 60, QImage::Format_RGB32);
    holder.fill(qRgb(0x0F, 0xF0, 0x3C));
    // Only 40 by 30 pixels of this copy fit on the surface. The calls that follow also run over or
    // along the edges, where an area noted too small would leave pixels behind after the clear.
    surface.blitFromHolder(holder, 600, 450, 180, 60, 0, 0, RasterOp::SrcAnd);
    surface.drawLine(-5, 3, 700, 3, Qt::white);
    surface.drawLine(639, -10, 639, 600, Qt::red);
    surface.drawLine(0, 479, 300, 200, Qt::green);
    surface.setFillSolid(true);
    surface.setFillColor(Qt::yellow);
    surface.drawEllipse(0, 240, 30, Qt::red, 0.7);
    // An aspect of 0 gives an ellipse without height that still leaves a stroke, so its area must
    // not be taken as empty.
    surface.drawEllipse(630, 10, 10, Qt::red, 0.0);
    surface.drawBox(-10, -10, 20, 20, Qt::blue);
    drawBubble(surface, 560, 455, QStringLiteral("10の２乗"));
    surface.setFontSize(150);
    surface.setPen(590, 400);
    surface.printText({QStringLiteral("暗"), -7LL});
    // If the drawing had changed nothing, the comparison after the clear would hold without
    // proving anything.
    ASSERT_NE(surface.image(), background);

    surface.clearSurface();
    EXPECT_EQ(surface.image(), background);
    EXPECT_EQ(kept, background);

    // A new background is the one a clear goes back to.
    surface.setBackground(otherPattern());
    surface.drawBox(10, 10, 100, 100, Qt::red);
    surface.clearSurface();
    Surface fresh;
    fresh.setBackground(otherPattern());
    EXPECT_EQ(surface.image(), fresh.image());
}

// A window that repaints only what takeChanged names must end up showing
// exactly the surface, step after step.
TEST(SurfaceReuse, ChangedAreaKeepsAWindowExact)
{
    ASSERT_TRUE(installGameFont());
    Surface surface;
    surface.setBackground(patternPicture());
    // The whole image counts as changed at first, since no window has shown any of it. Taking it
    // here also empties the record for the frames below.
    EXPECT_EQ(surface.takeChanged(), QRegion(surface.image().rect()));
    // A deep copy, so the window's pixels change only where show() writes them.
    QImage window = surface.image().copy();
    // Plays the window: it copies just the rectangles named as changed and returns them, so the
    // caller can also check that they are not too many. Taking the changed area must empty the
    // dirty rectangle as well.
    const auto show = [&] {
        const QRegion changed = surface.takeChanged();
        for (const QRect& rect : changed)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    window.setPixel(x, y, surface.image().pixel(x, y));
        EXPECT_TRUE(surface.takeDirty().isEmpty());
        return changed;
    };

    const auto titleFrame = [&](double aspect) {
        surface.clearSurface();
        write(surface, Pen{10, Qt::black, 50, 10}, QStringLiteral("ひゃく　さん"));
        write(surface, Pen{}, QStringLiteral("暗算童子"));
        surface.setFillSolid(true);
        surface.setFillColor(QColor(255, 128, 0));
        surface.drawEllipse(240, 265, 10, QColor(255, 128, 0), aspect);
        surface.drawEllipse(380, 265, 10, QColor(255, 128, 0), aspect);
    };
    for (int frame = 0; frame < 6; ++frame) {
        // The aspect goes round 0.5, 0.6, 0.7, so each frame's discs differ from those of the
        // frame before and there is something to repaint.
        titleFrame(0.5 + 0.1 * (frame % 3));
        const QRegion changed = show();
        EXPECT_EQ(window, surface.image()) << frame;
        if (frame >= 3) {
            // Only the discs turn: the text is the same as the frame before,
            // and the window is not sent the pixels between the two.
            EXPECT_FALSE(changed.isEmpty()) << frame;
            // Each square reaches 15 pixels from its disc's centre, for example columns 225 to 255
            // around 240. With radius 10 that leaves room for the outline but none for the text.
            const QRegion discs = QRegion(225, 250, 31, 31) + QRegion(365, 250, 31, 31);
            EXPECT_TRUE(changed.subtracted(discs).isEmpty()) << frame;
        }
    }
    // Computed by the same expression as for frame 5, so the aspect is the identical double and
    // not merely a value close to 0.7.
    titleFrame(0.5 + 0.1 * (5 % 3));
    EXPECT_TRUE(show().isEmpty()); // the very same frame again

    surface.setBackground(otherPattern());
    show();
    EXPECT_EQ(window, surface.image());
    // The picture is built anew but has the same pixels, and nothing was drawn in between, so the
    // surface has to see that no pixel differs.
    surface.setBackground(otherPattern());
    EXPECT_TRUE(show().isEmpty());

    drawBubble(surface, 300, 300, QStringLiteral("3＋ 5"));
    surface.drawLine(639, 0, 639, 480, Qt::white);
    show();
    EXPECT_EQ(window, surface.image());
    // The places where the bubble and the line stood have to be named as changed, although nothing
    // new is drawn there.
    surface.clearSurface();
    show();
    EXPECT_EQ(window, surface.image());
}

// A frame that begins as the one before it did leaves those pixels where they
// are. Whatever the next frame does instead, over whatever the last one drew,
// it must come out as a new surface draws it, and a window that repaints
// only what changed must show exactly that.
TEST(SurfaceReuse, FrameRepeatingTheLastComesOutAsDrawnAfresh)
{
    ASSERT_TRUE(installGameFont());
    using Frame = std::function<void(Surface&)>;
    // The step keeps its own copy of the pen. It keeps only the pointer to the text, which stays
    // valid because the callers pass string literals.
    const auto text = [](Pen pen, const char* what) {
        return [pen, what](Surface& s) { write(s, pen, QString::fromUtf8(what)); };
    };
    const auto disc = [](double cx, double aspect) {
        return [cx, aspect](Surface& s) {
            s.setFillSolid(true);
            s.setFillColor(QColor(255, 128, 0));
            s.drawEllipse(cx, 265, 10, QColor(255, 128, 0), aspect);
        };
    };
    // Bundles steps into one frame without the clear: the loop below clears before each frame,
    // while the new surface needs none.
    const auto frame = [](std::vector<std::function<void(Surface&)>> steps) -> Frame {
        return [steps](Surface& s) {
            for (const auto& step : steps)
                step(s);
        };
    };
    // Reading the image mid-frame forces the picture to be right at that point, even if all the
    // steps so far repeat the last frame.
    const auto look = [](Surface& s) { static_cast<void>(s.image()); };
    const auto box = [](Surface& s) {
        s.setFillSolid(true);
        s.setFillColor(Qt::blue);
        s.drawBox(60, 30, 300, 80, Qt::white);
    };
    const auto copy = [](Surface& s) {
        const QImage holder = mixedPicture(200, 40);
        s.blitFromHolder(holder, 40, 20, 200, 40, 0, 0, RasterOp::SrcAnd);
    };
    const auto line = [](Surface& s) { s.drawLine(40, 60, 600, 61, Qt::red); };
    const Pen reading{10, Qt::black, 50, 10};
    const Pen title{};
    const Pen entry{20, Qt::black, 270, 250};
    const Pen lower{20, Qt::black, 270, 280};
    const Pen overlapping{100, Qt::red, 90, 40}; // over the title's ink
    const auto a = text(reading, "ひゃく　さん");
    const auto b = text(title, "暗算童子");
    const auto c = text(entry, "初　級");
    const auto d = text(lower, "中　級");
    const auto repeat = [](int times, const Frame& f) { return std::vector<Frame>(times, f); };
    // Both lists are taken by value, so appending works on a copy and the caller's frames stay as
    // they were.
    const auto then = [](std::vector<Frame> frames, std::vector<Frame> more) {
        frames.insert(frames.end(), more.begin(), more.end());
        return frames;
    };

    struct Case {
        const char* name;
        std::vector<Frame> frames;
        bool otherBackgroundLast = false; // the last frame goes up on another picture
    };
    // Many cases repeat one frame until the surface can rely on it and then depart from it in the
    // last frame. With "the last lines go", four frames of four lines are followed by the first
    // line alone, so the other three must disappear.
    const std::vector<Case> cases = {
        {"the very same frame", repeat(5, frame({a, b, c, disc(240, 0.5)}))},
        {"discs turning beside still text",
         {frame({a, b, c, disc(240, 0.3), disc(380, 0.3)}), frame({a, b, c, disc(240, 0.4), disc(380, 0.4)}),
          frame({a, b, c, disc(240, 0.5), disc(380, 0.5)}), frame({a, b, c, disc(240, 0.6), disc(380, 0.6)}),
          frame({a, b, c, disc(240, 0.5), disc(380, 0.5)})}},
        {"a middle line differs",
         then(repeat(4, frame({a, b, c})), {frame({a, text(title, "暗算"), c})})},
        {"the last lines go", then(repeat(4, frame({a, b, c, d})), {frame({a})})},
        {"nothing drawn after the clear", then(repeat(4, frame({a, b})), {frame({})})},
        {"a line more", then(repeat(4, frame({a, b})), {frame({a, b, c})})},
        {"the first line a pixel lower",
         then(repeat(4, frame({a, b, c})), {frame({text(Pen{10, Qt::black, 50, 11}, "ひゃく　さん"), b, c})})},
        {"the same text in another colour",
         then(repeat(4, frame({a, b})), {frame({text(Pen{10, Qt::red, 50, 10}, "ひゃく　さん"), b})})},
        {"the same text a size larger",
         then(repeat(4, frame({c, d})), {frame({text(Pen{21, Qt::black, 270, 250}, "初　級"), d})})},
        {"text over the ink of text before it",
         then(repeat(4, frame({b, text(overlapping, "算")})), {frame({b})})},
        {"the lines in another order", then(repeat(4, frame({c, d})), {frame({d, c})})},
        {"a box among the steps", then(repeat(4, frame({a, box, b})), {frame({a, b})})},
        {"a picture copied among the steps", then(repeat(4, frame({a, copy, b})), {frame({a, b})})},
        {"a line among the steps", then(repeat(4, frame({a, line, b})), {frame({a, b})})},
        {"a box once, then the same frames",
         then(then(repeat(2, frame({a, b})), {frame({a, b, box})}), repeat(3, frame({a, b})))},
        {"a look at the image in the middle of frames",
         then(repeat(4, frame({a, look, b, disc(240, 0.3)})), {frame({a, b, look, disc(240, 0.7)})})},
        {"a flat disc", then(repeat(3, frame({c, disc(240, 0.5)})), {frame({c, disc(240, 0.0)})})},
        {"a disc after a flat one", then(repeat(3, frame({c, disc(240, 0.0)})), {frame({c, disc(240, 0.5)})})},
        {"another background under the same frame", repeat(4, frame({a, b, disc(240, 0.5)})), true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Surface again;
        again.setBackground(patternPicture());
        QImage window = again.image().copy();
        // The window already holds the whole picture, so the first area is dropped and the frames
        // have to name their own changes.
        again.takeChanged();
        for (std::size_t i = 0; i < testCase.frames.size(); ++i) {
            const bool last = i + 1 == testCase.frames.size();
            if (last && testCase.otherBackgroundLast)
                again.setBackground(otherPattern());
            again.clearSurface();
            testCase.frames[i](again);
            for (const QRect& rect : again.takeChanged()) {
                QPainter painter(&window);
                painter.drawImage(rect.topLeft(), again.image(), rect);
            }
            // Stops at the first wrong frame, because the window would carry the wrong pixels into
            // the frames after it and hide where they came from.
            ASSERT_EQ(window, again.image()) << "frame " << i;
        }

        Surface fresh;
        fresh.setBackground(testCase.otherBackgroundLast ? otherPattern() : patternPicture());
        // Only the last frame is drawn here: nothing from the earlier ones may show in the picture
        // or in the pen's position.
        testCase.frames.back()(fresh);
        EXPECT_EQ(again.image(), fresh.image());
        EXPECT_EQ(again.penX(), fresh.penX());
        EXPECT_EQ(again.penY(), fresh.penY());
    }
}

// A look at the image in the middle of a frame sees only what this frame
// has drawn so far, not what the last one drew after it.
TEST(SurfaceReuse, LookInTheMiddleOfARepeatedFrameSeesOnlyWhatItDrew)
{
    ASSERT_TRUE(installGameFont());
    const Pen title{};
    const Pen entry{20, Qt::black, 270, 250};
    Surface again;
    again.setBackground(patternPicture());
    for (int frame = 0; frame < 4; ++frame) {
        again.clearSurface();
        write(again, title, QStringLiteral("暗算童子"));
        write(again, entry, QStringLiteral("初　級"));
        again.takeChanged();
    }
    // This frame stops after its first line. The entry text stood there at the end of the last
    // frame and must not be seen, although a full repeat would have left its pixels in place.
    again.clearSurface();
    write(again, title, QStringLiteral("暗算童子"));

    Surface fresh;
    fresh.setBackground(patternPicture());
    write(fresh, title, QStringLiteral("暗算童子"));
    EXPECT_EQ(again.image(), fresh.image());
}

// The surface keeps two records of what was drawn, and each take empties its own. Taking the
// changed area clears the dirty one too, as show() above expects, but not the other way round.
TEST(SurfaceReuse, TakingTheDirtyAreaLeavesTheChangedAreaWhole)
{
    Surface surface;
    surface.setBackground(patternPicture());
    surface.takeChanged();
    surface.drawBox(10, 10, 20, 20, Qt::red);
    surface.takeDirty();
    // A QRect built from two points includes both, so this is 11 by 11 pixels, like the box with
    // its two corners.
    EXPECT_EQ(surface.takeChanged().boundingRect(), QRect(QPoint(10, 10), QPoint(20, 20)));
}
