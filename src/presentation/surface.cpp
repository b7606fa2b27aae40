#include "surface.h"

#include "numberforms.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace anzan {

namespace {

constexpr int kDotsPerMeter = 3780; // 96 DPI, so points become the designed pixel sizes
const QColor kBackColour(192, 192, 192);

QString fullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

std::string errorText(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("cannot load picture %1").arg(fullPath(path));
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return text.toStdString();
}

QImage blankImage(int width)
{
    QImage image(std::max(width, 1), kSurfaceHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(kBackColour);
    return image;
}

QRgb opaque(QColor colour) { return colour.rgb() | 0xFF000000u; }

// The rectangle with these two corners, both inside it, in either order.
QRect spanning(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

} // namespace

PictureError::PictureError(const QString& path, const QString& reason)
    : std::runtime_error(errorText(path, reason)), path_(fullPath(path))
{
}

QImage loadPicture(const QString& path)
{
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        throw PictureError(path, reader.errorString());
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool installGameFont()
{
    // Japanese gothic faces, the monospaced ones first, as MS Gothic is.
    static const bool found = [] {
        const QStringList candidates = {
            QStringLiteral("IPAGothic"),        QStringLiteral("IPAexGothic"),
            QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("Source Han Sans JP"), QStringLiteral("VL Gothic"),
            QStringLiteral("TakaoGothic"),      QStringLiteral("IPAPGothic"),
            QStringLiteral("Droid Sans Japanese"),
        };
        QStringList present;
        for (const QString& family : candidates) {
            if (QFontDatabase::hasFamily(family))
                present.append(family);
        }
        if (present.isEmpty())
            return false;
        QFont::insertSubstitutions(kGameFontName, present);

        const QFont font(kGameFontName);
        if (!present.contains(QFontInfo(font).family()))
            return false;
        return QRawFont::fromFont(font, QFontDatabase::Japanese).supportsCharacter(U'暗');
    }();
    return found;
}

Surface::Surface(int width) : image_(blankImage(width)), background_(image_)
{
    installGameFont();
    font_.setFamily(kGameFontName);
    setFontSize(fontSize_);
    dirty_ = image_.rect();
}

void Surface::setBackground(const QString& path) { setBackground(loadPicture(path)); }

void Surface::setBackground(const QImage& picture)
{
    background_ = blankImage(image_.width());
    {
        QPainter painter(&background_);
        painter.drawImage(QPoint(0, 0), picture);
    }
    image_ = background_.copy();
    markDirty(image_.rect());
}

void Surface::clearSurface()
{
    image_ = background_.copy();
    penX = 0;
    penY = 0;
    markDirty(image_.rect());
}

void Surface::printText(std::initializer_list<PrintItem> items)
{
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(foreColor);
    const QFontMetrics metrics(font_, &image_);
    const QFontMetricsF metricsF(font_, &image_);
    for (const PrintItem& item : items) {
        const QString text = std::holds_alternative<QString>(item)
            ? std::get<QString>(item)
            : QString::fromStdString(signedForm(std::get<long long>(item))) + QLatin1Char(' ');
        if (text.isEmpty())
            continue;
        const QPointF baseline(penX, penY + metrics.ascent());
        painter.drawText(baseline, text);
        const double advance = metricsF.horizontalAdvance(text);
        const QRectF cell(penX, penY, advance, metrics.height());
        // Ink may overhang the cell a little; antialiasing adds a pixel.
        const QRectF ink = metricsF.boundingRect(text).translated(baseline);
        markDirty(cell.united(ink).toAlignedRect().adjusted(-1, -1, 1, 1));
        penX += advance;
    }
    penX = 0;
    penY += lineHeight();
}

int Surface::lineHeight() const { return QFontMetrics(font_, &image_).lineSpacing(); }

void Surface::drawLine(int x1, int y1, int x2, int y2, QColor colour)
{
    const QRgb rgb = opaque(colour);
    const QRect bounds = spanning(x1, y1, x2, y2) & image_.rect();
    if (bounds.isEmpty() || (x1 == x2 && y1 == y2))
        return;
    markDirty(bounds);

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
        const int from = y1 < y2 ? y1 : y2 + 1;
        const int to = y1 < y2 ? y2 - 1 : y1;
        for (int y = std::max(from, 0); y <= std::min(to, image_.height() - 1); ++y)
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x1] = rgb;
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
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + clipped.left(), row + clipped.right() + 1, rgb);
    }
    markDirty(clipped);
}

void Surface::drawBox(int x1, int y1, int x2, int y2, QColor colour)
{
    const QRect box = spanning(x1, y1, x2, y2);
    if (fillSolid)
        fillPixels(box.adjusted(1, 1, -1, -1), fillColor);
    fillPixels(QRect(box.left(), box.top(), box.width(), 1), colour);
    fillPixels(QRect(box.left(), box.bottom(), box.width(), 1), colour);
    fillPixels(QRect(box.left(), box.top(), 1, box.height()), colour);
    fillPixels(QRect(box.right(), box.top(), 1, box.height()), colour);
}

void Surface::drawEllipse(double cx, double cy, double radius, QColor colour, double aspect)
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
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(fillSolid ? QBrush(fillColor) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QPointF(cx, cy), radius, radiusY);
    }
    markDirty(QRectF(cx - radius, cy - radiusY, 2 * radius, 2 * radiusY)
                  .toAlignedRect()
                  .adjusted(-1, -1, 1, 1));
}

void Surface::blitFromHolder(const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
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
                                      static_cast<long long>(image_.width()) - dx});
    const long long bottom = std::min({static_cast<long long>(h),
                                       static_cast<long long>(source.height()) - sy,
                                       static_cast<long long>(image_.height()) - dy});
    if (left >= right || top >= bottom)
        return;

    const int columns = static_cast<int>(right - left);
    for (long long row = top; row < bottom; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy + row)))
            + (sx + left);
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(dy + row))) + (dx + left);
        if (op == RasterOp::SrcAnd) {
            for (int i = 0; i < columns; ++i)
                to[i] = (to[i] & from[i]) | 0xFF000000u;
        } else {
            for (int i = 0; i < columns; ++i)
                to[i] = (to[i] | from[i]) | 0xFF000000u;
        }
    }
    markDirty(QRect(static_cast<int>(dx + left), static_cast<int>(dy + top), columns,
                    static_cast<int>(bottom - top)));
}

void Surface::setFontName(const QString& name) { font_.setFamily(name); }

void Surface::setFontSize(double points)
{
    fontSize_ = points;
    font_.setPointSizeF(points > 0 ? points : 1); // Qt refuses sizes <= 0
}

QRect Surface::takeDirty() { return std::exchange(dirty_, QRect()); }

void Surface::markDirty(const QRect& rect)
{
    const QRect clipped = rect & image_.rect();
    if (!clipped.isEmpty())
        dirty_ |= clipped;
}

} // namespace anzan
