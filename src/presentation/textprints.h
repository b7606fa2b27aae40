// Text items as they came out over the pixels they were drawn on, to copy rather than draw again.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

namespace anzan {

// The same text in the same font, colour and place over the same pixels
// always comes out the same. The title draws seven lines a hundred times a
// second, over the same background whenever it comes back.
class TextPrints {
public:
    // Around what a text item may ink: the pixels `draw` reads, which must
    // hold what they will show before it is called.
    static QRect watched(const QRect& reach, const QRect& bounds);

    // Draws `text` with its baseline origin at `baseline` onto `image`, or
    // copies it, putting no pixel outside `reach`. Returns the pixels it may
    // have changed: only where the ink differs from what it was drawn on,
    // when that is known.
    QRect draw(QImage& image, const QFont& font, QColor colour, const QPointF& baseline,
               const QString& text, const QRect& reach);

    // The background changed: no print matches what is under it any more.
    void clear();

private:
    struct Key {
        QString text;
        QString family;
        double size = 0;
        quint64 colour = 0;
        double x = 0;
        double y = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.family, key.size, key.colour, key.x, key.y);
    }
    struct Print {
        int sightings = 0;
        bool refused = false; // its ink reached past where it was looked for
        QRect ink;            // where `after` differs from `before`
        QRect reach;          // where it may put ink
        QImage before;        // the pixels of reach before drawing ...
        QImage after;         // ... and after
    };

    QHash<Key, Print> prints_;
    qsizetype bytes_ = 0;
};

} // namespace anzan
