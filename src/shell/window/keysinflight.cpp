// Keys the window system gave the window that have not reached it yet.
#include "keysinflight.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "clock.h"

namespace anzan {

namespace {

bool isKey(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

} // namespace

// Filters the window itself: such a filter runs after every application-wide
// one, so what it sees has got through them all.
class KeysInFlight::Arrivals : public QObject {
public:
    explicit Arrivals(KeysInFlight& keys) : keys_(keys) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (isKey(event))
            keys_.arrived(event);
        return false;
    }

private:
    KeysInFlight& keys_;
};

KeysInFlight::KeysInFlight(const QWidget& window, const Clock& clock)
    : window_(window), clock_(clock), arrivals_(std::make_unique<Arrivals>(*this))
{
    qApp->installEventFilter(this);
}

KeysInFlight::~KeysInFlight()
{
    qApp->removeEventFilter(this);
    if (handle_)
        handle_->removeEventFilter(arrivals_.get());
}

void KeysInFlight::watchFirst()
{
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    QWindow* handle = window_.windowHandle();
    if (handle && handle != handle_) {
        if (handle_)
            handle_->removeEventFilter(arrivals_.get());
        handle_ = handle;
        handle_->installEventFilter(arrivals_.get());
        connect(handle_, &QObject::destroyed, this, [this] { handle_ = nullptr; });
        onTheirWay_.clear();
    }
}

bool KeysInFlight::awaited(quint64 mark) const
{
    const qint64 now = clock_.nowMs();
    return std::any_of(onTheirWay_.begin(), onTheirWay_.end(), [&](const Key& key) {
        return key.number <= mark && now - key.atMs < kGiveUpMs;
    });
}

bool KeysInFlight::eventFilter(QObject* watched, QEvent* event)
{
    // Qt hands a key from the window system to the window first; a reader
    // holds it back there, and sends a copy on once it has seen it.
    if (handle_ && watched == handle_ && event->spontaneous() && isKey(event)) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const qint64 now = clock_.nowMs();
        // Those given up need no record.
        while (!onTheirWay_.empty() && now - onTheirWay_.front().atMs >= kGiveUpMs)
            onTheirWay_.pop_front();
        onTheirWay_.push_back({++delivered_, event->type(), key->key(), key->nativeScanCode(), now});
    }
    return false;
}

void KeysInFlight::arrived(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto same = std::find_if(onTheirWay_.begin(), onTheirWay_.end(), [&](const Key& k) {
        return k.type == event->type() && k.key == key->key() && k.scanCode == key->nativeScanCode();
    });
    if (same != onTheirWay_.end())
        onTheirWay_.erase(onTheirWay_.begin(), same + 1);
}

} // namespace anzan
