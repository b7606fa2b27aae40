// Which keys the player holds down in the game's window.
#include "heldkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace anzan {

HeldKeys::HeldKeys(const QWidget& window) : window_(window)
{
    // Application-wide: the answer box takes the keys while it has the focus.
    qApp->installEventFilter(this);
}

HeldKeys::~HeldKeys()
{
    qApp->removeEventFilter(this);
}

bool HeldKeys::isDown(Qt::Key key) const
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return down_.contains(Qt::Key_Return) || down_.contains(Qt::Key_Enter);
    return down_.contains(key);
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key released in another window would never reach the record.
    if (type == QEvent::WindowDeactivate && watched == &window_)
        down_.clear();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats; only the first press and the release count.
        if (widget && widget->window() == &window_ && !key->isAutoRepeat()) {
            if (type == QEvent::KeyPress)
                down_.insert(key->key());
            else
                down_.remove(key->key());
        }
    }
    return false;
}

} // namespace anzan
