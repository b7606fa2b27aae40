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
#include "gamewindow.h"
#include "geometry.h"
#include "heldkeys.h"
#include "keysinflight.h"
#include "presenter.h"
#include "stage.h"
#include "surface.h"
#include "windowview.h"

namespace anzan {

class Clock;

// What start-up prepares for the window, handed over in one piece once every
// picture has decoded.
struct StartUpParts {
    int surfaceWidth = kDesignWidth; // the drawing surface's, kept for good
    SpeakerSheets speakerSheets;
    QImage room; // the backdrop the window first shows
};

// The game's one window: the drawing surface with the answer box and the OK
// button over it. The game runs inside Load (load.h); the window reacts to
// the player only inside waitMs. The screens draw, ask and wait through
// GameWindow; the parts themselves are the window's own, and those who look
// on read them through WindowView.
class Form1 : public QWidget, public GameWindow, public WindowView {
    Q_OBJECT

public:
    // Frames reach the screen by the path for the platform Qt runs on.
    explicit Form1(Clock& clock, QWidget* parent = nullptr);
    Form1(Clock& clock, PaintPath paintPath, QWidget* parent = nullptr);
    ~Form1() override;

    // What the screens do on the window (GameWindow).
    void waitMs(int ms) override;
    [[noreturn]] void endProgram() override;
    void setPointer(bool busy) override;
    bool isKeyDown(Qt::Key key) const override { return heldKeys_.isDown(key); }
    void describeScreen(const QString& text) override;
    void announce(const QString& text) override { announcer_.announce(text); }
    void clearSurface() override;
    void showBackdrop(Backdrop backdrop) override;
    int holdSpeaker(SpeakerSlot p) override;
    void drawSpeaker(int x, int y) override;
    void drawBubble(int x, int y, const QString& text) override;
    void drawStage(int n, const SlotTable<bool>& asked, const SlotTable<Question>& questions) override;
    void draw(const std::function<void(Surface&)>& frame) override;
    void printText(int x, int y, double fontSize, QColor colour, std::initializer_list<PrintItem> items) override;
    void typeCaption(const QString& text, QColor colour) override;
    QString askForAnswer(const QString& screen) override;
    void hideAnswerBox() override;

    // A picture already in memory as the background (start-up's room); what
    // was drawn is gone.
    void showBackdrop(const QImage& picture);

    bool unloaded() const { return unloaded_; }

    // Full path of a file in the picture folder, "Pic" beside the program.
    QString picturePath(const QString& fileName) const;
    QString pictureFolder() const { return pictureFolder_; }
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }

    // Start-up's (startUp) two steps on the window. While the pictures
    // decode: sizes and centres the window for the frame it has now, gives
    // it its caption, and sets up the answer box and the OK button, hidden;
    // returns the drawing area's width. Then what start-up prepared: makes
    // the surface, with the room on it.
    int setUpWindow();
    void takeStartUp(StartUpParts parts);

    Clock& clock() { return clock_; }

    // For those who look on: what the window shows and holds.
    const WindowView& view() const { return *this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const Surface& surface() const override { return surface_; }
    const SpeakerSheets& speakerSheets() const override { return speakerSheets_; }
    SpeakerSlot heldSpeaker() const override { return heldSpeaker_; }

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
    // Sizes and centres the window for that frame, and puts the answer box
    // and the OK button under the drawing area, whose width the frame decides.
    WindowLayout place(const QMargins& frame);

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
};

// The folder the program lives in, with symbolic links resolved.
QString programFolder();

// The folder the game reads its pictures from unless told otherwise.
QString gamePictureFolder();

} // namespace anzan
