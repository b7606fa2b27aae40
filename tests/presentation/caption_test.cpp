/*
 * Checks animateCaption by handing it a callback in place of a real wait and storing, at each
 * pause, the length asked for, the font size and a snapshot of the surface. The snapshots are then
 * compared with single characters drawn by printText on a second surface, or with the bounds of
 * the pixels that changed between two pauses. The surface and its patterned background come from
 * the fixture in support.h, which stops a test early if the font is missing.
 */
#include "caption.h"

#include "support.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <vector>

using namespace anzan;
using namespace anzan::test;

namespace {

QString repeated(const QString& character, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += character;
    return text;
}

// Records every pause with what the surface showed during it.
struct Pause {
    int ms;
    double fontSize;
    QImage shown;
};

class CaptionTest : public TextSurfaceTest {
protected:
    std::vector<Pause> animate(const QString& text, QColor colour)
    {
        std::vector<Pause> pauses;
        animateCaption(surface, text, colour, [&](int ms) {
            // The picture is stored inside the callback because the next character goes onto the
            // same surface.
            pauses.push_back({ms, surface.fontSize(), surface.image()});
        });
        return pauses;
    }
};

} // namespace

// 480 is divided by the character count, the fraction is dropped and the result is capped: 3
// characters give 160, so 150; 9 give 53.3, so 53; 11 give 43.6, so 43 and not 44.
TEST_F(CaptionTest, SizeIs480OverLengthCappedAt150)
{
    const std::vector<std::pair<QString, double>> cases = {
        {QStringLiteral("暗"), 150},
        {QStringLiteral("名人級"), 150},
        {QStringLiteral("第　１　問"), 96},
        {QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ"), 53},
        {QStringLiteral("Ｇａｍｅ　Ｃｌｅａｒ"), 48},
        {QStringLiteral("第　１　問 やりなおし"), 43},
        {QStringLiteral("Ｙｏｕ　ａｒｅ　ｇｒａｔｅ！"), 34},
        {QStringLiteral("Your Rank is ..."), 30},
        {QStringLiteral("Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！"), 21},
        {repeated(QStringLiteral("あ"), 4), 120},
        {repeated(QStringLiteral("あ"), 8), 60},
    };
    for (const auto& [text, size] : cases) {
        surface.clearSurface();
        const std::vector<Pause> pauses = animate(text, Qt::black);
        // QString::size counts UTF-16 units, which equals the character count here because no case
        // holds a surrogate pair.
        ASSERT_EQ(pauses.size(), static_cast<std::size_t>(text.size())) << text.toStdString();
        for (const Pause& pause : pauses) {
            EXPECT_EQ(pause.ms, 100) << text.toStdString();
            EXPECT_EQ(pause.fontSize, size) << text.toStdString();
        }
    }
}

struct Position {
    double x, y;
};

// Each character must come out exactly as printText draws it at its place.
void expectCharactersAt(const std::vector<Pause>& pauses, const QImage& background, const QString& text,
                        double size, QColor colour, const std::vector<Position>& places)
{
    // A mismatch returns from this helper before the loop can index past the recorded pauses.
    ASSERT_EQ(pauses.size(), places.size());
    Surface reference;
    reference.setBackground(background);
    reference.setFontSize(size);
    reference.setForeColor(colour);
    for (std::size_t k = 0; k < places.size(); ++k) {
        // The reference is never cleared, so after step k it holds characters 0 to k, just as the
        // snapshot does. mid takes one UTF-16 unit, so the text must be free of surrogate pairs.
        reference.setPen(places[k].x, places[k].y);
        reference.printText({text.mid(static_cast<int>(k), 1)});
        EXPECT_EQ(pauses[k].shown, reference.image()) << "character " << k + 1;
    }
}

TEST_F(CaptionTest, ThreeCharacterRankStandsAt20_200_380)
{
    const QString rank = QStringLiteral("名人級");
    const std::vector<Pause> pauses = animate(rank, Qt::white);
    expectCharactersAt(pauses, background, rank, 150, Qt::white, {{20, 100}, {200, 100}, {380, 100}});

    // The first character's ink starts at the cell corner (20, 100), the third's at x = 380.
    const QRect first = changedBounds(background, pauses[0].shown);
    EXPECT_GE(first.left(), 20);
    EXPECT_LE(first.left(), 40);
    EXPECT_GE(first.top(), 100);
    EXPECT_LE(first.top(), 125);
    // Comparing with the previous pause leaves just the third character's ink.
    const QRect third = changedBounds(pauses[1].shown, pauses[2].shown);
    EXPECT_GE(third.left(), 380);
    EXPECT_LE(third.left(), 400);
}

// Places are not rounded to whole pixels: the third character stands at 20 + 2 * 115.2 = 250.4.
TEST_F(CaptionTest, FractionalPlacesOfTheQuestionTitle)
{
    // Size 96: pitch 115.2 and y = 100 + 54 / 2.
    const QString title = QStringLiteral("第　７　問");
    const std::vector<Pause> pauses = animate(title, Qt::red);
    expectCharactersAt(pauses, background, title, 96, Qt::red,
                       {{20, 127}, {135.2, 127}, {250.4, 127}, {365.6, 127}, {480.8, 127}});
}

// The pitch is 1.2 times the size, 43 * 1.2 = 51.6, and y is 100 + (150 - 43) / 2 = 153.5.
TEST_F(CaptionTest, RepeatTitleAtSize43)
{
    const QString title = QStringLiteral("第　２　問 やりなおし");
    const std::vector<Pause> pauses = animate(title, Qt::red);
    std::vector<Position> places;
    for (int k = 0; k < 11; ++k)
        places.push_back({20 + k * 51.6, 153.5});
    expectCharactersAt(pauses, background, title, 43, Qt::red, places);
}

TEST_F(CaptionTest, EachCharacterIsShownDuringItsOwnPause)
{
    const std::vector<Pause> pauses = animate(QStringLiteral("ＡＢ"), Qt::black);
    ASSERT_EQ(pauses.size(), 2u);
    const QRect first = changedBounds(background, pauses[0].shown);
    const QRect second = changedBounds(pauses[0].shown, pauses[1].shown);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(second.isEmpty());
    EXPECT_LT(first.right(), 200);
    EXPECT_GE(second.left(), 200);
}

TEST_F(CaptionTest, DrawsOverWhatIsThereAndLeavesTheLastSize)
{
    surface.drawBox(0, 0, 10, 10, Qt::red);
    const QImage marked = surface.image();
    animate(QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ"), Qt::white);
    // The text starts at x = 20 and well below the top, so this corner changes only if the surface
    // is cleared.
    EXPECT_EQ(surface.image().pixel(0, 0), marked.pixel(0, 0));
    EXPECT_EQ(surface.fontSize(), 53);
    EXPECT_EQ(surface.foreColor(), QColor(Qt::white));
}

// Each of these characters takes two UTF-16 units. Counted as units, the text would give four
// pauses at size 120.
TEST_F(CaptionTest, CountsCharactersNotCodeUnits)
{
    const std::vector<Pause> pauses = animate(QString::fromUcs4(U"𠮷𠮷"), Qt::black);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].fontSize, 150);
}

// A length of zero cannot divide 480, so empty text must end with no callback and an untouched
// surface.
TEST_F(CaptionTest, EmptyTextDrawsNothingAndNeverWaits)
{
    EXPECT_TRUE(animate(QString(), Qt::black).empty());
    EXPECT_EQ(surface.image(), background);
}
