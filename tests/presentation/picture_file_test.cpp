// Picture files the game cannot use are refused with the file named and the
// reason given; of a large picture only the part the game draws is kept.
#include "stage.h"
#include "surface.h"

#include "support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace anzan;
using namespace anzan::test;

namespace {

// Every test gets its own temporary folder, which QTemporaryDir deletes together with the fixture.
// A fatal failure in SetUp keeps the test body from running without a folder.
class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A lossless picture, so that kept pixels compare exactly.
    QString writePicture(const QString& name, int width, int height)
    {
        const QString path = dir.filePath(name);
        // The format is passed explicitly, so it does not depend on the file name. EXPECT is used
        // because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(patternPicture(width, height).save(path, "PNG")) << path.toStdString();
        return path;
    }

    // The reason loadPicture gives for `path`, or "accepted".
    static QString refusal(const QString& path, const QRect& part = {},
                           const PictureSizeCheck& check = {})
    {
        // Turning both outcomes into a string lets a table compare acceptance and refusal in the
        // same way. Any exception other than PictureError passes through and fails the test.
        try {
            loadPicture(path, part, check);
            return QStringLiteral("accepted");
        } catch (const PictureError& error) {
            // The error carries an absolute path, and its what() text is UTF-8 that must contain
            // both the path and the reason.
            EXPECT_EQ(error.path(), QDir(path).absolutePath());
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(error.path())) << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(error.reason())) << error.what();
            return error.reason();
        }
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureFileTest, MissingFileIsReportedInTheSystemsWords)
{
    // The wording of strerror depends on the system and its locale, so the expected text is
    // produced at run time and decoded from the local encoding.
    EXPECT_EQ(refusal(dir.filePath(QStringLiteral("room.jpg"))),
              QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST_F(PictureFileTest, FolderInPlaceOfAPictureIsRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("room.jpg")));
    EXPECT_EQ(refusal(dir.filePath(QStringLiteral("room.jpg"))),
              QStringLiteral("not a regular file but a folder"));
}

#ifdef Q_OS_UNIX
TEST_F(PictureFileTest, DeviceIsRefusedWithoutBeingOpened)
{
    // Reading /dev/null yields no bytes, so a loader that went by content would complain about the
    // data and not name the kind of file.
    EXPECT_EQ(refusal(QStringLiteral("/dev/null")), QStringLiteral("not a regular file but a device"));
}

TEST_F(PictureFileTest, FifoIsRefusedAtOnce)
{
    const QString path = dir.filePath(QStringLiteral("room.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);

    // Should the loader open the FIFO after all, it blocks until a writer
    // comes: this one comes after 3 s, writes nothing and goes, so the test
    // fails instead of hanging.
    std::atomic<bool> done = false;
    // The thread first idles for up to 3 s, looking at the flag every 10 ms. If the loader has
    // returned by then, the second loop is skipped and the FIFO is never opened here.
    std::thread writer([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            // Opens only while a reader has the FIFO open.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            // Closing the only write end gives a blocked reader end of file, which lets it return.
            if (fd >= 0)
                ::close(fd);
            // The open is tried again until the flag is set, since the reader may arrive late or
            // open the FIFO more than once.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const QString reason = refusal(path);
    const auto took = std::chrono::steady_clock::now() - start;
    // The flag must be set before join, because the writer's second loop has no other way to end.
    done = true;
    writer.join();

    EXPECT_EQ(reason, QStringLiteral("not a regular file but a FIFO"));
    // The limit lies well under the writer's 3 s, so a loader that waited for the writer cannot
    // pass.
    EXPECT_LT(took, std::chrono::seconds(1));
}
#endif

// The limit holds for each side and not for the area: 2049 x 1 is refused although it has few
// pixels, while 2048 x 1 passes.
TEST_F(PictureFileTest, PicturesBeyond2048PixelsEitherWayAreRefusedUndecoded)
{
    struct Case {
        int width, height;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {2049, 1, "2049 x 1 pixels; pictures may be at most 2048 x 2048"},
        {1, 2049, "1 x 2049 pixels; pictures may be at most 2048 x 2048"},
        {2048, 1, "accepted"},
        {1, 2048, "accepted"},
    };
    for (const Case& c : cases) {
        const QString path = writePicture(QStringLiteral("%1x%2.png").arg(c.width).arg(c.height),
                                          c.width, c.height);
        bool checked = false;
        // Returning an empty string means the size is acceptable. The flag records whether
        // loadPicture got as far as asking.
        const auto check = [&](QSize size) {
            checked = true;
            EXPECT_EQ(size, QSize(c.width, c.height));
            return QString();
        };
        EXPECT_EQ(refusal(path, {}, check), QString::fromUtf8(c.reason)) << c.width << "x" << c.height;
        // The size check comes after the limit, and before decoding.
        EXPECT_EQ(checked, QString::fromUtf8(c.reason) == QStringLiteral("accepted"));
    }
}

TEST_F(PictureFileTest, OnlyThePartAskedForIsKept)
{
    struct Case {
        QSize picture;
        QRect part;
        QRect kept;
    };
    // The part is clipped to the picture: 640 x 480 asked of a 100 x 50 picture keeps 100 x 50,
    // and 180 x 2048 asked of 300 x 881 keeps 180 x 881. A null rectangle keeps the whole picture.
    const std::vector<Case> cases = {
        {{700, 500}, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {{100, 50}, {0, 0, 640, 480}, {0, 0, 100, 50}},
        {{640, 480}, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {{300, 881}, {0, 0, 180, 2048}, {0, 0, 180, 881}},
        {{300, 881}, {}, {0, 0, 300, 881}},
    };
    for (const Case& c : cases) {
        const QString path = writePicture(QStringLiteral("part.png"), c.picture.width(), c.picture.height());
        const QImage kept = loadPicture(path, c.part);
        EXPECT_EQ(kept.format(), QImage::Format_RGB32);
        // The kept rectangle must lie inside the picture, since QImage::copy pads anything beyond
        // the edge and would return a larger image.
        EXPECT_EQ(kept, patternPicture(c.picture.width(), c.picture.height()).copy(c.kept))
            << c.picture.width() << "x" << c.picture.height();
    }
}

TEST_F(PictureFileTest, LargeBackgroundShowsAsWhenReadWhole)
{
    // Two sizes exceed the surface and one falls a pixel short each way, so both cutting off and
    // missing edges are compared between the path and the image overload of setBackground.
    for (const QSize size : {QSize(1000, 700), QSize(2048, 2048), QSize(639, 479)}) {
        const QString path = writePicture(QStringLiteral("room.png"), size.width(), size.height());
        Surface fromFile;
        fromFile.setBackground(path);
        Surface whole;
        whole.setBackground(patternPicture(size.width(), size.height()));
        EXPECT_EQ(fromFile.image(), whole.image()) << size.width() << "x" << size.height();
    }
}

// With h as half the height, the bottom edge 916 - h must be at most 479, so h is at least 437;
// the top edge 883 - h must be at least 0, so h is at most 883.
TEST(SheetSize, OnlySheetsThatShowTheSpeakerAndItsAskBubbleServe)
{
    // The ask bubble's box spans 883 - h to 916 - h; the area's rows are 0..479.
    struct Case {
        int width, height;
        bool serves;
    };
    // Halves round to even, which decides the limits: 873 / 2 = 436.5 becomes 436 and fails, while
    // 1767 / 2 = 883.5 becomes 884 and fails.
    const std::vector<Case> cases = {
        {180, 881, true},   // h 440: the designed sheet
        {180, 880, true},   // one row short of its layout, h 440
        {180, 874, true},   // h 437: box 446..479
        {180, 873, false},  // h 436: box 447..480, its last row off the area
        {180, 1766, true},  // h 883: box 0..33
        {180, 1767, false}, // h 884: box -1..32
        {400, 881, true},   // wider: only columns 0..179 are drawn
        {179, 881, false},  // narrower than the figure
        {1, 1, false},
        {180, 7, false},
    };
    for (const Case& c : cases) {
        const QString problem = sheetSizeProblem(QSize(c.width, c.height));
        EXPECT_EQ(problem.isEmpty(), c.serves) << c.width << "x" << c.height;
        if (!c.serves) {
            EXPECT_TRUE(problem.startsWith(QStringLiteral("%1 x %2 pixels;").arg(c.width).arg(c.height)))
                << problem.toStdString();
            EXPECT_TRUE(problem.contains(QStringLiteral("180 to 2048 pixels wide and 874 to 1766 high")))
                << problem.toStdString();
        }
    }
}

// The height must survive loading uncut, because half of it tells where the mask begins. Only the
// width is reduced, here from 300 to 180.
TEST_F(PictureFileTest, SheetKeepsTheFigureColumnsAndItsHeight)
{
    const QString path = writePicture(QStringLiteral("sheet.png"), 300, 881);
    const QImage sheet = loadSheetPicture(path);
    EXPECT_EQ(sheet, patternPicture(300, 881).copy(0, 0, 180, 881));
    EXPECT_EQ(halfHeightOf(sheet.height()), 440);

    const QString tiny = writePicture(QStringLiteral("tiny-sheet.png"), 180, 7);
    // The part spans the figure's 180 columns and as many rows as a picture may have. The text
    // sheetSizeProblem returns becomes the reason of the error.
    EXPECT_TRUE(refusal(tiny, QRect(0, 0, 180, 2048), sheetSizeProblem).startsWith(QStringLiteral("180 x 7 pixels;")));
    EXPECT_THROW(loadSheetPicture(tiny), PictureError);
}
