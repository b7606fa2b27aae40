#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "bubble.h"
#include "caption.h"
#include "virtualclock.h"
#include "controls.h"
#include "form1.h"
#include "gameended.h"
#include "presenter.h"
#include "screentexts.h"
#include "showpace.h"
#include "surface.h"
#include "titlemenu.h"

namespace anzan {
namespace {

// One title frame, drawn as the title loop draws it.
void drawTitle(Form1& form, const TitleMenu& menu)
{
    form.draw([&menu](Surface& surface) { drawTitleFrame(surface, menu); });
}

// What the window really shows: on the offscreen platform, its backing store.
QImage shownOnScreen(Form1& form)
{
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Shown, and on a real window system mapped and exposed: until then what
// the screen shows is not the window's.
void openWindow(Form1& form)
{
    form.resize(form.view().surface().width(), 480);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// Counts the event dispatcher's rounds and the sleeps among them, from now
// until it goes.
class DispatcherRounds {
public:
    DispatcherRounds()
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        awake_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { ++rounds; });
        asleep_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { ++sleeps; });
    }
    ~DispatcherRounds()
    {
        QObject::disconnect(awake_);
        QObject::disconnect(asleep_);
    }
    DispatcherRounds(const DispatcherRounds&) = delete;
    DispatcherRounds& operator=(const DispatcherRounds&) = delete;

    int rounds = 0;
    int sleeps = 0;

private:
    QMetaObject::Connection awake_;
    QMetaObject::Connection asleep_;
};

TEST(VirtualClock, CaptionTypesOneCharacterPerWaitAndEachIsShown)
{
    VirtualClock clock;
    Form1 form(clock);
    openWindow(form);
    form.showBackdrop(QImage(640, 480, QImage::Format_RGB32)); // black
    form.waitMs(10);

    std::vector<qint64> times;
    std::vector<QImage> surfaces;
    std::vector<QImage> shown;
    const qint64 start = clock.nowMs();
    clock.onWait = [&](qint64 now) {
        times.push_back(now - start);
        surfaces.push_back(form.view().surface().image().convertToFormat(QImage::Format_RGB32));
        shown.push_back(shownOnScreen(form));
    };
    form.typeCaption(QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ"), Qt::white);

    const int length = 9;
    EXPECT_EQ(clock.nowMs() - start, 100 * length);
    ASSERT_EQ(times.size(), static_cast<size_t>(length));
    for (int k = 0; k < length; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(times[k], 100 * (k + 1));
        // The window shows the character drawn just before the wait.
        EXPECT_EQ(shown[k], surfaces[k]);
        if (k > 0 && k != 4) { // the fifth character is a blank
            EXPECT_NE(surfaces[k], surfaces[k - 1]);
        }
    }
}

// The window repaints only the pixels that changed since it last showed the
// surface, and no more often than the screen refreshes: whatever the frames
// redraw, and however many of them it skips, what it shows is the surface
// exactly, and never more than one title frame behind.
TEST(VirtualClock, WindowShowsTitleFramesExactlyAtTheScreensPace)
{
    VirtualClock clock;
    Form1 form(clock);
    openWindow(form);
    ASSERT_GT(form.screen()->refreshRate(), 50); // 10 ms frames come faster
    QImage background(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            background.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x5A));
    form.showBackdrop(background);

    TitleMenu menu;
    int exact = 0;
    bool behind = false;
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        drawTitle(form, menu);
        turnCoin(menu);
        menu.menuSel = (frame / 12) % (kQuitRow + 1); // the cursor moves now and then
        form.waitMs(10);
        const bool same = shownOnScreen(form) == form.view().surface().image();
        ASSERT_TRUE(same || !behind) << "two frames in a row not shown";
        exact += same ? 1 : 0;
        behind = !same;
        if (frame % 7 == 6) {
            // A wait as long as a refresh shows the frame at once.
            drawTitle(form, menu);
            form.waitMs(20);
            ASSERT_EQ(shownOnScreen(form), form.view().surface().image());
            behind = false;
        }
    }
    // Fewer frames than drawn reach the screen, but most do.
    EXPECT_LT(exact, 90);
    EXPECT_GT(exact, 45);

    // Another screen over the title, and back.
    form.clearSurface();
    form.drawBubble(80, 440, qtText(kAskLine));
    form.waitMs(100);
    EXPECT_EQ(shownOnScreen(form), form.view().surface().image());
    drawTitle(form, menu);
    form.waitMs(100);
    EXPECT_EQ(shownOnScreen(form), form.view().surface().image());
}

// Stands in for the window system's side of a paced window: installed after
// Form1, its filter runs first. Holds the window's update requests back
// while `holding`, and notes what is painted.
struct PacingWindowSystem : QObject {
    explicit PacingWindowSystem(Form1& form) : form(form), window(form.windowHandle()), widget(&form)
    {
        qApp->installEventFilter(this);
    }
    ~PacingWindowSystem() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::UpdateRequest) {
            if (holding && held++ == 0)
                shownWhenFirstHeld = shownOnScreen(form);
            passed += holding ? 0 : 1;
            return holding;
        }
        if (watched == widget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    Form1& form;
    QWindow* window;
    QWidget* widget;
    bool holding = false;
    int held = 0;
    QImage shownWhenFirstHeld;
    int passed = 0;
    QRegion painted;
};

// A backdrop the paced window shows at the window system's first request.
void showFirstPacedFrame(Form1& form, const PacingWindowSystem& system)
{
    QImage background(640, 480, QImage::Format_RGB32);
    background.fill(qRgb(0x20, 0x40, 0x60));
    form.showBackdrop(background);
    form.waitMs(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.passed > 0 && shownOnScreen(form) == form.view().surface().image(); }));
}

// Paced by the window system, as on Wayland: what is drawn reaches the
// window only when the window system asks for a frame, and then as the
// surface is at that moment, with what every frame drawn meanwhile changed,
// and nothing more.
TEST(VirtualClock, PacedWindowShowsTheNewestSurfaceOnlyWhenAsked)
{
    VirtualClock clock;
    Form1 form(clock, PaintPath::CompositorPaced);
    openWindow(form);
    PacingWindowSystem system(form);
    showFirstPacedFrame(form, system);
    const QImage before = shownOnScreen(form);

    // Three frames, each adding a line, while the window system does not ask.
    system.holding = true;
    const QPoint pens[] = {{20, 20}, {300, 300}, {20, 200}};
    for (const QPoint& pen : pens) {
        form.printText(pen.x(), pen.y(), 20, Qt::white, {QStringLiteral("あいう")});
        form.waitMs(10);
    }
    // There is something to show, and the window asked for a frame to show
    // it in; it was held back, and nothing of it showed.
    ASSERT_NE(form.view().surface().image(), before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.held > 0; }));
    EXPECT_EQ(system.shownWhenFirstHeld, before);

    system.holding = false;
    system.painted = QRegion();
    system.window->requestUpdate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownOnScreen(form) == form.view().surface().image(); }));
    // Only where the frames drew: not the window's whole.
    EXPECT_FALSE(system.painted.isEmpty());
    EXPECT_FALSE(system.painted.contains(QPoint(600, 450)));
}

// Qt 6.4 on Wayland holds a request back for good when the compositor was
// slow to answer, until something is sent: the newest frame still shows,
// late, and later frames after it.
TEST(VirtualClock, PacedWindowShowsFramesWhenARequestNeverComes)
{
    VirtualClock clock;
    Form1 form(clock, PaintPath::CompositorPaced);
    openWindow(form);
    PacingWindowSystem system(form);
    showFirstPacedFrame(form, system);

    system.holding = true;
    for (const QPoint pen : {QPoint(20, 20), QPoint(300, 300)}) {
        form.clearSurface();
        form.printText(pen.x(), pen.y(), 20, Qt::white, {QStringLiteral("あいう")});
        form.waitMs(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownOnScreen(form) == form.view().surface().image(); }, 2000));
    }
}

// Each Qt platform the game may run on gets the path its frames take there.
TEST(PaintPath, ChosenByThePlatformQtRunsOn)
{
    const struct {
        const char* platform;
        PaintPath path;
    } cases[] = {
        {"wayland", PaintPath::CompositorPaced},
        {"wayland-egl", PaintPath::CompositorPaced},
        {"wayland-brcm", PaintPath::CompositorPaced},
        {"xcb", PaintPath::X11Straight},
        {"offscreen", PaintPath::Repaint},
        {"minimal", PaintPath::Repaint},
        {"eglfs", PaintPath::Repaint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(paintPathFor(QString::fromLatin1(c.platform)), c.path);
    }
}

// 10 ms frames on screens of several rates: how many a second reach the
// screen, and the longest a drawn frame waits to be seen.
TEST(ShowPace, ShortWaitsShowFramesAtTheScreensRate)
{
    struct Case {
        double hertz;
        int shownPerSecond;
        qint64 longestGapMs;
    };
    const Case cases[] = {
        {60, 60, 20},   // six frames of every ten
        {50, 50, 20},   // every other frame
        {75, 75, 20},
        {100, 100, 10}, // every frame
        {144, 100, 10},
        {0, 100, 10},   // rate unknown: every frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hertz);
        const double refreshMs = c.hertz > 0 ? 1000 / c.hertz : 0;
        ShowPace pace;
        pace.shown(-10, refreshMs); // the window's first picture
        int shown = 0;
        qint64 last = 0;
        qint64 longestGap = 0;
        for (qint64 now = 0; now < 1000; now += 10) {
            if (!pace.due(now, 10, refreshMs))
                continue;
            pace.shown(now, refreshMs);
            ++shown;
            longestGap = std::max(longestGap, now - last);
            last = now;
        }
        EXPECT_EQ(shown, c.shownPerSecond);
        EXPECT_EQ(longestGap, c.longestGapMs);
    }
}

TEST(ShowPace, AWaitAsLongAsARefreshAlwaysShows)
{
    const double refreshMs = 1000.0 / 60;
    ShowPace pace;
    // The window's first picture, then the first frame over it at once.
    ASSERT_TRUE(pace.due(0, 10, refreshMs));
    pace.shown(0, refreshMs);
    ASSERT_TRUE(pace.due(10, 10, refreshMs));
    pace.shown(10, refreshMs);
    EXPECT_FALSE(pace.due(15, 10, refreshMs));
    EXPECT_TRUE(pace.due(15, 17, refreshMs));
    EXPECT_TRUE(pace.due(15, 2000, refreshMs));
    // Shown early, by a long wait: the next short wait again waits its turn.
    pace.shown(15, refreshMs);
    EXPECT_FALSE(pace.due(25, 10, refreshMs));
    EXPECT_TRUE(pace.due(32, 10, refreshMs));
    // After a pause, the first frame shows at once.
    EXPECT_TRUE(pace.due(4000, 10, refreshMs));
}

TEST(VirtualClock, EventsTakeEffectOnlyInsideWaits)
{
    VirtualClock clock;
    Form1 form(clock);
    openWindow(form);
    QLineEdit& box = testing::text1(form);
    QMetaObject::invokeMethod(&box, [&box] { box.setText(QStringLiteral("5")); }, Qt::QueuedConnection);
    EXPECT_TRUE(box.text().isEmpty());
    form.waitMs(10);
    EXPECT_EQ(box.text(), QStringLiteral("5"));

    // What the player does inside a wait counts before the wait returns: a
    // click at the first poll of an ask answers it.
    clock.onWait = [&](qint64) {
        QMetaObject::invokeMethod(&testing::command1(form), &QPushButton::click, Qt::QueuedConnection);
    };
    const int before = clock.waits();
    form.askForAnswer(QString());
    EXPECT_EQ(clock.waits() - before, 1);
}

// The wait for OK has no time of its own: it ends in the round in which the
// player clicks, and no virtual time passes meanwhile.
TEST(VirtualClock, WaitingForOkLetsNoTimePass)
{
    VirtualClock clock;
    Form1 form(clock);
    openWindow(form);
    form.waitMs(10);
    const qint64 start = clock.nowMs();
    const int waitsBefore = clock.waits();
    int rounds = 0;
    clock.onWait = [&](qint64) {
        QTest::keyClicks(&testing::text1(form), QStringLiteral("1"));
        if (++rounds == 3)
            QTest::mouseClick(&testing::command1(form), Qt::LeftButton);
    };
    EXPECT_EQ(form.askForAnswer(QString()), QStringLiteral("111"));
    EXPECT_EQ(clock.waits() - waitsBefore, 3);
    EXPECT_EQ(clock.nowMs(), start);
}

// A player who never clicks makes a test fail, not hang.
TEST(VirtualClock, WaitForOkGivesUpOnAPlayerWhoNeverClicks)
{
    VirtualClock clock;
    Form1 form(clock);
    openWindow(form);
    EXPECT_THROW(form.askForAnswer(QString()), GameEnded);
    EXPECT_EQ(clock.waits(), VirtualClock::kMaxRounds);
}

// However the window is closed, the game ends in the wait in progress,
// before anything more is drawn, and every later wait ends the same way
// without waiting.
TEST(Unload, ClosingEndsTheGameInTheWaitInProgress)
{
    const struct {
        const char* how;
        int closedAtWait; // 0: the game closes the window itself
        std::function<void(Form1&)> step;
    } cases[] = {
        {"closed during a caption", 3,
         [](Form1& form) { form.typeCaption(QStringLiteral("第　9　問"), Qt::red); }},
        {"closed while waiting for OK", 3, [](Form1& form) { form.askForAnswer(QString()); }},
        {"終　了 on the title", 0, [](Form1& form) { form.endProgram(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        VirtualClock clock;
        Form1 form(clock);
        openWindow(form);
        QImage atClose = form.view().surface().image().copy();
        clock.onWait = [&](qint64) {
            if (clock.waits() == c.closedAtWait) {
                atClose = form.view().surface().image().copy();
                form.close();
            }
        };
        EXPECT_THROW(c.step(form), GameEnded);
        EXPECT_EQ(clock.waits(), c.closedAtWait);
        EXPECT_EQ(form.view().surface().image(), atClose);
        EXPECT_TRUE(form.unloaded());
        EXPECT_FALSE(form.isVisible());

        EXPECT_THROW(form.waitMs(10), GameEnded);
        EXPECT_EQ(clock.waits(), c.closedAtWait);
    }
}

// A close ends a sleeping wait in the round that handles it: the wait
// sleeps no more, however long it was to last, and every later wait ends
// the same way.
TEST(RealClock, ClosingEndsTheWaitInProgressAtOnce)
{
    const struct {
        const char* wait;
        std::function<void(Form1&)> step;
    } cases[] = {
        {"a minute's wait", [](Form1& form) { form.waitMs(60'000); }},
        {"the wait for OK", [](Form1& form) { form.askForAnswer(QString()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        RealClock clock;
        Form1 form(clock);
        openWindow(form);
        const DispatcherRounds beforeClose;
        std::optional<DispatcherRounds> afterClose;
        QTimer::singleShot(20, &form, [&] {
            form.close();
            afterClose.emplace();
        });
        // Should the close not end the wait, this does, and the test fails
        // rather than hangs.
        QTimer::singleShot(30'000, &form, [&clock] { clock.interrupt(); });
        EXPECT_THROW(c.step(form), GameEnded);
        ASSERT_TRUE(afterClose);
        EXPECT_GT(beforeClose.sleeps, 0); // the close came to a sleeping wait
        EXPECT_EQ(afterClose->sleeps, 0);

        EXPECT_THROW(form.waitMs(10), GameEnded);
        EXPECT_EQ(afterClose->sleeps, 0);
    }
}

// The wait for OK has no timer: it sleeps until the click ends it, not
// before. A poll every 10 ms would sleep thirty times in the 300 ms the
// player takes; this wait sleeps once or twice.
TEST(RealClock, WaitForOkSleepsUntilTheClick)
{
    RealClock clock;
    Form1 form(clock);
    openWindow(form);
    form.waitMs(10); // the window's first picture goes first
    QPushButton& ok = testing::command1(form);
    bool clicked = false;
    QTimer::singleShot(300, &form, [&] {
        clicked = true;
        QTest::mouseClick(&ok, Qt::LeftButton);
    });
    // Should the click not end the wait, this does, and the ask throws.
    QTimer::singleShot(30'000, &form, [&clock] { clock.interrupt(); });
    const DispatcherRounds rounds;
    form.askForAnswer(QString());
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_GT(rounds.sleeps, 0);
    EXPECT_LE(rounds.sleeps, 2) << rounds.rounds << " rounds";
}

TEST(RealClock, WaitsLastAtLeastTheirLength)
{
    RealClock clock;
    Form1 form(clock);
    openWindow(form);
    for (int ms : {1, 10, 10, 10, 35}) {
        QElapsedTimer elapsed;
        elapsed.start();
        form.waitMs(ms);
        EXPECT_GE(elapsed.nsecsElapsed(), ms * 1'000'000LL) << ms;
    }
}

// What a wait does first is part of its time, yet it never makes the wait
// shorter than asked, and the window still gets its turn when it took all of it.
TEST(RealClock, WorkInsideAWaitCountsTowardsIt)
{
    RealClock clock;
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(clock.waitFor(5, [] { QTest::qSleep(20); }));
    EXPECT_TRUE(handled);

    elapsed.restart();
    EXPECT_TRUE(clock.waitFor(30, [] { QTest::qSleep(10); }));
    EXPECT_GE(elapsed.nsecsElapsed(), 30'000'000LL);
}

// A wait ended early leaves no alarm behind to end a later wait early.
TEST(RealClock, AnInterruptedWaitDoesNotShortenTheNext)
{
    RealClock clock;
    QTimer::singleShot(5, [&clock] { clock.interrupt(); });
    EXPECT_FALSE(clock.waitFor(20));
    QTest::qSleep(30); // the first wait's end passes meanwhile
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(clock.waitFor(40));
    EXPECT_GE(elapsed.nsecsElapsed(), 40'000'000LL);
}

// A wait sleeps in the event dispatcher until its alarm rings, and nothing
// of the game's wakes it before: one sleep a wait, and a few rounds of the
// dispatcher (one with a timer descriptor; a Qt timer's tick, as on Windows,
// takes more), where a polling loop would go round thousands of times and
// a second timer a wait would double the sleeps. The window system may
// wake a wait on its own now and then (Wine's does, after a window opens).
TEST(RealClock, EachWaitSleepsOnceUntilItsAlarm)
{
    RealClock clock;
    Form1 form(clock);
    openWindow(form);
    form.waitMs(10); // the window's first picture
    const DispatcherRounds rounds;
    const int waits = 30;
    for (int i = 0; i < waits; ++i)
        form.waitMs(10);
    const int windowSystemWakes = 3;
    EXPECT_LE(rounds.sleeps, waits + windowSystemWakes) << rounds.rounds << " rounds";
    EXPECT_LE(rounds.rounds, 5 * waits);
}

// A wait that starts inside another would run game time from inside a
// handler: the program stops there, in every build, whichever of the
// clock's waits are nested.
TEST(RealClockDeathTest, AWaitInsideAWaitStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // Qt's threads are running
    const struct {
        const char* nesting;
        bool outerWaitsForOk;
        std::function<void(RealClock&)> inner;
    } cases[] = {
        {"a wait in a wait", false, [](RealClock& clock) { clock.waitFor(10); }},
        {"no time in a wait", false, [](RealClock& clock) { clock.waitFor(0); }},
        {"the wait for OK in a wait", false,
         [](RealClock& clock) {
             const bool done = true;
             clock.waitUntil(done);
         }},
        {"a wait in the wait for OK", true, [](RealClock& clock) { clock.waitFor(10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nesting);
        EXPECT_DEATH(
            {
                RealClock clock;
                bool done = false;
                // A handler that waits, then lets the outer wait end.
                QTimer::singleShot(0, [&] {
                    c.inner(clock);
                    done = true;
                    clock.interrupt();
                });
                if (c.outerWaitsForOk)
                    clock.waitUntil(done);
                else
                    clock.waitFor(60'000);
            },
            "a wait inside a wait");
    }
}

} // namespace
} // namespace anzan
