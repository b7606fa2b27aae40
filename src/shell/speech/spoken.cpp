// The speakers and questions as a listening player hears them.
#include "spoken.h"

#include "surface.h"

namespace anzan {

QString spokenName(SpeakerSlot p)
{
    return qtText(kSpeakerNames.at(static_cast<std::size_t>(p)));
}

QString spokenQuestion(const Question& question)
{
    return QString::fromStdString(questionReading(question.operand1, question.operand2, question.kind));
}

} // namespace anzan
