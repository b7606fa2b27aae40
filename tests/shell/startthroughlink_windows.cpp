// A shortcut (.lnk), which only the shell follows: it starts the program the
// shortcut names, and the process never sees the shortcut.
#include "startthroughlink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace anzan::testing {

bool startThroughLink(QProcess& process, const QString& program, const QString& linkFolder, QString& why)
{
    const QString link = QDir(linkFolder).filePath(QFileInfo(program).completeBaseName() + QStringLiteral(".lnk"));
    if (!QFile::link(program, link)) {
        why = QStringLiteral("cannot make the shortcut ") + link;
        return false;
    }
    const QString target = QFileInfo(link).symLinkTarget();
    if (QFileInfo(target).canonicalFilePath() != QFileInfo(program).canonicalFilePath()) {
        why = QStringLiteral("the shortcut %1 leads to '%2', not to %3").arg(link, target, program);
        return false;
    }
    process.setWorkingDirectory(linkFolder);
    process.start(target, {});
    return true;
}

} // namespace anzan::testing
