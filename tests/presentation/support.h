#pragma once

#include "surface.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace anzan::test {

// A background that is never black, white or red, and differs from pixel to
// pixel, so that any pixel a drawing touches shows.
inline QRgb patternAt(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, 0x5A); }

inline QImage patternPicture(int width = 640, int height = kSurfaceHeight)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, patternAt(x, y));
    return picture;
}

// Pixels that mix every bit pattern, for sheets and holders whose every bit
// must come through a raster copy as it should.
inline QRgb mixedAt(int x, int y)
{
    return qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y + 13) & 0xFF);
}

inline QImage mixedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, mixedAt(x, y));
    return picture;
}

inline QRgb pixel(const Surface& surface, int x, int y)
{
    return surface.image().pixel(x, y) | 0xFF000000u;
}

// The bounding box of the pixels that differ between two images of one size.
inline QRect changedBounds(const QImage& before, const QImage& after)
{
    QRect bounds;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A surface over the pattern, and the pattern as the surface showed it
// before the test drew.
class PatternSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface.setBackground(patternPicture());
        background = surface.image();
    }

    Surface surface;
    QImage background;
};

// The same for tests that read the pixels of text, which mean nothing
// without the Japanese font.
class TextSurfaceTest : public PatternSurfaceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(installGameFont()) << "install fonts-ipafont-gothic";
        PatternSurfaceTest::SetUp();
    }
};

inline int countChanged(const QImage& before, const QImage& after)
{
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            count += before.pixel(x, y) != after.pixel(x, y);
    return count;
}

} // namespace anzan::test
