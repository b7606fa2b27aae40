// The command line, read before anything of Qt's GUI exists.
#pragma once

#include <QByteArray>

#include <optional>

namespace anzan {

// What the command line asks of the game, read before anything of Qt's
// GUI exists, so that it needs no display.
struct CommandLine {
    // Set when the program is to end at once with this status: after the
    // usage or the version (0), or after a one-line error (1).
    std::optional<int> exitCode;
    // Qt's own -platform and -display, which decide where the window goes;
    // empty when not given. Qt reads them again itself.
    QByteArray platform;
    QByteArray display;
};

// Reads the game's options and accepts Qt's standard ones, which Qt takes
// out when the application is made. Prints the usage or the version on
// stdout, an error on stderr.
CommandLine readCommandLine(int argc, char* argv[]);

} // namespace anzan
