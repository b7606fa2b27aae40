// How Qt starts for the game, its measuring tools and its tests: the process set up around Qt, then the application.
#pragma once

#include <QApplication>

#include <memory>

namespace anzan {

// Whether a program starts Qt as the game does, or bare.
enum class Preparation { AsTheGame, None };

// The one order the game, the tools that measure it and its tests start Qt
// in: what the game sets up before Qt starts (the heap, the session bus,
// Qt's environment), then the application, then what it sets once the
// application exists, before anything draws text. With Preparation::None,
// the application alone. `argc` must outlive the application.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv,
                                               Preparation preparation = Preparation::AsTheGame);

} // namespace anzan
