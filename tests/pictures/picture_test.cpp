// Checks the pictures the build draws into the Pic folder beside the
// executables, read back through Qt's JPEG reader as the game reads them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "surface.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = anzan::kSheetWidth;
constexpr int kHalf = anzan::kFigureHeight; // h of every sheet
constexpr int kMaskTop = kHalf + 1;

// Bounds chosen from measurement of the current art at quality 100, with
// room for another libjpeg: the ground beside a decoded figure stays within
// 7 of black, the mask and the divider row within 1 of pure, and the worst
// error of the masked copy on flat grey is 7.
constexpr int kGroundTolerance = 16;  // a figure pixel over white mask
constexpr int kMaskTolerance = 12;    // distance of a mask pixel from pure
constexpr int kFringeBound = 12;      // worst channel error of the masked copy

QString picPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(anzan::qtText(anzan::kPictureFolder) + QLatin1Char('/') + name);
}

QImage readJpeg(const QString &path, QSize *headerSize = nullptr)
{
    QImageReader reader(path, "jpeg");
    reader.setDecideFormatFromContent(false);
    if (headerSize)
        *headerSize = reader.size();
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << qPrintable(path) << ": " << qPrintable(reader.errorString());
    return image.convertToFormat(QImage::Format_RGB32);
}

int maxChannel(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); }
int minChannel(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}); }
int luma(QRgb p) { return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000; }

bool maskBlack(const QImage &sheet, int x, int y) { return qGreen(sheet.pixel(x, kMaskTop + y)) < 128; }

// The game's masked copy of one sheet onto a flat grey: AND with the mask,
// then OR with the figure.
QImage drawnOnGrey(const QImage &sheet, int grey)
{
    QImage out(kWidth, kHalf, QImage::Format_RGB32);
    for (int y = 0; y < kHalf; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb ground = qRgb(grey, grey, grey);
            out.setPixel(x, y, (ground & sheet.pixel(x, kMaskTop + y)) | sheet.pixel(x, y));
        }
    return out;
}

class SpeakerSheet : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QSize header;
        sheet = readJpeg(picPath(anzan::qtText(anzan::kSpeakerPictures.at(GetParam() - 1))), &header);
        headerSize = header;
        ASSERT_EQ(sheet.size(), QSize(kWidth, 2 * kHalf + 1));
    }
    QImage sheet;
    QSize headerSize;
};

TEST_P(SpeakerSheet, LoadsAtTheSheetSize)
{
    EXPECT_EQ(headerSize, QSize(kWidth, 2 * kHalf + 1));
    EXPECT_EQ(sheet.size(), QSize(kWidth, 2 * kHalf + 1));
}

TEST_P(SpeakerSheet, DividerRowIsBlack)
{
    for (int x = 0; x < kWidth; ++x)
        ASSERT_LE(maxChannel(sheet.pixel(x, kHalf)), kGroundTolerance) << "column " << x;
}

TEST_P(SpeakerSheet, MaskIsPureBlackAndWhite)
{
    for (int y = kMaskTop; y < sheet.height(); ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = sheet.pixel(x, y);
            const bool nearBlack = maxChannel(p) <= kMaskTolerance;
            const bool nearWhite = minChannel(p) >= 255 - kMaskTolerance;
            ASSERT_TRUE(nearBlack || nearWhite) << "mask pixel " << x << "," << y - kMaskTop << " is "
                                                << qRed(p) << "," << qGreen(p) << "," << qBlue(p);
        }
}

TEST_P(SpeakerSheet, NoFigureOutsideTheMask)
{
    for (int y = 0; y < kHalf; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!maskBlack(sheet, x, y)) {
                ASSERT_LE(maxChannel(sheet.pixel(x, y)), kGroundTolerance) << "at " << x << "," << y;
            }
}

TEST_P(SpeakerSheet, NoMaskOverBlackGround)
{
    // The figure has no black of its own: its darkest ink is well above the
    // ground, so any near-black pixel under the mask is a mask that overshoots.
    int overshoot = 0;
    for (int y = 0; y < kHalf; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (maskBlack(sheet, x, y) && maxChannel(sheet.pixel(x, y)) <= kGroundTolerance)
                ++overshoot;
    EXPECT_EQ(overshoot, 0);
}

TEST_P(SpeakerSheet, MaskedCopyShowsNoFringe)
{
    // Ideal: the figure where the mask is black, the grey elsewhere. Greys of
    // 128 and 127 catch stray bits both of the figure's ground and the mask.
    for (int grey : {128, 127, 192}) {
        const QImage got = drawnOnGrey(sheet, grey);
        int worst = 0;
        for (int y = 0; y < kHalf; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QRgb want = maskBlack(sheet, x, y) ? sheet.pixel(x, y) : qRgb(grey, grey, grey);
                const QRgb have = got.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(want) - qRed(have)),
                                  std::abs(qGreen(want) - qGreen(have)), std::abs(qBlue(want) - qBlue(have))});
            }
        EXPECT_LE(worst, kFringeBound) << "on grey " << grey;
    }
}

TEST_P(SpeakerSheet, FullLengthWithTheFaceAtTheTop)
{
    int top = kHalf, bottom = -1;
    for (int y = 0; y < kHalf; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (maskBlack(sheet, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The stage often shows only the top 180 rows, with a bubble from row 120.
    EXPECT_LT(top, 40);
    for (int y = 60; y < 110; ++y)
        EXPECT_TRUE(maskBlack(sheet, 90, y)) << "face column at row " << y;
    EXPECT_GT(bottom, 400);
    EXPECT_LT(bottom, 432) << "feet must stay clear of the divider row";
}

INSTANTIATE_TEST_SUITE_P(Children, SpeakerSheet, testing::Range(1, anzan::kSpeakerCount + 1));

TEST(SpeakerSheets, TenDistinctChildren)
{
    std::vector<QImage> sheets;
    for (const std::string_view name : anzan::kSpeakerPictures)
        sheets.push_back(readJpeg(picPath(anzan::qtText(name))));
    for (size_t a = 0; a < sheets.size(); ++a)
        for (size_t b = a + 1; b < sheets.size(); ++b) {
            // Colours of the head and shoulders, where the stage shows them.
            double diff = 0;
            int silhouette = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const QRgb p = sheets[a].pixel(x, y), q = sheets[b].pixel(x, y);
                    diff += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                        + std::abs(qBlue(p) - qBlue(q));
                    silhouette += maskBlack(sheets[a], x, y) != maskBlack(sheets[b], x, y);
                }
            diff /= 200.0 * kWidth * 3;
            // The closest pair today differs by 27 on average and in over 1000
            // pixels of outline; a copied or merely recoloured child would not.
            EXPECT_GT(diff, 15) << "人" << a + 1 << " and 人" << b + 1 << " look alike";
            EXPECT_GT(silhouette, 500) << "人" << a + 1 << " and 人" << b + 1 << " share a shape";
        }
}

double fraction(const QImage &image, int rowFrom, int rowTo, bool (*pred)(QRgb))
{
    long hits = 0, all = 0;
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < image.width(); ++x, ++all)
            hits += pred(image.pixel(x, y));
    return double(hits) / all;
}

TEST(Backgrounds, LoadAtScreenSize)
{
    for (const std::string_view name : {anzan::kRoomPicture, anzan::kRightPicture, anzan::kWrongPicture}) {
        QSize header;
        const QImage image = readJpeg(picPath(anzan::qtText(name)), &header);
        const QSize screen(anzan::kDesignWidth, anzan::kSurfaceHeight);
        EXPECT_EQ(header, screen) << name;
        EXPECT_EQ(image.size(), screen) << name;
    }
}

TEST(Backgrounds, ClassroomIsLightEverywhere)
{
    // Black text from 10 to 100 points and the red title go anywhere on it.
    const QImage image = readJpeg(picPath(anzan::qtText(anzan::kRoomPicture)));
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, luma(image.pixel(x, y)));
    EXPECT_GE(darkest, 130);
}

TEST(Backgrounds, RightAnswerIsBrightUnderTheCaptions)
{
    // Captions type themselves in black between rows 100 and 250.
    const QImage image = readJpeg(picPath(anzan::qtText(anzan::kRightPicture)));
    EXPECT_LT(fraction(image, 100, 250, [](QRgb p) { return luma(p) < 150; }), 0.01);
    EXPECT_GT(fraction(image, 100, 250, [](QRgb p) { return luma(p) > 200; }), 0.9);
}

TEST(Backgrounds, WrongAnswerIsDarkUnderTheCaptions)
{
    // White captions there.
    const QImage image = readJpeg(picPath(anzan::qtText(anzan::kWrongPicture)));
    EXPECT_LT(fraction(image, 100, 250, [](QRgb p) { return luma(p) > 110; }), 0.01);
    EXPECT_GT(fraction(image, 100, 250, [](QRgb p) { return luma(p) < 70; }), 0.9);
}

TEST(Icon, EverySizeIsASquareTileWithClearCorners)
{
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString path = QDir(QStringLiteral(ANZAN_ICON_DIR))
                                 .filePath(QStringLiteral("hicolor/%1x%1/apps/anzan-doji.png").arg(size));
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << qPrintable(path);
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
}

// Windows shows the .ico the program carries: one PNG per size up to 256,
// each the same picture as the hicolor one, found where the directory says.
TEST(Icon, WindowsIconHoldsEverySizeUpTo256)
{
    QFile file(QStringLiteral(ANZAN_ICO_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QByteArray ico = file.readAll();
    const auto le = [&ico](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<quint8>(ico.at(at + i));
        return value;
    };
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(le(0, 2), 0u);
    EXPECT_EQ(le(2, 2), 1u) << "not an icon";
    const std::vector<int> expected = {16, 24, 32, 48, 64, 128, 256};
    ASSERT_EQ(le(4, 2), expected.size());
    ASSERT_GE(ico.size(), qsizetype(6 + 16 * expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const qsizetype entry = 6 + 16 * qsizetype(i);
        const int size = expected[i];
        EXPECT_EQ(le(entry, 1), quint32(size & 0xff)) << size;
        EXPECT_EQ(le(entry + 1, 1), quint32(size & 0xff)) << size;
        EXPECT_EQ(le(entry + 6, 2), 32u) << size;
        const quint32 length = le(entry + 8, 4);
        const quint32 offset = le(entry + 12, 4);
        ASSERT_LE(qsizetype(offset) + qsizetype(length), ico.size()) << size;
        const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
        ASSERT_FALSE(image.isNull()) << size;
        const QImage png(QDir(QStringLiteral(ANZAN_ICON_DIR))
                             .filePath(QStringLiteral("hicolor/%1x%1/apps/anzan-doji.png").arg(size)));
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), png.convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
