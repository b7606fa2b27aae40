// How large text comes out in a font, measured once for the title's every frame.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

namespace anzan {

struct FontMeasure {
    int ascent = 0;
    int height = 0;
    int lineSpacing = 0;
};

struct TextMeasure {
    double advance = 0;
    QRectF ink; // relative to the baseline origin
};

// Measures at the resolution of `device`: the surface's 96 DPI, so that a
// measure is what the drawing will be.
class TextMeasures {
public:
    explicit TextMeasures(const QImage& device);

    const FontMeasure& font(const QFont& font);
    const TextMeasure& text(const QFont& font, const QString& text);

private:
    struct Key {
        QString text;
        QString family;
        double size = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.text, key.family, key.size); }

    QImage device_;
    QHash<Key, FontMeasure> fonts_;
    QHash<Key, TextMeasure> texts_;
};

} // namespace anzan
