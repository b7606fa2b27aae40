// Says the game's texts to a player who listens through a screen reader.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace anzan {

// What the game says to a player who listens through a screen reader, read
// out whatever has the keyboard focus. How a text reaches the screen reader
// depends on what this Qt offers; CMake picks the file that does it. Draws
// nothing.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);
    ~Announcer() override;

    // Says `text` once, even if it is the same as the last one.
    void announce(const QString& text);

signals:
    // Each text as it is handed on, for a listener inside the process: Qt
    // passes its accessibility events only to a screen reader it serves.
    void said(const QString& text);

private:
    class Way;
    std::unique_ptr<Way> way_;
};

} // namespace anzan
