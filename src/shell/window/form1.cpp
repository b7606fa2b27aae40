// The game's one window: what the screens draw, ask and wait through.
#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "bubble.h"
#include "caption.h"
#include "clock.h"
#include "gameended.h"
#include "screenreadertexts.h"
#include "screentexts.h"

namespace anzan {

namespace {

// As often as the title draws a frame.
constexpr int kKeysInFlightStepMs = 10;

// 20 points at 96 DPI, as the drawing surface renders them, whatever the
// screen's own DPI.
constexpr int kText1PixelSize = 27;

} // namespace

QString programFolder()
{
    const QString canonical = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    return canonical.isEmpty() ? QCoreApplication::applicationDirPath() : canonical;
}

QString gamePictureFolder() { return programFolder() + QLatin1Char('/') + qtText(kPictureFolder); }

Form1::Form1(Clock& clock, QWidget* parent) : Form1(clock, paintPathFor(QGuiApplication::platformName()), parent) {}

Form1::Form1(Clock& clock, PaintPath paintPath, QWidget* parent)
    : QWidget(parent), clock_(clock), pictureFolder_(gamePictureFolder()),
      presenter_(makePresenter(paintPath, *this, clock)), Text1(this), Command1(this)
{
    // paintEvent covers every pixel it is given: the surface, grey around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qtColour(kBackColour));
    setPalette(palette);

    // The screens that ask for an answer show them. Named, so that tools and
    // tests find them as a screen reader does.
    Text1.setObjectName(QStringLiteral("Text1"));
    Command1.setObjectName(QStringLiteral("Command1"));
    Text1.hide();
    Command1.hide();
    setTabOrder(&Text1, &Command1);
    connect(&Command1, &QPushButton::clicked, this, &Form1::Click);
}

Form1::~Form1() = default;

int Form1::setUpWindow()
{
    // Before the first show there is no frame on X11: the window is placed
    // again once the window manager has framed it (waitMs). The surface
    // keeps the width it gets here; a frame learned later only narrows the
    // window's view of it.
    const QMargins frame = windowFrame(*this);
    const WindowLayout layout = place(frame);
    awaitingFrame_ = frame.isNull();

    setWindowTitle(qtText(kWindowTitle));
    QFont textFont(qtText(kGameFontName));
    textFont.setPixelSize(kText1PixelSize);
    Text1.setText(QString());
    Text1.setFont(textFont);
    Text1.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Flat: a plain one-pixel frame rather than a sunken one.
    Text1.setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px; background: white; }"));
    Text1.setAccessibleName(qtText(kAnswerBoxName));
    Text1.hide();

    Command1.setText(qtText(kOkButton));
    // Enter in the answer box must not press OK: only a click answers.
    Command1.setAutoDefault(false);
    Command1.setDefault(false);
    // A click answers without taking the caret from the box, whose text would
    // otherwise come back highlighted; Tab still reaches the button.
    Command1.setFocusPolicy(Qt::TabFocus);
    Command1.setAccessibleName(qtText(kOkButton));
    Command1.hide();
    return layout.drawingArea.width();
}

void Form1::takeStartUp(StartUpParts parts)
{
    surface_ = Surface(parts.surfaceWidth);
    speakerSheets_ = std::move(parts.speakerSheets);
    showBackdrop(parts.room);
}

void Form1::waitMs(int ms)
{
    if (frameMayHaveChanged_ && !unloaded_)
        placeInFrame();
    // What changed is painted inside the wait: the frame that follows still
    // comes `ms` after this call. A frame the screen could not show yet is
    // left to the next wait.
    const double refresh = refreshMs();
    const bool due = presenter_->due(clock_.nowMs(), ms, refresh);
    if (!unloaded_ && !clock_.waitFor(ms, [this, due, refresh] {
            if (due)
                showChanges(refresh);
        }))
        unloaded_ = true; // closed, or the application is shutting down
    if (unloaded_)
        throw GameEnded{};
}

void Form1::waitForOk()
{
    if (!unloaded_) {
        showChanges(refreshMs());
        if (!clock_.waitUntil(okClicked))
            unloaded_ = true;
    }
    if (unloaded_)
        throw GameEnded{};
}

void Form1::showChanges(double refreshMs)
{
    const QRegion changed = surface_.takeChanged();
    presenter_->show(surface_.image(), changed, refreshMs);
}

double Form1::refreshMs() const
{
    const QScreen* shownOn = screen();
    const qreal rate = shownOn ? shownOn->refreshRate() : 0;
    return rate > 0 ? 1000 / rate : 0;
}

void Form1::endProgram()
{
    close();
    unloaded_ = true;
    throw GameEnded{};
}

void Form1::describeScreen(const QString& text)
{
    // The title redraws a hundred times a second; tell only of changes.
    if (accessibleDescription() != text)
        setAccessibleDescription(text);
}

void Form1::setPointer(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Form1::clearSurface() { surface_.clearSurface(); }

void Form1::showBackdrop(Backdrop backdrop)
{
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
    surface_.setBackground(picturePath(qtText(name)));
}

void Form1::showBackdrop(const QImage& picture) { surface_.setBackground(picture); }

int Form1::holdSpeaker(SpeakerSlot p)
{
    loadSpeakerSheet(Picture1, speakerSheets_, p);
    heldSpeaker_ = p;
    return Picture1.halfHeight;
}

void Form1::drawSpeaker(int x, int y) { anzan::drawSpeaker(surface_, Picture1, x, y); }

void Form1::drawBubble(int x, int y, const QString& text) { anzan::drawBubble(surface_, x, y, text); }

void Form1::drawStage(int n, const SlotTable<bool>& asked, const SlotTable<Question>& questions)
{
    anzan::drawStage(surface_, Picture1, speakerSheets_, n, asked, questions);
    heldSpeaker_ = n;
}

void Form1::draw(const std::function<void(Surface&)>& frame) { frame(surface_); }

void Form1::printText(int x, int y, double fontSize, QColor colour, std::initializer_list<PrintItem> items)
{
    surface_.setPen(x, y);
    surface_.setFontSize(fontSize);
    surface_.setForeColor(colour);
    surface_.printText(items);
}

void Form1::typeCaption(const QString& text, QColor colour)
{
    describeScreen(text);
    announce(text);
    animateCaption(surface_, text, colour, [this](int ms) { waitMs(ms); });
}

QString Form1::askForAnswer(const QString& screen)
{
    okClicked = false;
    keysInFlight_.watchFirst();
    Command1.setEnabled(true);
    Text1.open();
    Command1.show();
    describeScreen(screen);

    // Only the OK button answers; Enter in the box does nothing.
    waitForOk();
    // A click can overtake the keys typed before it (a screen reader holds
    // each one back until it has seen it): the answer is what they make.
    while (keysInFlight_.awaited(keysBeforeOk_))
        waitMs(kKeysInFlightStepMs);

    setPointer(true);
    Command1.setEnabled(false);
    return Text1.takeAnswer();
}

void Form1::hideAnswerBox()
{
    // The title's keys come to the window, never to an input method.
    if (Text1.hasFocus() || Command1.hasFocus())
        setFocus();
    Text1.putAway();
    Command1.hide();
}

QString Form1::picturePath(const QString& fileName) const
{
    return pictureFolder_ + QLatin1Char('/') + fileName;
}

void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = surface_.image();
    for (const QRect& rect : event->region()) {
        const QRect shown = rect & image.rect();
        if (!shown.isEmpty())
            painter.drawImage(shown.topLeft(), image, shown);
    }
    // A window resized larger than the drawing shows the back colour around it.
    for (const QRect& rect : event->region() - image.rect())
        painter.fillRect(rect, qtColour(kBackColour));
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

bool Form1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // A window manager frames the window after it is shown and then moves
        // it into the frame. Only a flag here: the game places the window
        // at its next wait.
        if (awaitingFrame_)
            frameMayHaveChanged_ = true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form1::placeInFrame()
{
    frameMayHaveChanged_ = false;
    const QMargins frame = windowFrame(*this);
    // Without a window manager there is no frame, and nothing to change.
    if (frame.isNull())
        return;
    awaitingFrame_ = false;
    place(frame);
}

WindowLayout Form1::place(const QMargins& frame)
{
    const QScreen* shownOn = screen();
    const QRect screenArea = shownOn ? shownOn->availableGeometry()
                                     : QRect(0, 0, kDesignWidth, kSurfaceHeight);
    const WindowLayout layout = layoutWindow(screenArea, frame);
    resize(layout.drawingArea);
    move(layout.windowPos);
    Text1.setGeometry(layout.text1);
    Command1.setGeometry(layout.command1);
    return layout;
}

void Form1::Click()
{
    okClicked = true;
    keysBeforeOk_ = keysInFlight_.mark();
}

void Form1::Unload()
{
    // Only flags here: the wait that is running ends, and the game unwinds
    // from there.
    unloaded_ = true;
    clock_.interrupt();
}

} // namespace anzan
