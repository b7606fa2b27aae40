// The speakers and questions as a listening player hears them.
#pragma once

#include <QString>

#include "question.h"

namespace anzan {

// The name the game says for the child in slot p.
QString spokenName(SpeakerSlot p);

// A question as a listening player hears it: "3たす5".
QString spokenQuestion(const Question& question);

} // namespace anzan
