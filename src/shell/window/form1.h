// The game's one window: what the screens draw, ask and wait through.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>

#include "announcer.h"
#include "answerbox.h"
#include "gamestate.h"
#include "geometry.h"
#include "heldkeys.h"
#include "keysinflight.h"
#include "presenter.h"
#include "random.h"
#include "stage.h"
#include "surface.h"
#include "titlemenu.h"

namespace anzan {

class Clock;

// The three backgrounds of the game, read from the picture folder each time.
enum class Backdrop { Room, Right, Wrong };

// What start-up prepares for the window, handed over in one piece once every
// picture has decoded.
struct StartUpParts {
    int surfaceWidth = kDesignWidth; // the drawing surface's, kept for good
    SpeakerSheets speakerSheets;
    QImage room; // the backdrop the window first shows
    // Before the first show X11 knows no frame: the window is then placed
    // again at the first wait after the window manager has framed it.
    bool placeAgainOnceFramed = false;
};

// The game's one window: the drawing surface with the answer box and the OK
// button over it. The game runs inside Load; the window reacts to the player
// only inside waitMs. The screens draw, ask and wait through the calls below;
// the parts themselves are the window's own.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // Frames reach the screen by the path for the platform Qt runs on.
    explicit Form1(Clock& clock, QWidget* parent = nullptr);
    Form1(Clock& clock, PaintPath paintPath, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up, then the title menu, the game's main loop. Never returns
    // normally: it ends by throwing GameEnded, which main catches. Call it from
    // main, never from an event handler.
    void Load();

    // The one way the game pauses. Shows what was drawn, lets window events
    // run until at least `ms` milliseconds have passed, and throws GameEnded
    // once the window has been closed.
    void waitMs(int ms);

    // Ends the program the way closing the window does (the title's quit entry).
    [[noreturn]] void endProgram();
    bool unloaded() const { return unloaded_; }

    // Busy (hourglass) or default pointer over the window.
    void setPointer(bool busy);

    // Whether the key is held down now; Qt::Key_Return and Qt::Key_Enter both
    // stand for Enter.
    bool isKeyDown(Qt::Key key) const { return heldKeys_.isDown(key); }

    // Full path of a file in the picture folder, "Pic" beside the program.
    QString picturePath(const QString& fileName) const;
    QString pictureFolder() const { return pictureFolder_; }
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }

    // What start-up (startUp) prepared: seeds the random source and makes
    // the surface, with the room on it.
    void takeStartUp(StartUpParts parts);
    // The answer box and the OK button, to be set up and placed.
    AnswerBox& answerBox() { return Text1; }
    QPushButton& okButton() { return Command1; }

    Clock& clock() { return clock_; }

    // A one-line account of what the screen shows now, for screen readers.
    void describeScreen(const QString& text);
    // Says a text to a player who listens through a screen reader, as it
    // appears on the screen.
    void announce(const QString& text) { announcer_.announce(text); }

    // What the screens show. Nothing here waits unless it says so.
    // The backdrop alone again; the pen goes to the top left.
    void clearSurface();
    // Makes the picture the background; what was drawn is gone. The file is
    // read each time.
    void showBackdrop(Backdrop backdrop);
    void showBackdrop(const QImage& picture);
    // Puts speaker p's sheet into Picture1 and returns its figure's height,
    // which decides where the figure and its bubble go.
    int holdSpeaker(SpeakerSlot p);
    // The held figure through its mask, its top-left corner at (x, y).
    void drawSpeaker(int x, int y);
    void drawBubble(int x, int y, const QString& text);
    // The speakers 0..n not yet asked, each with its question. Leaves
    // speaker n held.
    void drawStage(int n, const SlotTable<bool>& asked, const SlotTable<Question>& questions);
    void drawTitle(const TitleMenu& menu);
    // One line of text, the top-left of its first character cell at (x, y).
    void printText(int x, int y, double fontSize, QColor colour, std::initializer_list<PrintItem> items);
    // Tells screen readers the caption and says it to a listening player,
    // then types it a letter every 100 ms.
    void typeCaption(const QString& text, QColor colour);

    // Shows the answer box, empty and with the focus, and the OK button, and
    // tells screen readers `screen`. Waits until OK is clicked (Enter does
    // not answer) and every key pressed before the click has reached the
    // box, then shows the busy pointer, disables OK and returns what the box
    // shows, text still being composed in an input method included; the box
    // keeps it.
    QString askForAnswer(const QString& screen);
    // Hides the answer box and OK; the window takes the keys back.
    void hideAnswerBox();

    // For those who look on: what the window holds.
    const Surface& surface() const { return surface_; }
    const SpeakerSheets& speakerSheets() const { return speakerSheets_; }
    // The speaker whose sheet Picture1 holds; -1 before any.
    SpeakerSlot heldSpeaker() const { return heldSpeaker_; }
    const GameState& game() const { return game_; }
    const TitleMenu& titleMenu() const { return titleMenu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Click();
    void Unload();
    // Hands the pixels of the surface that changed since the window last
    // showed it to the presenter, on a screen that refreshes every `refreshMs`.
    void showChanges(double refreshMs);
    // How long the screen shows a frame, in milliseconds; 0 when unknown.
    double refreshMs() const;
    // Shows what was drawn and lets window events run until OK is clicked,
    // with no timer: the click ends the wait as it is handled. Throws
    // GameEnded once the window has been closed.
    void waitForOk();

    void placeInFrame();

    Clock& clock_;
    Announcer announcer_{this};
    QString pictureFolder_;
    HeldKeys heldKeys_{*this};
    KeysInFlight keysInFlight_{*this, clock_};
    bool unloaded_ = false;
    bool awaitingFrame_ = false;
    bool frameMayHaveChanged_ = false;
    std::unique_ptr<Presenter> presenter_;

    Surface surface_;
    AnswerBox Text1;
    QPushButton Command1;
    SheetHolder Picture1;
    SpeakerSlot heldSpeaker_ = -1;
    SpeakerSheets speakerSheets_;
    bool okClicked = false;
    quint64 keysBeforeOk_ = 0; // the keys the window system gave before the click
    GameRandom random_;
    GameState game_{random_};
    TitleMenu titleMenu_;
};

// The folder the program lives in, with symbolic links resolved.
QString programFolder();

// The folder the game reads its pictures from unless told otherwise.
QString gamePictureFolder();

} // namespace anzan
