// What a player who listens hears through a screen reader, beyond the texts the screens show.
#pragma once

// A screen reader hears each screen's own texts (screentexts.h) and the
// children's names (gamefacts.h); these are the words and the joins it
// hears besides, in UTF-8.

#include <string_view>

namespace anzan {

// The answer box's name. The OK button goes by the label it shows.
inline constexpr std::string_view kAnswerBoxName = "答え";

// A question said aloud names its operation in kana, between the operands
// or after the one operand of a square: speech synthesisers drop or misread
// the bubble's full-width signs.
inline constexpr std::string_view kAddReading = "たす";
inline constexpr std::string_view kSubtractReading = "ひく";
inline constexpr std::string_view kMultiplyReading = "かける";
inline constexpr std::string_view kDivideReading = "わる";
inline constexpr std::string_view kSquareReading = "の2じょう";

// A pause between the items of a list: a child's name and its question as
// the stage is said, and the questions in the stage's description.
inline constexpr std::string_view kListPause = "、";

// Between the parts of one screen's description: the title and the entry
// under the cursor, the ask line and the failure notice.
inline constexpr std::string_view kDescriptionJoin = "　";

} // namespace anzan
