#pragma once

#include <QAccessible>
#include <QSet>
#include <QStringList>

class QWidget;

namespace anzan::testing {

// Hears what the window says to a screen reader, the way one finds it: in the
// window's accessibility tree, as notifications inside a status bar. Each
// notification is heard once, in the order they stand in the tree.
class Listener {
public:
    explicit Listener(QWidget& window);

    // What was said since the last call.
    QStringList hearNew();

private:
    void collect(QAccessibleInterface* node, bool inStatusBar, QStringList& heard);

    QWidget& window_;
    QSet<QAccessible::Id> heard_;
};

} // namespace anzan::testing
