// Keys the window system gave the window that have not reached it yet.
#pragma once

#include <QObject>

#include <deque>
#include <memory>

class QWidget;

namespace anzan {

class Clock;

// With a screen reader listening, Qt holds each key back until the reader
// has seen it over the accessibility bus, while a click goes straight
// through: a click on OK can overtake the digits typed just before it. This
// notes every key the window system delivers to the window and every key
// that reaches the window, so that OK can wait for the ones still on their
// way. A key the reader keeps for itself (one of its own commands) never
// arrives: it is given up after kGiveUpMs.
class KeysInFlight : public QObject {
public:
    KeysInFlight(const QWidget& window, const Clock& clock);
    ~KeysInFlight() override;
    KeysInFlight(const KeysInFlight&) = delete;
    KeysInFlight& operator=(const KeysInFlight&) = delete;

    // Qt's accessibility bridge filters keys application-wide once a reader
    // listens. Filters installed later run first, so this puts the watch in
    // front of the bridge's again; call it before each ask.
    void watchFirst();

    // A mark for the keys the window system delivered so far; taken when OK
    // is clicked.
    quint64 mark() const { return delivered_; }
    // Whether a key delivered up to the mark has yet to reach the window and
    // is not yet given up.
    bool awaited(quint64 mark) const;

    // Longer than Qt waits for the reader's answer to a key (100 ms), with
    // room for a busy machine.
    static constexpr qint64 kGiveUpMs = 500;

protected:
    // Ahead of every other filter: keys as the window system delivers them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Arrivals;
    struct Key {
        quint64 number;
        int type;
        int key;
        quint32 scanCode;
        qint64 atMs;
    };

    // A key reached the window: it and every key delivered before it are
    // no longer on their way (those the reader kept never will be).
    void arrived(const QEvent* event);

    const QWidget& window_;
    const Clock& clock_;
    std::unique_ptr<Arrivals> arrivals_;
    QObject* handle_ = nullptr; // the window's QWindow, watched once it exists
    quint64 delivered_ = 0;
    std::deque<Key> onTheirWay_;
};

} // namespace anzan
