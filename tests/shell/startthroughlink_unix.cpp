// A symbolic link, which the system follows itself when it runs it.
#include "startthroughlink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace anzan::testing {

bool startThroughLink(QProcess& process, const QString& program, const QString& linkFolder, QString& why)
{
    const QString link = QDir(linkFolder).filePath(QFileInfo(program).fileName());
    if (!QFile::link(program, link)) {
        why = QStringLiteral("cannot make the link ") + link;
        return false;
    }
    process.setWorkingDirectory(linkFolder);
    process.start(link, {});
    return true;
}

} // namespace anzan::testing
