#pragma once

#include <QColor>
#include <QString>

namespace anzan {

class Form1;

// The three backgrounds of the game, read from the picture folder each time.
enum class Backdrop { Room, Right, Wrong };

// Makes the picture the background; what was drawn is gone.
void showBackdrop(Form1& form, Backdrop backdrop);

// Tells assistive tools what the screen now says, then types the caption
// letter by letter.
void typeCaption(Form1& form, const QString& text, QColor colour);

} // namespace anzan
