/*
 * Walks the window's accessibility tree on each call and returns the names of status bar
 * notifications not met before.
 */
#include "listener.h"

#include <QWidget>

namespace anzan::testing {

Listener::Listener(QWidget& window) : window_(window)
{
    hearNew(); // said before the listener came: not heard
}

QStringList Listener::hearNew()
{
    QStringList heard;
    collect(QAccessible::queryAccessibleInterface(&window_), false, heard);
    return heard;
}

void Listener::collect(QAccessibleInterface* node, bool inStatusBar, QStringList& heard)
{
    if (!node)
        return;
    if (inStatusBar && node->role() == QAccessible::Notification) {
        // Known by id, not by text, so the same words in a new notification are heard again.
        const QAccessible::Id id = QAccessible::uniqueId(node);
        if (!heard_.contains(id)) {
            heard_.insert(id);
            heard.append(node->text(QAccessible::Name));
        }
    }
    // Holds for the whole subtree, so a notification may sit at any depth below the status bar.
    const bool statusBar = inStatusBar || node->role() == QAccessible::StatusBar;
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), statusBar, heard);
}

} // namespace anzan::testing
