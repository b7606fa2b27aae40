// Says the game's texts to a player who listens through a screen reader.
#pragma once

#include <QString>
#include <QWidget>

#include <deque>

namespace anzan {

// What the game says to a player who listens through a screen reader. Each
// text becomes a notification in a status bar that is never shown: Orca reads
// a notification out as it appears, whatever has the keyboard focus, while it
// says nothing when a description or a name changes (Qt 6.4 sends the object
// instead of the new text). Draws nothing.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);
    ~Announcer() override;

    // Says `text` once, even if it is the same as the last one.
    void announce(const QString& text);

    // The notifications still alive, oldest first.
    const std::deque<QObject*>& recent() const { return recent_; }

private:
    std::deque<QObject*> recent_;
};

} // namespace anzan
