#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include <QtGlobal>

#include "listener.h"

namespace anzan {

class Form1;
class VirtualClock;

namespace testing {

enum class Backdrop { Room, Right, Wrong, Other };

// What the player sees during one wait of the game.
struct Seen {
    qint64 ms = 0;          // length of the wait
    Backdrop backdrop = Backdrop::Other;
    QString description;    // the window's one-line account of the screen
    QStringList heard;      // said to a screen reader since the wait before
    bool text1Shown = false;
    bool text1Enabled = false;
    bool text1Focused = false;
    QString text1;
    bool text1Selected = false; // some of its text highlighted
    bool command1Shown = false;
    bool command1Enabled = false;
    bool busy = false;      // the hourglass pointer
    // Pixels in the caption band (rows 100..250) that differ from the
    // background and are exactly this colour.
    int inkRed = 0;
    int inkWhite = 0;
    int inkBlack = 0;
};

// Looks at the window at every wait of the virtual clock, before anyone acts
// in that wait. Knows the three backgrounds from the picture folder.
class ScreenLog {
public:
    // Counts waits from the clock's time now.
    explicit ScreenLog(Form1& form);

    // Call from the clock's onWait.
    void look(qint64 nowMs);

    Backdrop backdropOf(const QImage& image) const;
    const std::vector<Seen>& seen() const { return seen_; }
    qint64 totalMs() const;
    // Indexes of the waits during which the screen said `description`.
    std::vector<std::size_t> waitsOf(const QString& description) const;

private:
    Form1& form_;
    Listener listener_;
    std::array<QImage, 3> backdrops_;
    qint64 lastNow_ = 0;
    std::vector<Seen> seen_;
};

} // namespace testing
} // namespace anzan
