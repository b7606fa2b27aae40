// Says the game's texts as notifications that appear in the accessibility
// tree, for a Qt without announcements (before 6.8). Orca reads a
// notification out as it appears, whatever has the keyboard focus, while it
// says nothing when a description or a name changes (Qt 6.4 sends the
// object instead of the new text).
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>
#include <deque>

#include "notificationaccessible.h"

namespace anzan {

namespace {

// A screen reader reads a notification some time after it appears, and one
// that is gone by then is skipped: keep far more than a screen ever says.
constexpr std::size_t kKept = 32;

// One thing said. A new object each time: a screen reader reads the name
// when it gets round to the event, so a reused object would say the later
// text twice and lose the earlier one.
class Announcement : public QObject {
    Q_OBJECT

public:
    Announcement(const QString& text, QObject* parent) : QObject(parent), text(text) {}
    const QString text;
};

// Inside a status bar, Orca 43 says a notification's text alone, without
// the word "notification" before every line (Orca 48 says the word all the
// same). Never shown.
class NotificationBar : public QWidget {
    Q_OBJECT

public:
    explicit NotificationBar(QWidget* window) : QWidget(window) { hide(); }

    ~NotificationBar() override
    {
        // QWidget deletes the notifications after this; the status bar lists none.
        recent_.clear();
    }

    void add(const QString& text)
    {
        auto* announcement = new Announcement(text, this);
        recent_.push_back(announcement);
        // Appearing is what the screen reader reads; without one listening,
        // Qt drops the event at once.
        QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
        if (recent_.size() > kKept) {
            // Out of the tree before it goes, so no one asking for the status
            // bar's children meets it half destroyed.
            QObject* oldest = recent_.front();
            recent_.pop_front();
            delete oldest;
        }
    }

    // The notifications still alive, oldest first.
    const std::deque<QObject*>& recent() const { return recent_; }

private:
    std::deque<QObject*> recent_;
};

class NotificationBarAccessible : public QAccessibleWidget {
public:
    explicit NotificationBarAccessible(NotificationBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    int childCount() const override { return static_cast<int>(bar()->recent().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto& recent = bar()->recent();
        if (index < 0 || index >= static_cast<int>(recent.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(recent[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto& recent = bar()->recent();
        const auto found = std::find(recent.begin(), recent.end(), child ? child->object() : nullptr);
        return found == recent.end() ? -1 : static_cast<int>(found - recent.begin());
    }

private:
    NotificationBar* bar() const { return static_cast<NotificationBar*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(NotificationBar::staticMetaObject.className()))
        return new NotificationBarAccessible(static_cast<NotificationBar*>(object));
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        return new NotificationAccessible(object, static_cast<Announcement*>(object)->text);
    return nullptr;
}

} // namespace

class Announcer::Way {
public:
    explicit Way(QWidget* window) : bar(new NotificationBar(window)) {}
    ~Way() { delete bar; }
    Way(const Way&) = delete;
    Way& operator=(const Way&) = delete;

    NotificationBar* const bar;
};

Announcer::Announcer(QWidget* window) : QObject(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    way_ = std::make_unique<Way>(window);
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString& text)
{
    way_->bar->add(text);
    emit said(text);
}

} // namespace anzan

#include "announcer_notifications.moc"
