// The game's font name, found among the Japanese gothic fonts installed here.
#pragma once

#include <QString>
#include <QStringList>

namespace anzan {

// Maps the game's font name to the Japanese gothic fonts found here (a
// Surface draws the name with the first of them); false when none is
// installed, so text would come out as boxes. Needs the QGuiApplication;
// safe to call more than once, and every Surface calls it before it makes
// its font.
bool installGameFont();

// The candidates that are among the installed families, in the candidates'
// order; the names compared as Qt's font database compares them.
QStringList facesInstalled(const QStringList& candidates, const QStringList& installed);

// The family a font named `name` is drawn with: for the game's font name,
// the face installGameFont found (the name itself before, or where none is
// installed); any other name as it is.
const QString& fontFamilyFor(const QString& name);

} // namespace anzan
