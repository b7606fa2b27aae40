// Hears the announcements as the window's announcer hands them to Qt. Qt
// passes them on only to a screen reader it serves, and offscreen there is
// none: the Orca test hears them through Qt for real.
#include "listener.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "announcer.h"

namespace anzan::testing {

class Listener::Ear {
public:
    ~Ear()
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }

    QStringList said;
    QList<QMetaObject::Connection> connections;
};

Listener::Listener(QWidget& window) : ear_(std::make_unique<Ear>())
{
    const auto announcers = window.findChildren<Announcer*>();
    EXPECT_EQ(announcers.size(), 1) << "the window has one announcer";
    for (Announcer* announcer : announcers)
        ear_->connections.append(QObject::connect(announcer, &Announcer::said, announcer,
                                                  [ear = ear_.get()](const QString& text) { ear->said.append(text); }));
}

Listener::~Listener() = default;

QStringList Listener::hearNew()
{
    QStringList heard;
    heard.swap(ear_->said);
    return heard;
}

} // namespace anzan::testing
