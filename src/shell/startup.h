#pragma once

namespace anzan {

class Form1;

// Loads the speaker sheets, seeds the random source, sizes and centres the
// window, sets up the answer box and the OK button (both hidden) and shows the
// window over the background. Throws PictureError for a picture that is
// missing or does not decode; nothing is shown then.
void startUp(Form1& form);

} // namespace anzan
