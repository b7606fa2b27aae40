// What the window shows and holds, read only, for those who look on.
#pragma once

#include "question.h"
#include "stage.h"

namespace anzan {

class Surface;

// The window as the tests and the tools that measure it read it; nothing of
// the game goes through here.
class WindowView {
public:
    // What was drawn, as the window shows it at its next wait.
    virtual const Surface& surface() const = 0;
    // The sheets start-up took; entries 0..9 are the speakers'.
    virtual const SpeakerSheets& speakerSheets() const = 0;
    // The speaker whose sheet Picture1 holds; -1 before any.
    virtual SpeakerSlot heldSpeaker() const = 0;

protected:
    ~WindowView() = default;
};

} // namespace anzan
