#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

#include "startapplication.h"

int main(int argc, char* argv[])
{
    // Windows are real widgets, shown on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Shown on a display server, they are shown as the game shows them, with
    // its heap, environment and application settings: what ships is tested.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool shown = !platform.startsWith("offscreen") && !platform.startsWith("minimal");
    const std::unique_ptr<QApplication> app =
        anzan::startApplication(argc, argv, shown ? anzan::Preparation::AsTheGame : anzan::Preparation::None);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
