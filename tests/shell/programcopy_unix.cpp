// The program file alone: the system finds its libraries by itself.
#include "programcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace anzan::testing {

bool copyProgram(const QString& program, const QString& folder)
{
    return QFile::copy(program, QDir(folder).filePath(QFileInfo(program).fileName()));
}

} // namespace anzan::testing
