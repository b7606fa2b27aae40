#include "scenes.h"

#include <QCoreApplication>
#include <QStringList>

#include "random.h"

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
    static const QString reading = QStringLiteral(
        "　　　　ひゃく　　　　　　　さ　ん　　　　　　　せ　ん　　　　　　　に　ん");
    static const QStringList entries = {QStringLiteral("初　級"), QStringLiteral("中　級"),
                                        QStringLiteral("上　級"), QStringLiteral("達　人"),
                                        QStringLiteral("終　了")};
    const QColor orange(255, 128, 0);

    surface.clearSurface();
    surface.setFontName(kGameFontName);
    surface.foreColor = Qt::black;
    surface.setFontSize(10);
    surface.penX = 50;
    surface.penY = 10;
    surface.printText({reading});
    surface.setFontSize(100);
    surface.penX = 50;
    surface.printText({QStringLiteral("暗算童子")});
    surface.setFontSize(20);
    for (int row = 0; row < entries.size(); ++row) {
        surface.penX = 270;
        surface.penY = 250 + 30 * row;
        surface.printText({entries[row]});
    }
    surface.fillColor = orange;
    surface.fillSolid = true;
    const int y = 265 + 30 * menuSel;
    surface.drawEllipse(240, y, 10, orange, coinAspect);
    surface.drawEllipse(380, y, 10, orange, coinAspect);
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
