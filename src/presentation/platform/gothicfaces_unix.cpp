// Linux's and the BSDs' Japanese gothic faces, and macOS's; MS Gothic where
// a player has copied it over.
#include "gothicfaces.h"

#include "programmessages.h"

namespace anzan {

QStringList japaneseGothicFaces()
{
    return {
        QStringLiteral("MS Gothic"),
        QStringLiteral("IPAGothic"),        QStringLiteral("IPAexGothic"),
        QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Source Han Sans JP"), QStringLiteral("VL Gothic"),
        QStringLiteral("TakaoGothic"),      QStringLiteral("IPAPGothic"),
        QStringLiteral("Droid Sans Japanese"),
        QStringLiteral("Osaka"),            QStringLiteral("Hiragino Sans"),
        QStringLiteral("Hiragino Kaku Gothic ProN"), QStringLiteral("Yu Gothic"),
    };
}

std::string_view gothicFontHint() { return kGothicFontHintUnix; }

} // namespace anzan
