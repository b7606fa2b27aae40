#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

#include "gamestate.h"
#include "random.h"
#include "stage.h"
#include "surface.h"
#include "titlemenu.h"

namespace anzan {

class Clock;

// The game's one window: the drawing surface with the answer box and the OK
// button over it. The game runs inside Load; the window reacts to the player
// only inside waitMs.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Clock& clock, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up, then the title menu, the game's main loop. Never returns
    // normally: it ends by throwing GameEnded, which main catches. Call it from
    // main, never from an event handler.
    void Load();

    // The one way the game pauses. Shows what was drawn, lets window events
    // run until at least `ms` milliseconds have passed, and throws GameEnded
    // once the window has been closed.
    void waitMs(int ms);
    // waitMs for the drawing routines that pause (captions).
    std::function<void(int ms)> waiter();

    // Ends the program the way closing the window does (the title's quit entry).
    [[noreturn]] void endProgram();
    bool unloaded() const { return unloaded_; }

    // Busy (hourglass) or default pointer over the window.
    void setPointer(bool busy);

    // Whether the key is held down now; Qt::Key_Return and Qt::Key_Enter both
    // stand for Enter.
    bool isKeyDown(Qt::Key key) const;

    // Full path of a file in the picture folder, "Pic" beside the program.
    QString picturePath(const QString& fileName) const;
    QString pictureFolder() const { return pictureFolder_; }
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }

    Clock& clock() { return clock_; }

    // A one-line account of what the screen shows now, for screen readers.
    void describeScreen(const QString& text);

    Surface surface;
    QLineEdit Text1;
    QPushButton Command1;
    SheetHolder Picture1;
    SpeakerSheets speakerSheets;
    bool okClicked = false;
    GameRandom random;
    GameState game{random};
    TitleMenu titleMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Click();
    void Unload();

    Clock& clock_;
    QString pictureFolder_;
    QSet<int> keysDown_;
    bool unloaded_ = false;
};

// The folder the program lives in, with symbolic links resolved.
QString programFolder();

} // namespace anzan
