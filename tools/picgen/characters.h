#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>

#include "gamefacts.h"

namespace anzan::picgen {

enum class Hair { Topknot, Bob, Ponytail, TwinBuns, FrontTuft, Long, Spiky, SidePart, Braids, SideTufts };
enum class Eyes { Round, Happy, Wink, Sparkly, Gentle };
enum class Mouth { Open, Smile, Grin, Cat, Oh };
enum class Pattern { Plain, Dots, Stripes, Checks, ArrowFeathers, Waves, Blossoms, Crosses };
enum class Lower { Hakama, LongKimono, ShortKimono };
enum class Pose { Hold, RaiseHand, ArmsDown };
enum class Prop { None, Abacus, Book, Brush, Fan, Ball, Scroll };

// Small extras, combined as bit flags.
enum Extra : unsigned {
    NoExtra = 0,
    Glasses = 1u << 2,
    Headband = 1u << 3,
    Plaster = 1u << 4,
    Freckles = 1u << 5,
    Leggings = 1u << 6,
    StripedHakama = 1u << 7,
    HakamaBow = 1u << 8,
    Bundle = 1u << 9,        // a cloth bundle slung over the shoulders
};

struct Character {
    Hair hair;
    QColor hairColor;
    QColor skin;
    Eyes eyes;
    Mouth mouth;
    QColor kimono;
    QColor patternColor;
    Pattern pattern;
    QColor collar;
    QColor sash;
    Lower lower;
    QColor lowerColor;
    Pose pose;
    Prop prop;
    unsigned extras;
    QColor accent;    // ribbons, hairpins, headband knot, zori straps
    int shorter;      // rows the head sits lower than the tallest child
};

// The children of the temple school, in slot order.
const std::array<Character, kSpeakerCount> &cast();

// Draws one child in the 180 x 440 portrait's coordinates.
void paintCharacter(QPainter &painter, const Character &who);

// Draws one child on a transparent 180 x 440 image.
QImage drawCharacter(const Character &who);

} // namespace anzan::picgen
