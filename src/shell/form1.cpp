#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>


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

Form1::Form1(Clock& clock, QWidget* parent)
    : QWidget(parent), Text1(this), Command1(this), clock_(clock),
      pictureFolder_(programFolder() + QLatin1Char('/') + qtText(kPictureFolder))
{
    // paintEvent covers every pixel it is given: the surface, grey around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qtColour(kBackColour));
    setPalette(palette);

    // The screens that ask for an answer show them.
    Text1.hide();
    Command1.hide();
    setTabOrder(&Text1, &Command1);
    connect(&Command1, &QPushButton::clicked, this, &Form1::Click);

    // Keys are recorded whichever child has the focus.
    qApp->installEventFilter(this);
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
}

void Form1::Load()
{
    startUp(*this);
    titleMenu.coinAspect = 0.5;
    titleMenu.coinStep = 0.1;
    runTitleMenu(*this, titleMenu, game);
}

void Form1::waitMs(int ms)
{
    if (!unloaded_) {
        // Only the pixels that differ from what the window shows: the title
        // redraws everything every frame, yet only its discs turn.
        const QRect changed = surface.takeChanged();
        if (!changed.isEmpty())
            update(changed);
        if (!clock_.waitFor(ms))
            unloaded_ = true; // closed, or the application is shutting down
    }
    if (unloaded_)
        throw GameEnded{};
}

std::function<void(int ms)> Form1::waiter()
{
    return [this](int ms) { waitMs(ms); };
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

bool Form1::isKeyDown(Qt::Key key) const
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return keysDown_.contains(Qt::Key_Return) || keysDown_.contains(Qt::Key_Enter);
    return keysDown_.contains(key);
}

QString Form1::picturePath(const QString& fileName) const
{
    return pictureFolder_ + QLatin1Char('/') + fileName;
}

void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = surface.image();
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
    // A key released in another window would never reach the record.
    if (event->type() == QEvent::WindowDeactivate)
        keysDown_.clear();
    return QWidget::event(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this && !key->isAutoRepeat()) {
            if (type == QEvent::KeyPress)
                keysDown_.insert(key->key());
            else
                keysDown_.remove(key->key());
        }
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
