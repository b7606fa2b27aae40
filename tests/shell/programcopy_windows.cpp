// The program with the DLLs and the plugin folders beside it: Windows looks
// for a program's DLLs in the program's own folder, and Qt for its plugins.
#include "programcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace anzan::testing {

bool copyProgram(const QString& program, const QString& folder)
{
    const QDir from = QFileInfo(program).absoluteDir();
    const QDir to(folder);
    if (!QFile::copy(program, to.filePath(QFileInfo(program).fileName())))
        return false;
    for (const QString& dll : from.entryList({QStringLiteral("*.dll")}, QDir::Files)) {
        if (!QFile::copy(from.filePath(dll), to.filePath(dll)))
            return false;
    }
    for (const QString& plugins : {QStringLiteral("platforms"), QStringLiteral("imageformats"),
                                   QStringLiteral("styles")}) {
        const QDir source(from.filePath(plugins));
        if (!source.exists())
            continue;
        if (!to.mkpath(plugins))
            return false;
        for (const QString& dll : source.entryList({QStringLiteral("*.dll")}, QDir::Files)) {
            if (!QFile::copy(source.filePath(dll), to.filePath(plugins + QLatin1Char('/') + dll)))
                return false;
        }
    }
    return true;
}

} // namespace anzan::testing
