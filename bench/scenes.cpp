#include "scenes.h"

#include <QCoreApplication>

#include "random.h"
#include "titlemenu.h"

namespace anzan::bench {

QString pictureFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Pic"); }

SpeakerSheets loadSheets()
{
    SpeakerSheets sheets;
    for (int i = 1; i <= 10; ++i)
        sheets[i - 1] = loadPicture(pictureFolder() + QStringLiteral("/人%1.jpg").arg(i));
    return sheets;
}

QString backgroundPath() { return pictureFolder() + QStringLiteral("/背景.jpg"); }

void drawTitle(Surface& surface, int menuSel, double coinAspect)
{
    TitleMenu menu;
    menu.menuSel = menuSel;
    menu.coinAspect = coinAspect;
    drawTitleFrame(surface, menu);
}

std::array<Question, 11> expertQuestions()
{
    GameRandom random;
    random.seed(9);
    std::array<Question, 11> questions{};
    for (int p = 0; p < 10; ++p)
        questions[p] = makeQuestion(3, random);
    return questions;
}

void drawQuestion9Stage(Surface& surface, SheetHolder& holder, const SpeakerSheets& sheets,
                        const std::array<Question, 11>& questions)
{
    const std::array<bool, 11> asked{};
    drawStage(surface, holder, sheets, 9, asked, questions);
}

void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace anzan::bench
