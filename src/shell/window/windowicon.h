// The game's icon for its windows, read from the icon theme folders the
// build draws and the install lays out.
#pragma once

#include <QIcon>
#include <QStringList>

namespace anzan {

// The icon from the first of `themeRoots` (relative to `programFolder`)
// that holds hicolor/<N>x<N>/apps/anzan-doji.png, at the sizes a title bar,
// a task bar and a window switcher show; null where none does.
QIcon windowIconBeside(const QString& programFolder, const QStringList& themeRoots);

} // namespace anzan
