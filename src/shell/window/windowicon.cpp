// The game's icon for its windows, read from the icon theme folders the
// build draws and the install lays out.
#include "windowicon.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace anzan {

namespace {

// X11 hands every size to the window manager in one property: the larger
// ones would make it megabytes, for no title bar that shows them.
constexpr int kLargestSize = 128;

} // namespace

QIcon windowIconBeside(const QString& programFolder, const QStringList& themeRoots)
{
    static const QRegularExpression square(QStringLiteral("\\A([0-9]+)x\\1\\z"));
    for (const QString& root : themeRoots) {
        const QDir hicolor(QDir(programFolder).filePath(root + QStringLiteral("/hicolor")));
        QIcon icon;
        for (const QString& folder : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QRegularExpressionMatch match = square.match(folder);
            const int size = match.hasMatch() ? match.captured(1).toInt() : 0;
            const QString file = hicolor.filePath(folder + QStringLiteral("/apps/anzan-doji.png"));
            if (size > 0 && size <= kLargestSize && QFileInfo(file).isFile())
                icon.addFile(file, QSize(size, size));
        }
        if (!icon.isNull())
            return icon;
    }
    return {};
}

} // namespace anzan
