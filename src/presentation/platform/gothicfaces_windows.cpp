// Windows' Japanese gothic faces: MS Gothic by the name Japanese Windows
// gives it and by its English one, then those a Windows without Japanese
// fonts still has, then free ones a player may install (and Wine offers
// from the system it runs on).
#include "gothicfaces.h"

#include "programmessages.h"

namespace anzan {

QStringList japaneseGothicFaces()
{
    return {
        QStringLiteral("ＭＳ ゴシック"),   QStringLiteral("MS Gothic"),
        QStringLiteral("Yu Gothic"),      QStringLiteral("Meiryo"),
        QStringLiteral("MS PGothic"),     QStringLiteral("Yu Gothic UI"),
        QStringLiteral("Meiryo UI"),      QStringLiteral("MS UI Gothic"),
        QStringLiteral("IPAGothic"),      QStringLiteral("IPAexGothic"),
        QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Source Han Sans JP"),
    };
}

std::string_view gothicFontHint() { return kGothicFontHintWindows; }

} // namespace anzan
