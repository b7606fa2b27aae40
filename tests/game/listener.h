#pragma once

#include <QStringList>

#include <memory>

class QWidget;

namespace anzan::testing {

// Hears what the window says to a screen reader, in the way the game's Qt
// hands it on (one file per way, picked as the game's own announcer is).
class Listener {
public:
    explicit Listener(QWidget& window);
    ~Listener();

    // What was said since the last call, in order.
    QStringList hearNew();

private:
    class Ear;
    std::unique_ptr<Ear> ear_;
};

} // namespace anzan::testing
