// Pixels straight into an X11 window, one request a box.
#pragma once

#include <QRegion>

#include <cstdint>
#include <vector>

class QImage;
class QWidget;

namespace anzan {

// Sends changed pixels straight into a window on X11.
//
// Qt's backing store, without shared memory, sends what changed into a
// pixmap on the server and then copies that into the window: six requests a
// repaint, and the X server's work at every title frame. This puts the same
// bytes into the window itself, one request a box. Qt's backing store does
// not see them: the caller has them repainted into it before Qt next shows
// the window from it (an expose), so that nothing it shows is stale.
class X11Put {
public:
    X11Put() = default;
    ~X11Put();
    X11Put(const X11Put&) = delete;
    X11Put& operator=(const X11Put&) = delete;

    // Puts `region` of `pixels` (the window's image, one pixel per pixel,
    // RGB32 or ARGB32_Premultiplied) into `window` and sends it.
    // False, with nothing sent, where this does not apply: not X11, another
    // pixel layout on the server, or a box too large for one request. The
    // caller then flushes through Qt.
    bool put(QWidget& window, const QImage& pixels, const QRegion& region);

private:
    bool setUp(QWidget& window);

    bool unusable_ = false;
    void* connection_ = nullptr; // xcb_connection_t
    std::uint32_t window_ = 0;   // xcb_window_t
    std::uint32_t gc_ = 0;       // xcb_gcontext_t
    std::uint8_t depth_ = 0;
    std::vector<std::uint32_t> rows_; // a box's rows, end to end
};

} // namespace anzan
