// The window as the screens see it: what a screen may do on it, in the game's words.
#pragma once

#include <QColor>
#include <QString>
#include <Qt>

#include <array>
#include <functional>
#include <initializer_list>

#include "gamefacts.h"
#include "printitem.h"
#include "question.h"

namespace anzan {

class Surface;

// The three backgrounds of the game, read from the picture folder each time.
enum class Backdrop { Room, Right, Wrong };

// What a screen does on the window: draw, ask, wait and tell. The window's
// parts stay the window's own; Form1 is the one that does it.
class GameWindow {
public:
    // The one way the game pauses. Shows what was drawn, lets window events
    // run until at least `ms` milliseconds have passed, and throws GameEnded
    // once the window has been closed.
    virtual void waitMs(int ms) = 0;
    // Ends the program the way closing the window does (the title's quit entry).
    [[noreturn]] virtual void endProgram() = 0;

    // Busy (hourglass) or default pointer over the window.
    virtual void setPointer(bool busy) = 0;
    // Whether the key is held down now; Qt::Key_Return and Qt::Key_Enter both
    // stand for Enter.
    virtual bool isKeyDown(Qt::Key key) const = 0;

    // A one-line account of what the screen shows now, for screen readers.
    virtual void describeScreen(const QString& text) = 0;
    // Says a text to a player who listens through a screen reader, as it
    // appears on the screen.
    virtual void announce(const QString& text) = 0;

    // What the screens show. Nothing here waits unless it says so.
    // The backdrop alone again; the pen goes to the top left.
    virtual void clearSurface() = 0;
    // Makes the picture the background; what was drawn is gone. The file is
    // read each time.
    virtual void showBackdrop(Backdrop backdrop) = 0;
    // Puts speaker p's sheet into Picture1 and returns its figure's height,
    // which decides where the figure and its bubble go.
    virtual int holdSpeaker(SpeakerSlot p) = 0;
    // The held figure through its mask, its top-left corner at (x, y).
    virtual void drawSpeaker(int x, int y) = 0;
    virtual void drawBubble(int x, int y, const QString& text) = 0;
    // The speakers 0..n not yet asked, each with its question. Leaves
    // speaker n held.
    virtual void drawStage(int n, const SlotTable<bool>& asked, const SlotTable<Question>& questions) = 0;
    // A frame a screen draws itself on the surface (the title's).
    virtual void draw(const std::function<void(Surface&)>& frame) = 0;
    // One line of text, the top-left of its first character cell at (x, y).
    virtual void printText(int x, int y, double fontSize, QColor colour, std::initializer_list<PrintItem> items) = 0;
    // Tells screen readers the caption and says it to a listening player,
    // then types it a letter every 100 ms.
    virtual void typeCaption(const QString& text, QColor colour) = 0;

    // Shows the answer box, empty and with the focus, and the OK button, and
    // tells screen readers `screen`. Waits until OK is clicked (Enter does
    // not answer) and every key pressed before the click has reached the
    // box, then shows the busy pointer, disables OK and returns what the box
    // shows, text still being composed in an input method included; the box
    // keeps it.
    virtual QString askForAnswer(const QString& screen) = 0;
    // Hides the answer box and OK; the window takes the keys back.
    virtual void hideAnswerBox() = 0;

protected:
    ~GameWindow() = default;
};

} // namespace anzan
