// What a screen reader finds of a notification the game speaks through.
#pragma once

#include <QAccessible>
#include <QAccessibleObject>
#include <QString>

namespace anzan {

// A notification in the accessibility tree, under its object's parent: a
// read-only leaf whose name is what it says. Screen readers read it out as
// it appears, or take it as the source of an announcement.
class NotificationAccessible final : public QAccessibleObject {
public:
    // `name` is fixed: a notification says one text and goes.
    NotificationAccessible(QObject* notification, const QString& name);

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

private:
    const QString name_;
};

} // namespace anzan
