// How a player starts the program from a folder of its own, the way each
// system links to a program there.
#pragma once

#include <QProcess>
#include <QString>

namespace anzan::testing {

// Makes the system's link to `program` in `linkFolder` and starts what it
// leads to, in that folder, as the system's shell starts a link opened
// there. False, with why, when the link does not lead to the program.
bool startThroughLink(QProcess& process, const QString& program, const QString& linkFolder, QString& why);

} // namespace anzan::testing
