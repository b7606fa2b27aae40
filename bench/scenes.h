#pragma once

#include <QString>

#include "question.h"
#include "stage.h"
#include "surface.h"
#include "titlemenu.h"

namespace anzan::bench {

// The Pic folder beside the benchmark programs, as the build puts it there.
QString pictureFolder();
QString picturePath(std::string_view name);

// The ten speaker sheets and the title background, read from pictureFolder();
// throws PictureError when the pictures have not been built.
SpeakerSheets loadSheets();
QString backgroundPath();

// One frame of the title screen as the title loop draws it, then the coin
// turned on for the next frame.
void drawTitle(Surface& surface, TitleMenu& menu);

// A question of the expert level for every speaker, the same on every run.
SlotTable<Question> expertQuestions();

// The stage of question 9: ten figures through their masks, ten bubbles.
void drawQuestion9Stage(Surface& surface, SheetHolder& holder, const SpeakerSheets& sheets,
                        const SlotTable<Question>& questions);

// Makes Qt draw on the offscreen platform unless told otherwise.
void preferOffscreen();

} // namespace anzan::bench
