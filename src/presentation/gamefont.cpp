// The game's font name, found among the Japanese gothic fonts installed here.
#include "gamefont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "platform/gothicfaces.h"
#include "qtfacts.h"

namespace anzan {

namespace {

// The installed face the game's font name stands for, once found.
QString& gameFontFace()
{
    static QString face;
    return face;
}

} // namespace

QStringList facesInstalled(const QStringList& candidates, const QStringList& installed)
{
    QStringList present;
    for (const QString& family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive))
            present.append(family);
    }
    return present;
}

bool installGameFont()
{
    static const bool found = [] {
        // Installed faces only, looked up in the list: hasFamily first asks
        // fontconfig what each name is an alias of, about a million
        // instructions a name at start-up. An alias is not the face itself
        // anyway.
        const QStringList present = facesInstalled(japaneseGothicFaces(), QFontDatabase::families());
        if (present.isEmpty())
            return false;
        QFont::insertSubstitutions(qtText(kGameFontName), present);
        gameFontFace() = present.first();
        // Qt takes the first of them, a face it has. The database knows what
        // each face covers, so asking it loads no font; asking a font made
        // for the check loaded two, each with its list of fallbacks, before
        // the title had drawn a thing.
        return QFontDatabase::writingSystems(present.first()).contains(QFontDatabase::Japanese);
    }();
    return found;
}

const QString& fontFamilyFor(const QString& name)
{
    // The face itself rather than the game's name for it: asked for by a
    // name no face has, Qt works out lists of fallbacks for the name and
    // for the face it then takes, for each script in the text: about 15
    // million instructions at the title's first frame.
    static const QString gameFont = qtText(kGameFontName);
    const QString& face = gameFontFace();
    return name == gameFont && !face.isEmpty() ? face : name;
}

} // namespace anzan
