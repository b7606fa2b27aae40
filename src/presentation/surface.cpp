#include "surface.h"
#include "surfacecache.h"

#include "numberforms.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// How far past its measured cell and ink a text item may put a pixel, and
// the margin watched around that when its print is kept.
constexpr int kTextReach = 3;
constexpr int kTextGuard = 2;
// Prints kept for one background; the title needs seven.
constexpr qsizetype kMaxPrints = 64;
constexpr qsizetype kMaxPrintBytes = 16 << 20;
constexpr qsizetype kMaxTextMeasures = 1024;
constexpr std::size_t kMaxRects = 6;
// What a clear may leave owing before the next one settles it first.
constexpr std::size_t kMaxOwedRects = 64;
// Steps of a frame kept for the next to repeat; the title has nine.
constexpr std::size_t kMaxSteps = 64;
// Ellipses kept: the title's two discs in eleven shapes on each of five rows.
constexpr qsizetype kMaxEllipses = 128;

qint64 area(const QRect& rect) { return static_cast<qint64>(rect.width()) * rect.height(); }

// Copies `rect` of `to` from `from`, whose pixel at `origin` lands on the
// top-left of rect.
void copyPixels(const QImage& from, QPoint origin, QImage& to, const QRect& rect)
{
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    uchar* const bits = to.bits(); // detaches once, not per row
    const qsizetype stride = to.bytesPerLine();
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bits + (rect.top() + y) * stride) + rect.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(origin.y() + y)) + origin.x(), bytes);
}

void copyPixels(const QImage& from, QImage& to, const QRect& rect)
{
    copyPixels(from, rect.topLeft(), to, rect);
}

// Whether `rect` of `image` holds `pixels`, which start at its top-left.
bool samePixels(const QImage& image, const QImage& pixels, const QRect& rect)
{
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    for (int y = 0; y < rect.height(); ++y) {
        if (std::memcmp(reinterpret_cast<const QRgb*>(image.constScanLine(rect.top() + y)) + rect.left(),
                        pixels.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

// Where `a` differs from `rect` of `b`, row by row from the first to the last
// differing pixel; `a` is as large as rect and stands at its top-left.
QRegion differingRows(const QImage& a, const QImage& b, const QRect& rect)
{
    std::vector<QRect> rows;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(rect.top() + y)) + rect.left();
        int first = 0;
        while (first < a.width() && rowA[first] == rowB[first])
            ++first;
        if (first == a.width())
            continue;
        int last = a.width() - 1;
        while (rowA[last] == rowB[last])
            --last;
        rows.emplace_back(rect.left() + first, rect.top() + y, last - first + 1, 1);
    }
    QRegion region;
    region.setRects(rows.data(), static_cast<int>(rows.size()));
    return region;
}

// Whether `image` still holds `before` (taken at `where`) outside `inner`.
bool sameAround(const QImage& image, const QImage& before, const QRect& where, const QRect& inner)
{
    for (int y = where.top(); y <= where.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y - where.top()));
        for (int x = where.left(); x <= where.right(); ++x) {
            if (inner.contains(x, y))
                x = inner.right();
            else if (now[x] != was[x - where.left()])
                return false;
        }
    }
    return true;
}

} // namespace

void RectSet::add(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    // Most drawing lands in or beside what was drawn just before: join the
    // first rectangle that the union wastes little of.
    const qint64 slack = std::max<qint64>(area(rect), 64);
    for (QRect& held : rects_) {
        const QRect both = held | rect;
        if (area(both) - area(held) <= slack) {
            held = both;
            return;
        }
    }
    rects_.push_back(rect);
    while (rects_.size() > kMaxRects) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        qint64 bestWaste = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const qint64 waste = area(rects_[i] | rects_[j]) - area(rects_[i]) - area(rects_[j]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects_[bestI] |= rects_[bestJ];
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

namespace detail {
size_t qHash(const TextKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.family, key.size, key.colour, key.x, key.y);
}

size_t qHash(const EllipseKey& key, size_t seed)
{
    return qHashMulti(seed, key.cx, key.cy, key.radius, key.radiusY, key.pen, key.brush, key.filled);
}
} // namespace detail

Surface::Surface(int width)
    : image_(blankImage(width)), background_(image_), caches_(std::make_unique<Caches>())
{
    installGameFont();
    setFontName(qtText(kGameFontName));
    font_.setPointSizeF(fontSize_);
    dirty_ = image_.rect();
}

Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;
Surface::~Surface() = default;

const QImage& Surface::image() const
{
    caches_->stopReplay();
    if (!caches_->owed.isEmpty())
        settle(image_.rect());
    return image_;
}

void Surface::setBackground(const QString& path)
{
    // Only the top-left of a large picture ever shows.
    setBackground(loadPicture(path, image_.rect()));
}

void Surface::setBackground(const QImage& picture)
{
    caches_->unjournaled();
    // Made on the surface, which the background replaces anyway, and kept in
    // the old background's pixels: a backdrop a question takes no new
    // picture-sized block, and no fresh pages to fault in.
    image_.fill(qtColour(kBackColour));
    {
        QPainter painter(&image_);
        painter.drawImage(QPoint(0, 0), picture);
    }
    // The title's background is read again after every game: the same
    // picture keeps the prints made over it.
    if (image_ != background_) {
        caches_->prints.clear();
        caches_->printBytes = 0;
        if (background_.size() == image_.size() && background_.format() == image_.format())
            copyPixels(image_, background_, image_.rect());
        else
            background_ = image_.copy();
    }
    caches_->owed = QRegion();
    caches_->touched.clear();
    caches_->changed.add(image_.rect());
    markDirty(image_.rect());
}

void Surface::clearSurface()
{
    Caches& caches = *caches_;
    caches.stopReplay();
    // Only what was drawn since the background went up differs from it, and
    // it is put back only where needed.
    // Unsettled debt of earlier frames first, so it never piles up.
    if (static_cast<std::size_t>(caches.owed.rectCount()) > kMaxOwedRects)
        settle(image_.rect());
    if (caches.journaled && !caches.steps.empty()) {
        // What the frame drew stays up for the next one to draw again;
        // whatever that does not draw again is owed once it stops.
        caches.previous.swap(caches.steps);
        caches.steps.clear();
        for (auto step = caches.previous.begin(); step != caches.previous.end(); ++step)
            step->alone = std::none_of(step + 1, caches.previous.end(), [&step](const detail::Step& later) {
                return later.reach.intersects(step->reach);
            });
        caches.replaying = true;
        caches.replayed = 0;
    } else {
        caches.previous.clear();
        caches.steps.clear();
        for (const QRect& rect : caches.touched.rects())
            caches.owed += rect;
        caches.touched.clear();
    }
    caches.journaled = true;
    penX_ = 0;
    penY_ = 0;
    markDirty(image_.rect());
}

void Surface::printText(std::initializer_list<PrintItem> items)
{
    if (const detail::Step* step = caches_->stepToReplay()) {
        const auto* ask = std::get_if<detail::TextAsk>(&step->ask);
        if (ask && ask->x == penX_ && ask->y == penY_ && ask->size == fontSize_ &&
            ask->colour == foreColor_.rgba64() && ask->family == fontName_ &&
            std::equal(ask->items.cbegin(), ask->items.cend(), items.begin(), items.end())) {
            skipStep(*step);
            return;
        }
    }
    detail::TextAsk ask{std::vector<PrintItem>(items), fontName_, fontSize_, foreColor_.rgba64(), penX_, penY_};
    caches_->beginStep();
    printItems(items);
    caches_->endStep(std::move(ask), QPointF(penX_, penY_));
}

void Surface::printItems(std::initializer_list<PrintItem> items)
{
    const detail::FontMeasure& font = fontMeasure();
    for (const PrintItem& item : items) {
        const QString text = std::holds_alternative<QString>(item)
            ? std::get<QString>(item)
            : QString::fromStdString(signedForm(std::get<long long>(item))) + QLatin1Char(' ');
        if (text.isEmpty())
            continue;
        const detail::TextMeasure& measure = textMeasure(text);
        const QPointF baseline(penX_, penY_ + font.ascent);
        const QRectF cell(penX_, penY_, measure.advance, font.height);
        const QRect inked = cell.united(measure.ink.translated(baseline)).toAlignedRect();
        // Ink may overhang the cell a little; antialiasing adds a pixel.
        markDirty(inked.adjusted(-1, -1, 1, 1));
        const QRect reach = inked.adjusted(-kTextReach, -kTextReach, kTextReach, kTextReach) & image_.rect();
        if (!reach.isEmpty()) // else no pixel of it would show
            drawTextItem(text, reach, baseline);
        penX_ += measure.advance;
    }
    penX_ = 0;
    penY_ += font.lineSpacing;
}

void Surface::drawTextItem(const QString& text, const QRect& reach, const QPointF& baseline)
{
    detail::TextKey key = fontKey();
    key.text = text;
    key.colour = foreColor_.rgba64();
    key.x = baseline.x();
    key.y = baseline.y();
    if (caches_->prints.size() >= kMaxPrints || caches_->printBytes >= kMaxPrintBytes) {
        caches_->prints.clear();
        caches_->printBytes = 0;
    }
    detail::TextPrint& print = caches_->prints[key];

    const QRect guard = reach.adjusted(-kTextGuard, -kTextGuard, kTextGuard, kTextGuard) & image_.rect();
    settle(guard);

    // The same text in the same font, colour and place over the same pixels
    // always comes out the same: copied rather than drawn again, and only
    // where it differs from what it was drawn on. Only that is touched, so
    // that lines close together stay steps apart for the next frame.
    if (!print.after.isNull() && print.reach == reach && samePixels(image_, print.before, reach)) {
        copyPixels(print.after, print.ink.topLeft() - reach.topLeft(), image_, print.ink);
        touch(print.ink);
        return;
    }

    // Kept on its second time only: most text is drawn once.
    const bool keep = !print.refused && ++print.sightings >= 2;
    const QImage before = keep ? image_.copy(guard) : QImage();
    {
        QPainter painter(&image_);
        painter.setFont(font_);
        painter.setPen(foreColor_);
        painter.drawText(baseline, text);
    }
    if (!keep) {
        touch(reach);
        return;
    }
    if (sameAround(image_, before, guard, reach)) {
        caches_->printBytes -= print.before.sizeInBytes() + print.after.sizeInBytes();
        print.reach = reach;
        print.before = before.copy(reach.translated(-guard.topLeft()));
        print.after = image_.copy(reach);
        print.ink = differingRows(print.before, image_, reach).boundingRect();
        touch(print.ink);
        caches_->printBytes += print.before.sizeInBytes() + print.after.sizeInBytes();
    } else {
        // Ink past its measure: never copy this one, and mind every pixel it hit.
        print.refused = true;
        touch(guard);
    }
}

int Surface::lineHeight() const { return fontMeasure().lineSpacing; }

detail::TextKey Surface::fontKey() const
{
    detail::TextKey key;
    key.family = font_.family();
    key.size = font_.pointSizeF();
    return key;
}

const detail::FontMeasure& Surface::fontMeasure() const
{
    const detail::TextKey key = fontKey();
    auto found = caches_->fontMeasures.constFind(key);
    if (found == caches_->fontMeasures.cend()) {
        const QFontMetrics metrics(font_, &image_);
        found = caches_->fontMeasures.insert(key,
                                             {metrics.ascent(), metrics.height(), metrics.lineSpacing()});
    }
    return *found;
}

const detail::TextMeasure& Surface::textMeasure(const QString& text) const
{
    detail::TextKey key = fontKey();
    key.text = text;
    auto found = caches_->textMeasures.constFind(key);
    if (found == caches_->textMeasures.cend()) {
        if (caches_->textMeasures.size() >= kMaxTextMeasures)
            caches_->textMeasures.clear();
        const QFontMetricsF metrics(font_, &image_);
        found = caches_->textMeasures.insert(key,
                                             {metrics.horizontalAdvance(text), metrics.boundingRect(text)});
    }
    return *found;
}

void Surface::drawLine(int x1, int y1, int x2, int y2, QColor colour)
{
    caches_->unjournaled();
    const QRgb rgb = opaque(colour);
    const QRect bounds = spanning(x1, y1, x2, y2) & image_.rect();
    if (bounds.isEmpty() || (x1 == x2 && y1 == y2))
        return;
    markDirty(bounds);
    settle(bounds);
    touch(bounds);

    // Straight lines, the game's only kind, clipped first.
    if (y1 == y2) {
        const int from = x1 < x2 ? x1 : x2 + 1; // the end point stays undrawn
        const int to = x1 < x2 ? x2 - 1 : x1;
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y1));
        for (int x = std::max(from, 0); x <= std::min(to, image_.width() - 1); ++x)
            row[x] = rgb;
        return;
    }
    if (x1 == x2) {
        const int from = std::max(y1 < y2 ? y1 : y2 + 1, 0);
        const int to = std::min(y1 < y2 ? y2 - 1 : y1, image_.height() - 1);
        uchar* const bits = image_.bits(); // detaches once, not per pixel
        const qsizetype stride = image_.bytesPerLine();
        for (int y = from; y <= to; ++y)
            reinterpret_cast<QRgb*>(bits + y * stride)[x1] = rgb;
        return;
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
        if (image_.rect().contains(x, y))
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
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
}

void Surface::fillPixels(const QRect& rect, QColor colour)
{
    const QRect clipped = rect & image_.rect();
    if (clipped.isEmpty())
        return;
    const QRgb rgb = opaque(colour);
    settle(clipped);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + clipped.left(), row + clipped.right() + 1, rgb);
    }
    markDirty(clipped);
    touch(clipped);
}

void Surface::drawBox(int x1, int y1, int x2, int y2, QColor colour)
{
    caches_->unjournaled();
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
    const detail::EllipseKey ask{cx, cy, radius, radius * aspect, opaque(colour), opaque(fillColor_), fillSolid_};
    if (const detail::Step* step = caches_->stepToReplay()) {
        const auto* asked = std::get_if<detail::EllipseKey>(&step->ask);
        if (asked && *asked == ask) {
            skipStep(*step);
            return;
        }
    }
    caches_->beginStep();
    paintEllipse(cx, cy, radius, colour, aspect);
    caches_->endStep(ask, QPointF(penX_, penY_));
}

void Surface::paintEllipse(double cx, double cy, double radius, QColor colour, double aspect)
{
    const double radiusY = radius * aspect;
    // Too flat for the painter to draw anything: a one-pixel stroke across it.
    if (radiusY < 0.5) {
        const int y = static_cast<int>(std::floor(cy + 0.5));
        const int left = static_cast<int>(std::floor(cx - radius + 0.5));
        const int right = static_cast<int>(std::floor(cx + radius + 0.5));
        fillPixels(spanning(left, y, right, y), colour);
        return;
    }
    const QRect outline = QRectF(cx - radius, cy - radiusY, 2 * radius, 2 * radiusY)
                              .toAlignedRect()
                              .adjusted(-1, -1, 1, 1);
    const QRect reach = outline.adjusted(-1, -1, 1, 1) & image_.rect();
    settle(reach);
    const detail::EllipseSprite& sprite = ellipseSprite(cx, cy, radius, radiusY, colour, reach);
    // Where the sprite has a pixel, that pixel; the rest stays as it was.
    const QPoint corner = sprite.corner;
    const QRect placed = QRect(corner, sprite.pixels.size()) & image_.rect();
    uchar* const bits = image_.bits(); // detaches once, not per row
    const qsizetype stride = image_.bytesPerLine();
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(sprite.pixels.constScanLine(y - corner.y()));
        auto* to = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = placed.left(); x <= placed.right(); ++x) {
            const QRgb pixel = from[x - corner.x()];
            if (qAlpha(pixel) != 0)
                to[x] = pixel;
        }
    }
    markDirty(outline);
    touch(reach);
}

QRect rasterCopy(QImage& target, const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
                 RasterOp op)
{
    const QImage source = holder.format() == QImage::Format_RGB32
        ? holder
        : holder.convertToFormat(QImage::Format_RGB32);

    // Clip against both pictures: pixels outside either are left alone.
    long long left = 0; // offset into the w x h block
    long long top = 0;
    left = std::max({left, -static_cast<long long>(sx), -static_cast<long long>(dx)});
    top = std::max({top, -static_cast<long long>(sy), -static_cast<long long>(dy)});
    const long long right = std::min({static_cast<long long>(w),
                                      static_cast<long long>(source.width()) - sx,
                                      static_cast<long long>(target.width()) - dx});
    const long long bottom = std::min({static_cast<long long>(h),
                                       static_cast<long long>(source.height()) - sy,
                                       static_cast<long long>(target.height()) - dy});
    if (left >= right || top >= bottom)
        return {};

    const int columns = static_cast<int>(right - left);
    for (long long row = top; row < bottom; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy + row)))
            + (sx + left);
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(dy + row))) + (dx + left);
        if (op == RasterOp::SrcAnd) {
            for (int i = 0; i < columns; ++i)
                to[i] = (to[i] & from[i]) | 0xFF000000u;
        } else {
            for (int i = 0; i < columns; ++i)
                to[i] = (to[i] | from[i]) | 0xFF000000u;
        }
    }
    return QRect(static_cast<int>(dx + left), static_cast<int>(dy + top), columns,
                 static_cast<int>(bottom - top));
}

void Surface::blitFromHolder(const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
                             RasterOp op)
{
    caches_->unjournaled();
    // The copy reads what is under it: settle at most the block it may cover.
    const QRect block = QRect(dx, dy, std::max(w, 0), std::max(h, 0)) & image_.rect();
    settle(block);
    const QRect copied = rasterCopy(image_, holder, dx, dy, w, h, sx, sy, op);
    if (copied.isEmpty())
        return;
    markDirty(copied);
    touch(copied);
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

QRect Surface::takeDirty() { return std::exchange(dirty_, QRect()); }

QRegion Surface::takeChanged()
{
    caches_->stopReplay();
    dirty_ = QRect();
    settle(image_.rect());
    if (caches_->shown.size() != image_.size()) {
        caches_->shown = image_.copy();
        caches_->changed.clear();
        return image_.rect();
    }
    // Row by row: equal rows cost one comparison, and only the run from the
    // first to the last differing pixel of a row is taken over. Each watched
    // rectangle gives its own box, so two discs far apart are two small boxes.
    QRegion changed;
    uchar* const shownBits = caches_->shown.bits();
    const qsizetype stride = caches_->shown.bytesPerLine();
    for (const QRect& rect : caches_->changed.rects()) {
        QRect box;
        const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            auto* was = reinterpret_cast<QRgb*>(shownBits + y * stride);
            if (std::memcmp(now + rect.left(), was + rect.left(), bytes) == 0)
                continue;
            int first = rect.left();
            while (now[first] == was[first])
                ++first;
            int last = rect.right();
            while (now[last] == was[last])
                --last;
            std::memcpy(was + first, now + first, static_cast<std::size_t>(last - first + 1) * sizeof(QRgb));
            box |= QRect(first, y, last - first + 1, 1);
        }
        changed += box;
    }
    caches_->changed.clear();
    return changed;
}

void Surface::settle(const QRect& rect) const
{
    if (caches_->owed.isEmpty())
        return;
    for (const QRect& part : caches_->owed & rect) {
        copyPixels(background_, image_, part);
        caches_->changed.add(part);
    }
    caches_->owed -= rect;
}

const detail::EllipseSprite& Surface::ellipseSprite(double cx, double cy, double radius, double radiusY,
                                                   QColor colour, const QRect& reach)
{
    const detail::EllipseKey key{cx, cy, radius, radiusY, opaque(colour), opaque(fillColor_), fillSolid_};
    auto found = caches_->ellipses.constFind(key);
    if (found != caches_->ellipses.cend())
        return *found;
    if (caches_->ellipses.size() >= kMaxEllipses)
        caches_->ellipses.clear();
    // Drawn on a transparent sheet the size of the surface, where it stands:
    // the painter takes its decisions from the very same coordinates, to the
    // last bit, so it puts the very same pixels. Only its box is kept.
    QImage sheet(image_.size(), QImage::Format_ARGB32);
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        std::fill(row + reach.left(), row + reach.right() + 1, QRgb(0));
    }
    {
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgb(key.pen), 1));
        painter.setBrush(fillSolid_ ? QBrush(QColor::fromRgb(key.brush)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QPointF(cx, cy), radius, radiusY);
    }
    detail::EllipseSprite sprite{sheet.copy(reach), reach.topLeft()};
    return *caches_->ellipses.insert(key, std::move(sprite));
}

void Surface::touch(const QRect& reach)
{
    caches_->touched.add(reach);
    caches_->changed.add(reach);
    caches_->stepReach |= reach;
}

void Surface::markDirty(const QRect& rect)
{
    const QRect clipped = rect & image_.rect();
    if (!clipped.isEmpty()) {
        dirty_ |= clipped;
        caches_->stepDirty |= clipped;
    }
}

const detail::Step* Surface::Caches::stepToReplay() const
{
    if (!replaying || replayed >= previous.size() || !previous[replayed].alone)
        return nullptr;
    return &previous[replayed];
}

void Surface::skipStep(const detail::Step& step)
{
    penX_ = step.penAfter.x();
    penY_ = step.penAfter.y();
    if (!step.dirty.isEmpty())
        dirty_ |= step.dirty;
    ++caches_->replayed;
}

void Surface::Caches::beginStep()
{
    stopReplay();
    stepReach = QRect();
    stepDirty = QRect();
}

void Surface::Caches::endStep(detail::Step::Ask ask, QPointF penAfter)
{
    if (!journaled)
        return;
    // A screen that writes on and on without a clear is no frame to repeat.
    if (steps.size() >= kMaxSteps) {
        unjournaled();
        return;
    }
    steps.push_back({std::move(ask), stepReach, stepDirty, penAfter, false});
}

void Surface::Caches::unjournaled()
{
    stopReplay();
    journaled = false;
    steps.clear();
}

void Surface::Caches::stopReplay()
{
    if (!replaying)
        return;
    replaying = false;
    // The last frame's pixels stay where this one drew the same; what the
    // rest of its steps drew goes back to the background. None of those
    // reached into a step replayed. touched still holds all of it, which
    // is more than is drawn now, and so still true.
    const auto kept = previous.cbegin() + static_cast<std::ptrdiff_t>(replayed);
    for (auto step = kept; step != previous.cend(); ++step) {
        if (!step->reach.isEmpty())
            owed += step->reach;
    }
    // The steps replayed are this frame's first.
    previous.erase(kept, previous.cend());
    steps.swap(previous);
    previous.clear();
}

} // namespace anzan
