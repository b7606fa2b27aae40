// Hears the notifications as a screen reader finds them: in the window's
// accessibility tree, inside a status bar, each heard once, in the order
// they stand in the tree.
#include "listener.h"

#include <QAccessible>
#include <QSet>
#include <QWidget>

namespace anzan::testing {

class Listener::Ear {
public:
    explicit Ear(QWidget& window) : window_(window) {}

    QStringList hearNew()
    {
        QStringList heard;
        collect(QAccessible::queryAccessibleInterface(&window_), false, heard);
        return heard;
    }

private:
    void collect(QAccessibleInterface* node, bool inStatusBar, QStringList& heard)
    {
        if (!node)
            return;
        if (inStatusBar && node->role() == QAccessible::Notification) {
            const QAccessible::Id id = QAccessible::uniqueId(node);
            if (!heard_.contains(id)) {
                heard_.insert(id);
                heard.append(node->text(QAccessible::Name));
            }
        }
        const bool statusBar = inStatusBar || node->role() == QAccessible::StatusBar;
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i), statusBar, heard);
    }

    QWidget& window_;
    QSet<QAccessible::Id> heard_;
};

Listener::Listener(QWidget& window) : ear_(std::make_unique<Ear>(window))
{
    hearNew(); // said before the listener came: not heard
}

Listener::~Listener() = default;

QStringList Listener::hearNew()
{
    return ear_->hearNew();
}

} // namespace anzan::testing
