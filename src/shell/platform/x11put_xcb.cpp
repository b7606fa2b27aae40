// Pixels straight into an X11 window, one request a box, through libxcb.
#include "x11put.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace anzan {

namespace {

// The title's discs are a few kilobytes. A large repaint is rare, and Qt's
// flush cuts it into requests the server accepts.
constexpr std::size_t kMaxBoxBytes = 64 * 1024;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether the server takes a window's pixels as the bytes of an RGB32 image:
// 32 bits a pixel, red, green and blue where RGB32 keeps them, and our byte
// order. Qt sends the backing store's bytes unchanged under the same
// conditions; anything else it converts, and so must be left to it.
bool takesRgb32(xcb_connection_t* c, xcb_window_t window, std::uint8_t& depth)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    bool fits = geometry && attributes;
    if (fits) {
        depth = geometry->depth;
        const xcb_setup_t* setup = xcb_get_setup(c);
        const auto ours = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                        : XCB_IMAGE_ORDER_MSB_FIRST;
        bool format = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
            if (it.data->depth == depth)
                format = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
        }
        bool visual = false;
        for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
            for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                    if (v.data->visual_id == attributes->visual)
                        visual = v.data->red_mask == 0xFF0000 && v.data->green_mask == 0x00FF00 &&
                                 v.data->blue_mask == 0x0000FF;
                }
            }
        }
        fits = setup->image_byte_order == ours && format && visual;
    }
    std::free(geometry);
    std::free(attributes);
    return fits;
}

} // namespace

X11Put::~X11Put()
{
    auto* c = static_cast<xcb_connection_t*>(connection_);
    if (gc_ != 0 && c && c == x11Connection())
        xcb_free_gc(c, gc_);
}

bool X11Put::setUp(QWidget& window)
{
    // The application keeps one connection while it lives.
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (connection_ && id == window_ && gc_ != 0)
        return true;
    xcb_connection_t* c = x11Connection();
    if (!c) {
        unusable_ = true; // not X11, and never will be
        return false;
    }
    if (gc_ != 0 && c == connection_)
        xcb_free_gc(c, gc_);
    connection_ = c;
    window_ = 0;
    gc_ = 0;
    if (!takesRgb32(c, id, depth_)) {
        unusable_ = true;
        return false;
    }
    gc_ = xcb_generate_id(c);
    xcb_create_gc(c, gc_, id, 0, nullptr);
    window_ = id;
    return true;
}

bool X11Put::put(QWidget& window, const QImage& pixels, const QRegion& region)
{
    if (unusable_ || region.isEmpty())
        return false;
    if ((pixels.format() != QImage::Format_RGB32 && pixels.format() != QImage::Format_ARGB32_Premultiplied) ||
        !pixels.rect().contains(region.boundingRect()))
        return false;
    for (const QRect& box : region) {
        if (static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height()) * 4 > kMaxBoxBytes)
            return false;
    }
    if (!setUp(window))
        return false;
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const uchar* const bits = pixels.constBits();
    const auto stride = static_cast<std::size_t>(pixels.bytesPerLine());
    for (const QRect& box : region) {
        const auto width = static_cast<std::size_t>(box.width());
        rows_.resize(width * static_cast<std::size_t>(box.height()));
        const uchar* from = bits + static_cast<std::size_t>(box.top()) * stride + static_cast<std::size_t>(box.left()) * 4;
        for (int y = 0; y < box.height(); ++y, from += stride)
            std::memcpy(rows_.data() + static_cast<std::size_t>(y) * width, from, width * 4);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(box.width()),
                      static_cast<std::uint16_t>(box.height()), static_cast<std::int16_t>(box.left()),
                      static_cast<std::int16_t>(box.top()), 0, depth_,
                      static_cast<std::uint32_t>(rows_.size() * sizeof(std::uint32_t)),
                      reinterpret_cast<const std::uint8_t*>(rows_.data()));
    }
    xcb_flush(c);
    return true;
}

} // namespace anzan
