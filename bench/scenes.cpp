/*
 * Builds the benchmarks' pictures and questions and passes them to the game's own drawing
 * functions; what lasts between frames stays in the caller's surface, menu and holder.
 */
#include "scenes.h"

#include <QCoreApplication>

#include "random.h"

namespace anzan::bench {

QString pictureFolder()
{
    // Needs the application object to exist already, since Qt works the folder out from it.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + qtText(kPictureFolder);
}

QString picturePath(std::string_view name) { return pictureFolder() + QLatin1Char('/') + qtText(name); }

SpeakerSheets loadSheets()
{
    SpeakerSheets sheets;
    for (std::size_t p = 0; p < kSpeakerPictures.size(); ++p)
        sheets[p] = loadSheetPicture(picturePath(kSpeakerPictures[p]));
    return sheets;
}

QString backgroundPath() { return picturePath(kRoomPicture); }

void drawTitle(Surface& surface, TitleMenu& menu)
{
    drawTitleFrame(surface, menu);
    turnCoin(menu);
}

SlotTable<Question> expertQuestions()
{
    GameRandom random;
    // One generator feeds the slots in order, so another seed or loop order changes the questions.
    random.seed(9);
    SlotTable<Question> questions{};
    for (int p = 0; p < kSpeakerCount; ++p)
        questions[p] = makeQuestion(3, random);
    return questions;
}

void drawQuestion9Stage(Surface& surface, SheetHolder& holder, const SpeakerSheets& sheets,
                        const SlotTable<Question>& questions)
{
    const SlotTable<bool> asked{};
    drawStage(surface, holder, sheets, kQuestionCount, asked, questions);
}

void preferOffscreen()
{
    // Qt reads this while QGuiApplication is constructed, so call it before that; an empty value
    // counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace anzan::bench
