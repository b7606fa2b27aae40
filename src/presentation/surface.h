#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <stdexcept>
#include <variant>

namespace anzan {

inline constexpr int kSurfaceHeight = 480;
inline const QString kGameFontName = QStringLiteral("ＭＳ ゴシック");

// A picture that is missing or does not decode; the message names its full path.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(const QString& path, const QString& reason = {});
    QString path() const { return path_; }

private:
    QString path_;
};

// Loads a picture in Format_RGB32 or throws PictureError.
QImage loadPicture(const QString& path);

// Maps the game's font name to the Japanese gothic fonts found here; false
// when none is installed, so text would come out as boxes. Needs the
// QGuiApplication; safe to call more than once, and every Surface calls it
// before it makes its font.
bool installGameFont();

enum class RasterOp { SrcAnd, SrcPaint };

// A string is drawn as it is; a number as its signed form and one blank.
using PrintItem = std::variant<QString, long long>;

// The persistent image of the drawing area, in pixels at 96 DPI, and the pen
// that draws on it. The window shows the image; nothing draws on the widget.
class Surface {
public:
    explicit Surface(int width = 640);

    const QImage& image() const { return image_; }
    int width() const { return image_.width(); }

    // Reads the picture at `path` and makes it the background; throws PictureError.
    void setBackground(const QString& path);
    void setBackground(const QImage& picture);
    // Restores the image to the background; the pen goes to (0, 0).
    void clearSurface();

    // Draws the items one after another with the top-left of the character cell
    // at the pen, in foreColor, leaving what is behind the glyphs; then a line end.
    void printText(std::initializer_list<PrintItem> items);
    // The end point itself stays undrawn.
    void drawLine(int x1, int y1, int x2, int y2, QColor colour);
    // One-pixel outline through both corners, filled with fillColor when fillSolid.
    void drawBox(int x1, int y1, int x2, int y2, QColor colour);
    // Radii `radius` and radius x aspect; a flat one is still a one-pixel stroke.
    void drawEllipse(double cx, double cy, double radius, QColor colour, double aspect);
    // Bitwise raster copy of w x h pixels from (sx, sy) of `holder` to (dx, dy),
    // clipped to both images: a pixel whose source lies outside the holder, or
    // whose target lies off the surface, is left alone.
    void blitFromHolder(const QImage& holder, int dx, int dy, int w, int h, int sx, int sy,
                        RasterOp op);

    double penX = 0;
    double penY = 0;
    QColor foreColor = Qt::black;
    QColor fillColor = Qt::black;
    bool fillSolid = false;

    void setFontName(const QString& name);
    // The size as set, so pitches computed from it are exact.
    void setFontSize(double points);
    double fontSize() const { return fontSize_; }
    const QFont& font() const { return font_; }
    // How far a line end moves the pen down: the current font's line spacing
    // (its height plus external leading), in pixels.
    int lineHeight() const;

    // The union of everything drawn or cleared since the last call, so the
    // window repaints only what changed. Empty when nothing changed.
    QRect takeDirty();

private:
    void markDirty(const QRect& rect);
    void fillPixels(const QRect& rect, QColor colour);

    QImage image_;
    QImage background_;
    QFont font_;
    double fontSize_ = 9;
    QRect dirty_;
};

} // namespace anzan
