// Writes the test picture set into a folder: shell-fixture-pictures <folder>
#include <QGuiApplication>

#include <cstdio>

#include "fixtures.h"

int main(int argc, char* argv[])
{
    // Has to happen before the application object exists, because its constructor loads the
    // platform plugin; a value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Tested after construction, since Qt removes its own options from argc.
    if (argc != 2) {
        std::fputs("usage: shell-fixture-pictures <folder>\n", stderr);
        return 2;
    }
    if (!anzan::testing::writeFixturePictures(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "shell-fixture-pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
