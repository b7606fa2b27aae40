// Start-up: the pictures decoded in a batch while the window sets itself up, all handed to the window at once.
#pragma once

namespace anzan {

class Form1;
class GameRandom;

// Loads the speaker sheets, seeds the random source, has the window size and
// centre itself and set up the answer box and the OK button (both hidden),
// and shows the window over the background. Throws PictureError for a
// picture that is missing or does not decode; nothing is shown then.
void startUp(Form1& form, GameRandom& random);

} // namespace anzan
