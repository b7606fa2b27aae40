// The drawing area: a plain canvas with its pen, colours and font, and the primitives that draw on it.
#include "surface.h"

#include "numberforms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace anzan {

namespace {

constexpr int kDotsPerMeter = 3780; // 96 DPI, so points become the designed pixel sizes

QImage blankImage(int width)
{
    QImage image(std::max(width, 1), kSurfaceHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(qtColour(kBackColour));
    return image;
}

QRgb opaque(QColor colour) { return colour.rgb() | 0xFF000000u; }

// The rectangle with these two corners, both inside it, in either order.
QRect spanning(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// How far past its measured cell and ink a text item may put a pixel.
constexpr int kTextReach = 3;

bool sameText(const Step& step, std::initializer_list<PrintItem> items, const QString& fontName, double size,
              quint64 colour, double x, double y)
{
    const auto* ask = std::get_if<TextAsk>(&step.ask);
    return ask && ask->x == x && ask->y == y && ask->size == size && ask->colour == colour &&
        ask->fontName == fontName && std::equal(ask->items.cbegin(), ask->items.cend(), items.begin(), items.end());
}

} // namespace

Surface::Surface(int width) : cache_(blankImage(width)), measures_(blankImage(1))
{
    installGameFont();
    setFontName(qtText(kGameFontName));
    font_.setPointSizeF(fontSize_);
}

void Surface::setBackground(const QString& path)
{
    // Only the top-left of a large picture ever shows.
    setBackground(loadPicture(path, cache_.rect()));
}

void Surface::setBackground(const QImage& picture) { cache_.setBackground(picture); }

void Surface::clearSurface()
{
    cache_.clear();
    penX_ = 0;
    penY_ = 0;
}

void Surface::printText(std::initializer_list<PrintItem> items)
{
    const quint64 colour = foreColor_.rgba64();
    if (const Step* step = cache_.next(); step && sameText(*step, items, fontName_, fontSize_, colour, penX_, penY_)) {
        const QPointF pen = cache_.replayStep();
        penX_ = pen.x();
        penY_ = pen.y();
        return;
    }
    cache_.drawStep(TextAsk{std::vector<PrintItem>(items), fontName_, fontSize_, colour, penX_, penY_}, [&] {
        printItems(items);
        return QPointF(penX_, penY_);
    });
}

void Surface::printItems(std::initializer_list<PrintItem> items)
{
    const FontMeasure& font = measures_.font(font_);
    for (const PrintItem& item : items) {
        const QString text = std::holds_alternative<QString>(item)
            ? std::get<QString>(item)
            : QString::fromStdString(signedForm(std::get<long long>(item))) + QLatin1Char(' ');
        if (text.isEmpty())
            continue;
        const TextMeasure& measure = measures_.text(font_, text);
        const QPointF baseline(penX_, penY_ + font.ascent);
        const QRectF cell(penX_, penY_, measure.advance, font.height);
        const QRect inked = cell.united(measure.ink.translated(baseline)).toAlignedRect();
        const QRect reach = inked.adjusted(-kTextReach, -kTextReach, kTextReach, kTextReach) & cache_.rect();
        // Ink may overhang the cell a little; antialiasing adds a pixel.
        if (!reach.isEmpty()) // else no pixel of it would show
            cache_.drawText(font_, foreColor_, baseline, text, reach, inked.adjusted(-1, -1, 1, 1));
        penX_ += measure.advance;
    }
    penX_ = 0;
    penY_ += font.lineSpacing;
}

int Surface::lineHeight() const { return measures_.font(font_).lineSpacing; }

void Surface::drawLine(int x1, int y1, int x2, int y2, QColor colour)
{
    const QRgb rgb = opaque(colour);
    const QRect bounds = spanning(x1, y1, x2, y2) & cache_.rect();
    cache_.draw(bounds, [&](QImage& image) -> QRect {
        if (bounds.isEmpty() || (x1 == x2 && y1 == y2))
            return {};
        // Straight lines, the game's only kind, clipped first.
        if (y1 == y2) {
            const int from = x1 < x2 ? x1 : x2 + 1; // the end point stays undrawn
            const int to = x1 < x2 ? x2 - 1 : x1;
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y1));
            for (int x = std::max(from, 0); x <= std::min(to, image.width() - 1); ++x)
                row[x] = rgb;
            return bounds;
        }
        if (x1 == x2) {
            const int from = std::max(y1 < y2 ? y1 : y2 + 1, 0);
            const int to = std::min(y1 < y2 ? y2 - 1 : y1, image.height() - 1);
            uchar* const bits = image.bits(); // detaches once, not per pixel
            const qsizetype stride = image.bytesPerLine();
            for (int y = from; y <= to; ++y)
                reinterpret_cast<QRgb*>(bits + y * stride)[x1] = rgb;
            return bounds;
        }
        // Bresenham, stopping short of the end point.
        const int dx = std::abs(x2 - x1);
        const int dy = -std::abs(y2 - y1);
        const int stepX = x1 < x2 ? 1 : -1;
        const int stepY = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        int x = x1;
        int y = y1;
        while (x != x2 || y != y2) {
            if (image.rect().contains(x, y))
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += stepX;
            }
            if (twice <= dx) {
                error += dx;
                y += stepY;
            }
        }
        return bounds;
    });
}

void Surface::fillPixels(const QRect& rect, QColor colour)
{
    const QRect clipped = rect & cache_.rect();
    const QRgb rgb = opaque(colour);
    cache_.draw(clipped, [&](QImage& image) {
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(row + clipped.left(), row + clipped.right() + 1, rgb);
        }
        return clipped;
    });
}

void Surface::drawBox(int x1, int y1, int x2, int y2, QColor colour)
{
    const QRect box = spanning(x1, y1, x2, y2);
    if (fillSolid_)
        fillPixels(box.adjusted(1, 1, -1, -1), fillColor_);
    fillPixels(QRect(box.left(), box.top(), box.width(), 1), colour);
    fillPixels(QRect(box.left(), box.bottom(), box.width(), 1), colour);
    fillPixels(QRect(box.left(), box.top(), 1, box.height()), colour);
    fillPixels(QRect(box.right(), box.top(), 1, box.height()), colour);
}

void Surface::drawEllipse(double cx, double cy, double radius, QColor colour, double aspect)
{
    // Its key says all that decides its pixels.
    const EllipseKey key{cx, cy, radius, radius * aspect, opaque(colour), opaque(fillColor_), fillSolid_};
    if (const Step* step = cache_.next()) {
        const auto* asked = std::get_if<EllipseKey>(&step->ask);
        if (asked && *asked == key) {
            const QPointF pen = cache_.replayStep();
            penX_ = pen.x();
            penY_ = pen.y();
            return;
        }
    }
    cache_.drawStep(key, [&] {
        paintEllipse(key, colour);
        return QPointF(penX_, penY_);
    });
}

void Surface::paintEllipse(const EllipseKey& key, QColor colour)
{
    // Too flat for the painter to draw anything: a one-pixel stroke across it.
    if (key.radiusY < 0.5) {
        const int y = static_cast<int>(std::floor(key.cy + 0.5));
        const int left = static_cast<int>(std::floor(key.cx - key.radius + 0.5));
        const int right = static_cast<int>(std::floor(key.cx + key.radius + 0.5));
        fillPixels(spanning(left, y, right, y), colour);
        return;
    }
    const QRect outline = QRectF(key.cx - key.radius, key.cy - key.radiusY, 2 * key.radius, 2 * key.radiusY)
                              .toAlignedRect()
                              .adjusted(-1, -1, 1, 1);
    cache_.drawEllipse(key, outline);
}

void Surface::blitFromHolder(const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
                             RasterOp op)
{
    // The copy reads what is under it: at most the block it may cover.
    const QRect block = QRect(dx, dy, std::max(w, 0), std::max(h, 0)) & cache_.rect();
    cache_.draw(block, [&](QImage& image) { return rasterCopy(image, holder, dx, dy, w, h, sx, sy, op); });
}

void Surface::setFontName(const QString& name)
{
    fontName_ = name;
    const QString& family = fontFamilyFor(name);
    // The title names its font for each of its lines a hundred times a
    // second: the font is left alone when nothing changes.
    if (family == fontFamily_ && !fontFamily_.isNull())
        return;
    font_.setFamily(family);
    fontFamily_ = family;
}

void Surface::setFontSize(double points)
{
    if (points == fontSize_)
        return; // the font has it already
    fontSize_ = points;
    font_.setPointSizeF(points > 0 ? points : 1); // Qt refuses sizes <= 0
}

} // namespace anzan
