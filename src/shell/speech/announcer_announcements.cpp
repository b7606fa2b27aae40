// Says the game's texts through Qt's announcements (Qt 6.8 and later), which
// AT-SPI hands to Orca 45 and later, and UI Automation to Narrator and NVDA.
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QAccessibleObject>
#include <QWidget>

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

class VoiceAccessible : public QAccessibleObject {
public:
    explicit VoiceAccessible(Voice* voice) : QAccessibleObject(voice) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(Voice::staticMetaObject.className()))
        return new VoiceAccessible(static_cast<Voice*>(object));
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
