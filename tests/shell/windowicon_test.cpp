// The window's icon comes from the theme folders beside the program, as the
// build and the install lay them out, at the sizes a title bar shows.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "windowicon.h"

namespace anzan {
namespace {

struct IconCase {
    const char* name;
    // Below the test's folder: the icon files written ("<root>|<size>"),
    // with the program in "lib/game".
    std::vector<const char*> files;
    std::vector<int> expectedSizes;  // empty: no icon
};

class WindowIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(WindowIcon, TakesTheFirstRootThatHasOne)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir dir(work.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("lib/game")));
    for (const char* entry : GetParam().files) {
        const QStringList parts = QString::fromLatin1(entry).split(QLatin1Char('|'));
        const int size = parts[1].toInt();
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(parts[0]).arg(size);
        ASSERT_TRUE(dir.mkpath(folder));
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.filePath(folder + QStringLiteral("/anzan-doji.png"))));
    }

    const QIcon icon = windowIconBeside(dir.filePath(QStringLiteral("lib/game")),
                                        {QStringLiteral("../built"), QStringLiteral("../../share/icons")});
    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes.push_back(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, GetParam().expectedSizes);
    EXPECT_EQ(icon.isNull(), GetParam().expectedSizes.empty());
    if (!icon.isNull()) {
        EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::red));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WindowIcon,
    ::testing::Values(
        IconCase{"InTheBuild", {"lib/built|16", "lib/built|48"}, {16, 48}},
        IconCase{"Installed", {"share/icons|16", "share/icons|32", "share/icons|128"}, {16, 32, 128}},
        IconCase{"TheBuildsFirst", {"lib/built|24", "share/icons|16"}, {24}},
        IconCase{"LargeSizesLeftOut", {"share/icons|64", "share/icons|256", "share/icons|512"}, {64}},
        IconCase{"NoneAnywhere", {}, {}},
        IconCase{"OnlyTooLarge", {"lib/built|256"}, {}}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace anzan
