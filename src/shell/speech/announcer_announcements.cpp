// Says the game's texts through Qt's announcements (Qt 6.8 and later), which
// AT-SPI hands to Orca 45 and later, and UI Automation to Narrator and NVDA.
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QWidget>

#include "notificationaccessible.h"

namespace anzan {

namespace {

// Where the announcements come from: a notification of the window's, never
// shown. Orca 48 drops an event that follows one of its kind from the same
// application within a tenth of a second, unless it comes from a
// notification, the focus, a text or a frame (the window is a filler); and
// the game says the asker's name, the ask line and the notice at once.
class Voice : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(Voice::staticMetaObject.className()))
        return new NotificationAccessible(object, QString()); // says nothing itself
    return nullptr;
}

} // namespace

class Announcer::Way {
public:
    explicit Way(QWidget* window) : voice(window) {}

    Voice voice;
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
    // Polite: Orca 48 interrupts whatever it says either way; a reader that
    // tells the two apart lets each text finish.
    QAccessibleAnnouncementEvent event(&way_->voice, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
    emit said(text);
}

} // namespace anzan

#include "announcer_announcements.moc"
