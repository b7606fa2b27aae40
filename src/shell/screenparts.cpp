/*
 * Changes what the form's surface shows, a background picture or an animated caption, and keeps no
 * state of its own.
 */
#include "screenparts.h"

#include "caption.h"
#include "form1.h"

namespace anzan {

void showBackdrop(Form1& form, Backdrop backdrop)
{
    // Room keeps this starting name; Wrong, for example, replaces it with kWrongPicture.
    std::string_view name = kRoomPicture;
    switch (backdrop) {
    case Backdrop::Room:
        break;
    case Backdrop::Right:
        name = kRightPicture;
        break;
    case Backdrop::Wrong:
        name = kWrongPicture;
        break;
    }
    form.surface.setBackground(form.picturePath(qtText(name)));
}

void typeCaption(Form1& form, const QString& text, QColor colour)
{
    // The whole text is handed over before the animation starts on it.
    form.describeScreen(text);
    animateCaption(form.surface, text, colour, form.waiter());
}

} // namespace anzan
