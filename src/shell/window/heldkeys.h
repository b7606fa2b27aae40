// Which keys the player holds down in the game's window.
#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace anzan {

// Records the keys pressed and not yet released in a window, whichever of
// its widgets has the focus. The title asks at each frame what is held
// rather than reacting to presses, as a game loop does.
class HeldKeys : public QObject {
public:
    explicit HeldKeys(const QWidget& window);
    ~HeldKeys() override;
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // Qt::Key_Return and Qt::Key_Enter both stand for Enter.
    bool isDown(Qt::Key key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& window_;
    QSet<int> down_;
};

} // namespace anzan
