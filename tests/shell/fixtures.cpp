/*
 * Draws a set of simple pictures and saves them as JPEG files under the names the program's
 * constants give. Each speaker sheet paints one shared shape twice, as a coloured figure and as
 * its mask, so the two halves match. The backgrounds are plain vertical gradients.
 */
#include "fixtures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "surface.h"

namespace anzan::testing {

namespace {

constexpr int kHalf = kFigureHeight; // figure, one spare row, mask

// The parts may touch but must not overlap, since the path's default odd-even fill would turn an
// overlap into a hole.
QPainterPath figureShape()
{
    QPainterPath shape;
    shape.addEllipse(QRectF(60, 10, 60, 60));          // head
    shape.addRoundedRect(QRectF(45, 75, 90, 70), 20, 20); // body
    shape.addRect(QRectF(60, 145, 22, 40));             // legs
    shape.addRect(QRectF(98, 145, 22, 40));
    return shape;
}

QImage speakerSheet(int slot)
{
    QImage sheet(kSheetWidth, 2 * kHalf + 1, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setPen(Qt::NoPen);
    const QPainterPath shape = figureShape();

    // Hues lie 36 degrees apart, so slots 0 to 9 all differ; slot 3 gets 108.
    painter.setBrush(QColor::fromHsv(slot * 36, 200, 230));
    painter.drawPath(shape);
    painter.setPen(Qt::black);
    QFont font;
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(45, 80, 90, 60), Qt::AlignCenter, QString::number(slot + 1));

    // Filled before the translation, while coordinates still count from the sheet's top.
    painter.fillRect(0, kHalf + 1, kSheetWidth, kHalf, Qt::white);
    painter.translate(0, kHalf + 1);
    // The text needed a pen; left on, it would outline the mask and make it wider than the figure.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(shape);
    return sheet;
}

QImage background(QColor top, QColor bottom)
{
    QImage image(kDesignWidth, kSurfaceHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, kSurfaceHeight);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    return image;
}

} // namespace

bool writeFixturePictures(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QDir dir(folder);
    bool ok = true;
    // The &= always evaluates its right side, so one failed save does not stop the others, but the
    // result stays false.
    for (int slot = 0; slot < kSpeakerCount; ++slot)
        ok &= speakerSheet(slot).save(dir.filePath(qtText(kSpeakerPictures.at(slot))), "JPG", 95);
    ok &= background(QColor(170, 210, 255), QColor(240, 230, 200))
              .save(dir.filePath(qtText(kRoomPicture)), "JPG", 95);
    ok &= background(QColor(255, 230, 150), QColor(255, 255, 230))
              .save(dir.filePath(qtText(kRightPicture)), "JPG", 95);
    ok &= background(QColor(60, 60, 110), QColor(20, 20, 40))
              .save(dir.filePath(qtText(kWrongPicture)), "JPG", 95);
    return ok;
}

} // namespace anzan::testing
