// The ten children of the temple school, in slot order; their names are
// kSpeakerNames. Each differs from the others in hair, colour of dress, face and
// what they carry, so a player tells them apart at a glance even when only
// head and shoulders show.

#include "characters.h"

namespace anzan::picgen {

namespace {
const QColor kFair(255, 224, 196);
const QColor kPeach(250, 212, 180);
const QColor kWarm(236, 192, 150);
const QColor kTan(222, 172, 128);
} // namespace

const std::array<Character, kSpeakerCount> &cast()
{
    static const std::array<Character, kSpeakerCount> children{{
        // 1. Eager boy with a topknot, hand up for every question.
        {Hair::Topknot, QColor(52, 44, 60), kPeach, Eyes::Round, Mouth::Open,
         QColor(52, 88, 168), QColor(236, 240, 250), Pattern::Crosses, QColor(40, 50, 90),
         QColor(120, 90, 60), Lower::Hakama, QColor(110, 104, 96), Pose::RaiseHand, Prop::None,
         StripedHakama, QColor(220, 50, 50), 0},
        // 2. Bobbed hair, red kimono with blossoms, a thread ball.
        {Hair::Bob, QColor(48, 38, 46), kFair, Eyes::Sparkly, Mouth::Smile,
         QColor(214, 52, 64), QColor(255, 206, 216), Pattern::Blossoms, QColor(250, 220, 100),
         QColor(250, 200, 70), Lower::LongKimono, QColor(0, 0, 0), Pose::Hold, Prop::Ball,
         NoExtra, QColor(240, 180, 40), 6},
        // 3. Ponytail with a big ribbon, arrow-feather kimono, maroon hakama, a book.
        {Hair::Ponytail, QColor(104, 64, 44), kPeach, Eyes::Wink, Mouth::Open,
         QColor(170, 120, 200), QColor(110, 60, 150), Pattern::ArrowFeathers, QColor(90, 40, 110),
         QColor(240, 220, 160), Lower::Hakama, QColor(130, 36, 56), Pose::Hold, Prop::Book,
         HakamaBow, QColor(226, 40, 70), 3},
        // 4. Twin buns with hairpins, pink dotted kimono, an open fan.
        {Hair::TwinBuns, QColor(70, 44, 38), kFair, Eyes::Happy, Mouth::Open,
         QColor(244, 150, 180), QColor(255, 240, 246), Pattern::Dots, QColor(200, 70, 110),
         QColor(80, 160, 120), Lower::LongKimono, QColor(0, 0, 0), Pose::Hold, Prop::Fan,
         NoExtra, QColor(226, 60, 80), 10},
        // 5. Shaved head with a forelock, mustard striped short kimono, his lunch
        //    bundled in a cloth over his shoulders, grinning.
        {Hair::FrontTuft, QColor(46, 40, 44), kTan, Eyes::Happy, Mouth::Grin,
         QColor(222, 178, 60), QColor(150, 96, 40), Pattern::Stripes, QColor(120, 70, 40),
         QColor(110, 70, 40), Lower::ShortKimono, QColor(120, 80, 50), Pose::ArmsDown, Prop::None,
         Plaster | Bundle, QColor(60, 110, 190), 12},
        // 6. Long straight hair with flowers, teal wave kimono, plum hakama, a scroll.
        {Hair::Long, QColor(40, 36, 52), kFair, Eyes::Gentle, Mouth::Smile,
         QColor(56, 156, 150), QColor(200, 240, 236), Pattern::Waves, QColor(240, 240, 230),
         QColor(230, 200, 120), Lower::Hakama, QColor(100, 44, 96), Pose::Hold, Prop::Scroll,
         HakamaBow, QColor(240, 140, 170), 4},
        // 7. Spiky hair, headband, orange checks, all energy.
        {Hair::Spiky, QColor(70, 40, 30), kWarm, Eyes::Round, Mouth::Grin,
         QColor(238, 120, 40), QColor(200, 76, 24), Pattern::Checks, QColor(60, 50, 40),
         QColor(60, 60, 70), Lower::ShortKimono, QColor(60, 80, 120), Pose::RaiseHand, Prop::None,
         Headband | Plaster | Leggings, QColor(220, 40, 40), 2},
        // 8. Neat side parting and round glasses, olive kimono, an abacus.
        {Hair::SidePart, QColor(58, 46, 42), kPeach, Eyes::Round, Mouth::Cat,
         QColor(120, 140, 80), QColor(90, 110, 60), Pattern::Plain, QColor(60, 70, 40),
         QColor(70, 60, 50), Lower::Hakama, QColor(104, 70, 44), Pose::Hold, Prop::Abacus,
         Glasses | StripedHakama, QColor(160, 60, 40), 0},
        // 9. Chestnut braids with ribbons, sky blue kimono, navy hakama.
        {Hair::Braids, QColor(130, 80, 50), kFair, Eyes::Sparkly, Mouth::Open,
         QColor(120, 180, 234), QColor(250, 252, 255), Pattern::Blossoms, QColor(40, 70, 140),
         QColor(240, 240, 245), Lower::Hakama, QColor(44, 48, 108), Pose::ArmsDown, Prop::None,
         HakamaBow, QColor(230, 70, 90), 7},
        // 10. The youngest, two tufts over the ears, green dotted kimono, a brush.
        {Hair::SideTufts, QColor(60, 44, 36), kWarm, Eyes::Round, Mouth::Oh,
         QColor(100, 176, 76), QColor(236, 250, 220), Pattern::Dots, QColor(50, 100, 40),
         QColor(230, 190, 70), Lower::ShortKimono, QColor(0, 0, 0), Pose::Hold, Prop::Brush,
         Freckles, QColor(230, 70, 50), 14},
    }};
    return children;
}

} // namespace anzan::picgen
