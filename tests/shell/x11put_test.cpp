// What reaches an X server's window when boxes go straight into it. Run on
// a private Xvfb by the shell.X11Put test.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include "virtualclock.h"
#include "form1.h"
#include "surface.h"
#include "titlemenu.h"
#include "x11put.h"

namespace anzan {
namespace {

// One title frame, drawn as the title loop draws it.
void drawTitle(Form1& form, const TitleMenu& menu)
{
    form.draw([&menu](Surface& surface) { drawTitleFrame(surface, menu); });
}

xcb_connection_t* x11()
{
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

// The window's pixels as the X server holds them.
QImage onServer(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(X11Put, BoxesReachTheWindowWhereTheyStandAndNothingElseChanges)
{
    ASSERT_NE(x11(), nullptr) << "run with QT_QPA_PLATFORM=xcb";
    QWidget window;
    window.setFixedSize(64, 48);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage before = onServer(window);

    // Every channel differs from pixel to pixel, so a swapped channel, a
    // shifted row or a box put in the wrong place shows.
    QImage pixels(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.setPixel(x, y, qRgb(4 * x, 5 * y, 255 - 3 * x - y));
    const QRegion region = QRegion(3, 4, 10, 7) + QRegion(40, 30, 21, 11);

    X11Put put;
    ASSERT_TRUE(put.put(window, pixels, region)); // Xvfb's visual is plain RGB
    const QImage shown = onServer(window);
    ASSERT_EQ(shown.size(), pixels.size());
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const QRgb expected = region.contains(QPoint(x, y)) ? pixels.pixel(x, y) : before.pixel(x, y);
            ASSERT_EQ(shown.pixel(x, y), expected);
        }
    }

    // A box too large for one request is left to Qt.
    QWidget large;
    large.setFixedSize(200, 200);
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    QImage big(200, 200, QImage::Format_RGB32);
    big.fill(Qt::red);
    EXPECT_FALSE(put.put(large, big, QRegion(big.rect())));
    EXPECT_TRUE(put.put(large, big, QRegion(0, 0, 100, 100)));
}

// The title's frames go into the window itself, while Qt keeps a copy of
// the window on the server that it shows again when the window is exposed:
// that copy must then hold the latest frame, not the one before the boxes.
TEST(X11Put, AnExposedWindowShowsTheLatestTitleFrame)
{
    xcb_connection_t* c = x11();
    ASSERT_NE(c, nullptr) << "run with QT_QPA_PLATFORM=xcb";
    VirtualClock clock;
    Form1 form(clock);
    form.resize(form.view().surface().width(), 480);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QImage background(640, 480, QImage::Format_RGB32);
    background.fill(qRgb(240, 230, 200));
    form.showBackdrop(background);
    form.waitMs(100);

    TitleMenu menu;
    for (int frame = 0; frame < 25; ++frame) {
        drawTitle(form, menu);
        turnCoin(menu);
        form.waitMs(10);
    }
    drawTitle(form, menu);
    form.waitMs(20); // as long as a refresh: shown at once
    ASSERT_EQ(onServer(form), form.view().surface().image());

    // Paints over the window behind Qt's back, then has the server ask for
    // it again, as when another window moves off it; what then shows.
    const auto exposed = [&form, c] {
        const auto window = static_cast<xcb_window_t>(form.winId());
        const xcb_gcontext_t red = xcb_generate_id(c);
        const uint32_t foreground = 0xFF0000;
        xcb_create_gc(c, red, window, XCB_GC_FOREGROUND, &foreground);
        const xcb_rectangle_t all{0, 0, 640, 480};
        xcb_poly_fill_rectangle(c, window, red, 1, &all);
        xcb_free_gc(c, red);
        xcb_flush(c);
        EXPECT_EQ(onServer(form).pixel(320, 265), qRgb(255, 0, 0)); // the paint took
        xcb_clear_area(c, 1, window, 0, 0, 0, 0); // an expose of the whole window
        xcb_flush(c);
        QImage shown;
        for (int tries = 0; tries < 50; ++tries) {
            QTest::qWait(20);
            shown = onServer(form);
            if (shown == form.view().surface().image())
                break;
        }
        return shown;
    };
    EXPECT_EQ(exposed(), form.view().surface().image());

    // More frames, then a change too large to go straight in, well away
    // from the discs: it goes through Qt, whose copy must take the discs
    // sent since as well.
    for (int frame = 0; frame < 7; ++frame) {
        drawTitle(form, menu);
        turnCoin(menu);
        form.waitMs(20);
    }
    form.printText(20, 20, 100, Qt::blue, {QStringLiteral("暗算")});
    form.waitMs(20);
    ASSERT_EQ(onServer(form), form.view().surface().image());
    EXPECT_EQ(exposed(), form.view().surface().image());
}

} // namespace
} // namespace anzan
