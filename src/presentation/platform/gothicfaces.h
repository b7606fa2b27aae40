// The Japanese gothic faces the game's font name may stand for, as each
// system ships them or a player installs them.
#pragma once

#include <QStringList>

#include <string_view>

namespace anzan {

// Best first: the monospaced ones, as MS Gothic itself is, before the others.
QStringList japaneseGothicFaces();

// Where a player gets one, for the warning when none is installed.
std::string_view gothicFontHint();

} // namespace anzan
