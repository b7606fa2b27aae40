// What a screen reader finds of a notification the game speaks through.
#include "notificationaccessible.h"

namespace anzan {

NotificationAccessible::NotificationAccessible(QObject* notification, const QString& name)
    : QAccessibleObject(notification), name_(name)
{
}

QAccessibleInterface* NotificationAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QAccessible::State NotificationAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

QString NotificationAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? name_ : QString();
}

} // namespace anzan
