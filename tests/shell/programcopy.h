// A copy of the program in a folder of its own, as a player may put it
// there, with what the system needs beside it to start it.
#pragma once

#include <QString>

namespace anzan::testing {

// Copies `program` into `folder`, under its own name; false when a copy fails.
bool copyProgram(const QString& program, const QString& folder);

} // namespace anzan::testing
