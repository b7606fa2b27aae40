#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

#include <utility>

#include "bubble.h"
#include "caption.h"
#include "clock.h"
#include "gameended.h"
#include "startup.h"
#include "titlemenu.h"

namespace anzan {

QString programFolder()
{
    const QString canonical = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    return canonical.isEmpty() ? QCoreApplication::applicationDirPath() : canonical;
}

QString gamePictureFolder() { return programFolder() + QLatin1Char('/') + qtText(kPictureFolder); }

Form1::Form1(Clock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock), pictureFolder_(gamePictureFolder()), Text1(this), Command1(this)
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

    // A Wayland compositor tells when it can show another frame. Each frame
    // sent costs Qt's Wayland threads a dozen wake-ups, whether the
    // compositor shows it or not: frames are sent only when it asks.
    pacedByWindowSystem_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));

    // The window watches its own expose and update requests wherever they
    // are sent: its native window exists only once it is shown.
    qApp->installEventFilter(this);
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
}

void Form1::Load()
{
    startUp(*this);
    titleMenu_.coinAspect = 0.5;
    titleMenu_.coinStep = 0.1;
    runTitleMenu(*this, titleMenu_, game_);
}

void Form1::waitMs(int ms)
{
    if (frameMayHaveChanged_ && !unloaded_)
        placeInFrame();
    // What changed is painted inside the wait: the frame that follows still
    // comes `ms` after this call. A frame the screen could not show yet is
    // left to the next wait.
    const double refresh = refreshMs();
    const bool due = pacedByWindowSystem_ || pace_.due(clock_.nowMs(), ms, refresh);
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
    if (pacedByWindowSystem_) {
        askForFrame(changed);
        return;
    }
    // Only the pixels that differ from what the window shows: the title
    // redraws everything every frame, yet only its discs turn. Painted now
    // rather than posted: a posted update would wake the wait that follows
    // once more, a hundred times a second.
    if (!changed.isEmpty()) {
        if (!paintStraight(changed)) {
            settleStore();
            repaint(changed);
        }
        pace_.shown(clock_.nowMs(), refreshMs);
    }
}

void Form1::askForFrame(const QRegion& changed)
{
    // Shown from the surface as it is when the request comes: frames drawn
    // meanwhile are never sent, only what they changed.
    unshown_ += changed;
    // A window the compositor does not show (minimized, say) is asked
    // again when it is shown.
    QWindow* window = windowHandle();
    if (unshown_.isEmpty() || !window || !window->isExposed())
        return;
    if (!frameAsked_) {
        frameAsked_ = true;
        window->requestUpdate();
    }
    if (!frameLate_.isActive())
        frameLate_.start(kFrameLateMs, this);
}

void Form1::showUnshown()
{
    frameLate_.stop();
    if (!unshown_.isEmpty())
        repaint(std::exchange(unshown_, QRegion()));
}

void Form1::timerEvent(QTimerEvent* event)
{
    // Qt 6.4 holds a request back for good when the compositor was slow to
    // answer (it counts the window hidden meanwhile) until something is
    // sent: send it, and the request comes again after.
    if (event->timerId() == frameLate_.timerId())
        showUnshown();
    else
        QWidget::timerEvent(event);
}

bool Form1::paintStraight(const QRegion& region)
{
    // On X11 the boxes go into the window itself, without a widget repaint:
    // that sets up a painter, walks the window's widgets and sends each box
    // through a pixmap on the server, more than the title's two small boxes
    // cost to send. Only where nothing else shows: no child widget, a plain
    // image of one pixel per pixel.
    if (!isVisible() || !isWindow())
        return false;
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && widget->isVisible())
            return false; // its pixels would be painted over
    }
    const QWindow* window = windowHandle();
    const QImage& image = surface_.image();
    const QRect bounds = region.boundingRect();
    if (!window || window->devicePixelRatio() != 1 || !rect().contains(bounds) || !image.rect().contains(bounds))
        return false;
    // The backing store catches up only when Qt shows the window from it
    // (settleStore): copying the boxes there at every frame cost more than
    // sending them.
    if (!x11Put_.put(*this, image, region))
        return false;
    storeOwed_ |= bounds;
    return true;
}

void Form1::settleStore()
{
    // Painted before Qt next shows the window from its store: an expose
    // flushes what is dirty along with what it shows, and so does a repaint.
    if (!storeOwed_.isEmpty())
        update(std::exchange(storeOwed_, QRect()));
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

void Form1::drawStage(int n, const std::array<bool, 11>& asked, const std::array<Question, 11>& questions)
{
    anzan::drawStage(surface_, Picture1, speakerSheets_, n, asked, questions);
    heldSpeaker_ = n;
}

void Form1::drawTitle(const TitleMenu& menu) { drawTitleFrame(surface_, menu); }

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
    Command1.setEnabled(true);
    Text1.open();
    Command1.show();
    describeScreen(screen);

    // Only the OK button answers; Enter in the box does nothing.
    waitForOk();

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
    placeWindow(*this, frame);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt shows an exposed window from its backing store, which must hold
    // what went straight into the window first.
    if (type == QEvent::Expose && watched == windowHandle()) {
        settleStore();
        if (pacedByWindowSystem_)
            askForFrame(QRegion());
    }
    // The window's own handling would repaint all of it; only what changed
    // is owed. A request the game did not make is Qt's own, and goes on.
    if (type == QEvent::UpdateRequest && frameAsked_ && watched == windowHandle()) {
        frameAsked_ = false;
        showUnshown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Click()
{
    okClicked = true;
}

void Form1::Unload()
{
    // Only flags here: the wait that is running ends, and the game unwinds
    // from there.
    unloaded_ = true;
    clock_.interrupt();
}

} // namespace anzan
