#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "virtualclock.h"
#include "form1.h"
#include "game.h"
#include "gameended.h"
#include "listener.h"
#include "load.h"
#include "player.h"
#include "surface.h"
#include "titlemenu.h"

namespace anzan {
namespace {

const QColor kOrange(255, 128, 0);
const QStringList kEntryTexts = {QStringLiteral("初　級"), QStringLiteral("中　級"), QStringLiteral("上　級"),
                                 QStringLiteral("達　人"), QStringLiteral("終　了")};

TEST(TitleMenu, CoinTurnsFromDiscToStrokeAndBackEveryTwentyFrames)
{
    const double turn[20] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.9, 0.8, 0.7, 0.6,
                             0.5, 0.4, 0.3, 0.2, 0.1, 0.0, 0.1, 0.2, 0.3, 0.4};
    TitleMenu menu;
    std::vector<double> aspects;
    for (int frame = 0; frame < 200; ++frame) {
        aspects.push_back(menu.coinAspect);
        turnCoin(menu);
    }
    for (int frame = 0; frame < 200; ++frame) {
        EXPECT_NEAR(aspects[frame], turn[frame % 20], 1e-9) << frame;
        if (frame >= 20) { // the same doubles turn after turn: no drift
            EXPECT_EQ(aspects[frame], aspects[frame - 20]) << frame;
        }
    }
    // The turning points overshoot a hair, in doubles.
    EXPECT_LT(aspects[5], 1.0);
    EXPECT_GT(aspects[15], 0.0);
    EXPECT_LT(aspects[15], 1e-15);
}

struct KeyCase {
    const char* name;
    int start;
    const char* keys; // per frame: 'u' up held, 'd' down held, 'b' both, '.' none
    const char* rows; // menuSel after each frame
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Selection : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Selection, OneRowPerPressHoweverLongHeld)
{
    const KeyCase& c = GetParam();
    TitleMenu menu;
    menu.menuSel = c.start;
    const std::string keys = c.keys;
    const std::string rows = c.rows;
    ASSERT_EQ(keys.size(), rows.size());
    for (std::size_t frame = 0; frame < keys.size(); ++frame) {
        const char k = keys[frame];
        moveSelection(menu, k == 'u' || k == 'b', k == 'd' || k == 'b');
        EXPECT_EQ(menu.menuSel, rows[frame] - '0') << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Selection,
    ::testing::Values(KeyCase{"DownHeldLong", 0, "dddddddddd.", "11111111111"},
                      KeyCase{"DownTappedPastTheEnd", 0, "d.d.d.d.d.d.d.", "11223344444444"},
                      KeyCase{"UpHeldAtTheTop", 0, "uuuuu.u.", "00000000"},
                      KeyCase{"DownHeldAtTheBottom", 4, "dddd.d", "444444"},
                      KeyCase{"UpAndDownInTurn", 2, "u.u.d.dd..u", "11001122221"},
                      KeyCase{"UpHeldWhileDownTapped", 3, "uubbub.", "2233344"},
                      KeyCase{"BothAtOnceAtTheTop", 0, "bbb..", "11111"},
                      KeyCase{"BothAtOnceInTheMiddle", 2, "b.b", "222"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

bool isOrange(const QImage& image, int x, int y) { return image.pixelColor(x, y) == kOrange; }

// The title draws its seven lines of text a hundred times a second, and only
// the two coins turn: once its text is kept, every frame must take the text
// from the frame before instead of drawing it, and still come out as drawn
// afresh.
TEST(TitleMenu, FramesAfterTheFirstTwoDrawOnlyTheCoins)
{
    QImage room(640, 480, QImage::Format_RGB32);
    room.fill(qRgb(0x30, 0x60, 0x30));
    Surface surface;
    surface.setBackground(room);
    TitleMenu menu;
    // Text is kept on its second drawing: the first two frames draw it all.
    for (int frame = 0; frame < 2; ++frame) {
        drawTitleFrame(surface, menu);
        surface.takeChanged(); // as each wait does
        turnCoin(menu);
    }
    StepCounts before = surface.stepCounts();
    EXPECT_EQ(before.drawn, 18);
    EXPECT_EQ(before.replayed, 0);

    for (int frame = 2; frame <= 45; ++frame) {
        SCOPED_TRACE(frame);
        turnCoin(menu);
        if (frame == 20)
            moveSelection(menu, false, true); // the cursor goes down a row
        drawTitleFrame(surface, menu);
        surface.takeChanged();
        const StepCounts now = surface.stepCounts();
        EXPECT_EQ(now.replayed - before.replayed, 7);
        EXPECT_EQ(now.drawn - before.drawn, 2);
        before = now;
    }

    Surface fresh;
    fresh.setBackground(room);
    drawTitleFrame(fresh, menu);
    EXPECT_EQ(surface.image(), fresh.image());
}

TEST(TitleMenu, FrameDrawsTheCoinsBesideTheSelectedRowAtTheirAspect)
{
    Surface surface;
    surface.drawBox(0, 0, 639, 479, Qt::red); // gone after the frame's clear
    TitleMenu menu;
    menu.menuSel = 2;
    drawTitleFrame(surface, menu);
    const QImage& image = surface.image();
    EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::red));

    // Half as high as wide: radius 10 across, 5 up and down.
    for (int x : {240, 380}) {
        EXPECT_TRUE(isOrange(image, x, 325));
        EXPECT_TRUE(isOrange(image, x - 9, 325));
        EXPECT_TRUE(isOrange(image, x, 321));
        EXPECT_FALSE(isOrange(image, x, 318));
        for (int row : {0, 1, 3, 4})
            EXPECT_FALSE(isOrange(image, x, 265 + 30 * row)) << row;
    }
    // Nothing orange between the coins: the entry's text sits there.
    EXPECT_FALSE(isOrange(image, 310, 325));

    // Edge on, the coin is a flat stroke.
    menu.coinAspect = 2.7755575615628914e-17;
    drawTitleFrame(surface, menu);
    EXPECT_TRUE(isOrange(surface.image(), 240, 325));
    EXPECT_TRUE(isOrange(surface.image(), 231, 325));
    EXPECT_FALSE(isOrange(surface.image(), 240, 323));
    EXPECT_FALSE(isOrange(surface.image(), 240, 327));
}

// The real program's loop, from Load, on the pictures beside the tests. Keys
// are pressed and released at chosen frames, inside the waits.
class TitleLoop : public ::testing::Test {
protected:
    static constexpr int kMaxWaits = 5000;

    void key(QEvent::Type type, Qt::Key key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
    }
    void press(Qt::Key k) { key(QEvent::KeyPress, k); }
    void release(Qt::Key k) { key(QEvent::KeyRelease, k); }

    // The row whose coins are drawn, or -1.
    int cursorRow() const
    {
        int found = -1;
        for (int row = 0; row <= kQuitRow; ++row) {
            if (isOrange(form.view().surface().image(), 240, 265 + 30 * row))
                found = found < 0 ? row : -2;
        }
        return found;
    }

    // How many rows high the left coin of `row` is drawn.
    int coinHeight(int row) const
    {
        const int centre = 265 + 30 * row;
        int height = 0;
        for (int y = centre - 12; y <= centre + 12; ++y)
            height += isOrange(form.view().surface().image(), 240, y);
        return height;
    }

    // Runs Load, with `atWait` called at every wait with its number, until
    // the program ends.
    void run(const std::function<void(int wait)>& atWait)
    {
        int wait = 0;
        clock.onWait = [&](qint64) {
            atWait(wait++);
            // A loop that never ends is a failure, not a hang.
            if (wait == kMaxWaits && form.isVisible()) {
                ADD_FAILURE() << "still running after " << kMaxWaits << " waits";
                form.close();
            }
        };
        try {
            Load(form, game);
            FAIL() << "Load returned";
        } catch (const GameEnded&) {
        }
        clock.onWait = nullptr;
    }

    VirtualClock clock;
    Form1 form{clock};
    Game game;
};

TEST_F(TitleLoop, CursorFollowsEachPressOneFrameLaterAndQuitEndsTheProgram)
{
    // frame -> keys: down tapped twice, up held over many frames, then down
    // five times (one too many) and Enter on "終　了".
    std::map<int, std::function<void()>> script = {
        {3, [&] { press(Qt::Key_Down); }},   {6, [&] { release(Qt::Key_Down); }},
        {8, [&] { press(Qt::Key_Down); }},   {9, [&] { release(Qt::Key_Down); }},
        {12, [&] { press(Qt::Key_Up); }},    {40, [&] { release(Qt::Key_Up); }},
    };
    for (int i = 0; i < 5; ++i) {
        script[50 + 4 * i] = [&] { press(Qt::Key_Down); };
        script[52 + 4 * i] = [&] { release(Qt::Key_Down); };
    }
    script[80] = [&] { press(Qt::Key_Return); };

    std::vector<int> drawn; // the cursor's row as each wait shows it
    std::vector<int> selected;
    std::vector<double> aspects;
    std::vector<int> heights;
    run([&](int wait) {
        drawn.push_back(cursorRow());
        heights.push_back(drawn.back() >= 0 ? coinHeight(drawn.back()) : 0);
        selected.push_back(game.titleMenu().menuSel);
        aspects.push_back(game.titleMenu().coinAspect);
        if (auto step = script.find(wait); step != script.end())
            step->second();
    });

    // Ended at the first frame that saw Enter, by closing the window.
    ASSERT_EQ(drawn.size(), 81u);
    EXPECT_TRUE(form.unloaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(game.titleMenu().menuSel, kQuitRow);
    EXPECT_EQ(clock.nowMs(), 81 * 10);

    // Wait 0 comes before the first frame; then each frame is on the screen
    // during the next wait, drawn with the selection of before its poll.
    EXPECT_EQ(drawn[0], -1);
    EXPECT_EQ(drawn[1], 0);
    EXPECT_EQ(aspects[1], 0.6); // the first frame drew 0.5 and turned the coin
    // The coin as drawn: half high first, full at frame 6, edge on at frame 16,
    // half again on the way down at frame 11, and round again every 20 frames.
    EXPECT_EQ(heights[16], 1);
    EXPECT_EQ(heights[6], 21);
    EXPECT_EQ(heights[1], heights[11]);
    EXPECT_LT(heights[1], heights[2]);
    EXPECT_GT(heights[11], heights[12]);
    for (std::size_t w = 21; w < heights.size(); ++w)
        EXPECT_EQ(heights[w], heights[w - 20]) << "wait " << w;
    for (std::size_t w = 2; w < drawn.size(); ++w)
        EXPECT_EQ(drawn[w], selected[w - 1]) << "wait " << w;
    // A key pressed in wait w is polled by the frame after it.
    EXPECT_EQ(selected[3], 0);
    EXPECT_EQ(selected[4], 1);
    EXPECT_EQ(selected[8], 1);
    EXPECT_EQ(selected[9], 2);
    EXPECT_EQ(selected[13], 1);
    EXPECT_EQ(selected[40], 1) << "up held moves one row";
    EXPECT_EQ(selected[51], 2);
    EXPECT_EQ(selected[75], 4);
    EXPECT_EQ(form.accessibleDescription(), QStringLiteral("暗算童子　終　了"));
}

TEST_F(TitleLoop, EachEntryIsSaidAsTheCursorReachesItAndOnlyThen)
{
    // Down tapped twice, up tapped, up held at the top, then down five times
    // (one too many) and Enter on "終　了".
    std::map<int, std::function<void()>> script = {
        {3, [&] { press(Qt::Key_Down); }},  {4, [&] { release(Qt::Key_Down); }},
        {8, [&] { press(Qt::Key_Down); }},  {9, [&] { release(Qt::Key_Down); }},
        {12, [&] { press(Qt::Key_Up); }},   {13, [&] { release(Qt::Key_Up); }},
        {15, [&] { press(Qt::Key_Up); }},   {16, [&] { release(Qt::Key_Up); }},
        {18, [&] { press(Qt::Key_Up); }},   {30, [&] { release(Qt::Key_Up); }},
    };
    for (int i = 0; i < 5; ++i) {
        script[40 + 4 * i] = [&] { press(Qt::Key_Down); };
        script[42 + 4 * i] = [&] { release(Qt::Key_Down); };
    }
    script[70] = [&] { press(Qt::Key_Return); };

    testing::Listener listener(form);
    QStringList heard;
    run([&](int wait) {
        const QStringList now = listener.hearNew();
        // Said with the frame that first draws the cursor on the entry.
        if (!now.isEmpty()) {
            EXPECT_EQ(now.size(), 1) << "wait " << wait;
            EXPECT_EQ(now.front(), kEntryTexts[cursorRow()]) << "wait " << wait;
        }
        heard += now;
        if (auto step = script.find(wait); step != script.end())
            step->second();
    });

    EXPECT_EQ(heard, (QStringList{kEntryTexts[0], kEntryTexts[1], kEntryTexts[2], kEntryTexts[1],
                                  kEntryTexts[0], kEntryTexts[1], kEntryTexts[2], kEntryTexts[3],
                                  kEntryTexts[4]}));
}

// A game at the level chosen, and what Enter still held at its end does.
class TitleGame : public TitleLoop, public ::testing::WithParamInterface<bool> {};

TEST_P(TitleGame, EnterStartsTheSelectedLevelAndHeldStartsTheNextGame)
{
    const bool holdEnter = GetParam();
    testing::ScriptedPlayer player(form, game.state(), [](const testing::Ask&) { return false; });
    player.pressEnterInBox = false;

    testing::Listener listener(form);
    QStringList heard;
    std::vector<QString> descriptions;
    std::vector<qint64> lengths;
    qint64 last = 0;
    int gameStarts = 0;
    int framesAfterGame = 0;
    run([&](int wait) {
        heard += listener.hearNew();
        descriptions.push_back(form.accessibleDescription());
        lengths.push_back(clock.nowMs() - last);
        last = clock.nowMs();
        if (wait == 2) {
            press(Qt::Key_Down);
            press(Qt::Key_Down);
        }
        if (wait == 3)
            release(Qt::Key_Down);
        if (wait == 5)
            press(Qt::Key_Return);
        if (!holdEnter && wait == 7)
            release(Qt::Key_Return);
        if (descriptions.back() == QStringLiteral("第　1　問") &&
            (descriptions.size() < 2 || descriptions[descriptions.size() - 2] != descriptions.back())) {
            ++gameStarts;
            EXPECT_EQ(game.state().difficulty(), 1);
        }
        if (gameStarts == 1 && game.state().outcome().state == EndState::Over &&
            descriptions.back().startsWith(QStringLiteral("暗算童子")))
            ++framesAfterGame;
        player.act();
        if (gameStarts == 2 || framesAfterGame == 50)
            form.close();
    });

    // Down pressed once (the second press is the same key, still down), so row 1.
    EXPECT_EQ(game.titleMenu().menuSel, 1);
    ASSERT_EQ(player.asks().size(), 3u);
    if (holdEnter) {
        // The game ends with the rank's 6 s; one title frame later the next begins.
        EXPECT_EQ(gameStarts, 2);
        const std::size_t end = descriptions.size() - 3;
        EXPECT_EQ(lengths[end], 6000);
        EXPECT_EQ(lengths[end + 1], 10);
        EXPECT_EQ(descriptions[end + 2], QStringLiteral("第　1　問"));
        // Back on the title for one frame: its entry is said before the next game.
        const qsizetype rank = heard.lastIndexOf(QStringLiteral("Your Rank is ..."));
        EXPECT_EQ(heard.mid(rank + 1, 2), (QStringList{kEntryTexts[1], QStringLiteral("第　1　問")}));
    } else {
        EXPECT_EQ(gameStarts, 1);
        EXPECT_EQ(framesAfterGame, 50);
        EXPECT_EQ(descriptions.back(), QStringLiteral("暗算童子　中　級"));
        // The rank line twice (no rank for three misses in question 1), then
        // the entry under the cursor once the title is back.
        EXPECT_EQ(heard.mid(heard.size() - 3),
                  (QStringList{QStringLiteral("Your Rank is ..."), QStringLiteral("Your Rank is ..."),
                               kEntryTexts[1]}));
    }
}

INSTANTIATE_TEST_SUITE_P(Enter, TitleGame, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Held" : "Released");
                         });

} // namespace
} // namespace anzan
