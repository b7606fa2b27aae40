#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "player.h"
#include "screenlog.h"

namespace anzan::testing {

// One wait as the game should show it.
struct Expected {
    qint64 ms;
    Backdrop backdrop;
    QString description;
    int stageSpeakers = -1; // on the stage: how many questions it shows
    // Said to a screen reader since the wait before. On the stage, instead:
    // each child shown, by name with their question, in slot order.
    QStringList heard = {};

    bool matches(const Seen& seen) const;
};

// The waits of a whole game, worked out from the asks the player met, the
// screens of a game and the pacing table: titles typed at 100 ms a letter and
// held 10 ms, a look of 2 s per speaker shown, two rounds of the untimed wait
// for OK per ask, a second per verdict screen, the end captions and the rank.
// `rank` is the rank text, or none for a game that earns none. What each wait
// hears: a caption as its first letter is typed; on each ask, who asks, the
// ask line and the notice; the verdicts and the reveal as they show.
std::vector<Expected> expectedGame(const std::vector<Ask>& asks, const std::optional<QString>& rank);

qint64 totalMs(const std::vector<Expected>& waits);

} // namespace anzan::testing
