// What the game shows: the texts of its screens and its window, as the player reads them.
#pragma once

// Every text the game draws or puts on its window, in UTF-8, byte for byte
// as the player sees it: full-width letters and ideographic blanks are
// part of the text. %1 marks where the code puts a number or a question.
// The level names and the ranks are kept with the levels; the children's
// names, heard rather than seen, in gamefacts.h.

#include <string_view>

namespace anzan {

// The window's title bar: the name, and its reading in kana.
inline constexpr std::string_view kWindowTitle = "暗算童子(ひゃくさんせんにん)";

// The title screen: the kana over the title, a group over each of its four
// characters, and the title itself.
inline constexpr std::string_view kTitleReading =
    "　　　　ひゃく　　　　　　　さ　ん　　　　　　　せ　ん　　　　　　　に　ん";
inline constexpr std::string_view kGameTitle = "暗算童子";
// The title's last entry, under the levels' names.
inline constexpr std::string_view kQuitEntry = "終　了";

// The caption before each question: %1 is its number, 1 to 9.
inline constexpr std::string_view kQuestionTitle = "第　%1　問";
// The same when the question is played again after a failure.
inline constexpr std::string_view kRepeatTitle = "第　%1　問 やりなおし";

// A question's bubble: the sign between the operands, or after the one
// operand of a square.
inline constexpr std::string_view kAddSign = "＋";
inline constexpr std::string_view kSubtractSign = "－";
inline constexpr std::string_view kMultiplySign = "×";
inline constexpr std::string_view kDivideSign = "÷";
inline constexpr std::string_view kSquareSign = "の２乗";

// What every speaker says when it comes back on its own.
inline constexpr std::string_view kAskLine = "私の問いの答えは何でしょうか？";

// The failure notice at the top left of an ask. With failures still to
// spare, the count is printed between these two, as a number is printed:
// a blank either side.
inline constexpr std::string_view kFailuresLeftBefore = "失敗　あと";
inline constexpr std::string_view kFailuresLeftAfter = "回までＯＫ";
// With none to spare.
inline constexpr std::string_view kLastChance = "もう後がない！なんとしても答えるんだ！";

// The button that answers.
inline constexpr std::string_view kOkButton = "ＯＫ";

// The verdicts, in the speaker's bubble.
inline constexpr std::string_view kRightVerdict = "正解です！";
inline constexpr std::string_view kWrongVerdict = "違います！";
// After a wrong answer, the speaker tells its question: %1.
inline constexpr std::string_view kRevealLine = "私の問題は%1です";

// The captions at the end of a game: a clear, one after another, or the
// end of it.
inline constexpr std::string_view kGameClear = "Ｇａｍｅ　Ｃｌｅａｒ";
inline constexpr std::string_view kYouAreGreat = "Ｙｏｕ　ａｒｅ　ｇｒａｔｅ！";
inline constexpr std::string_view kThanksForPlaying = "Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！";
inline constexpr std::string_view kGameOver = "Ｇａｍｅ　Ｏｖｅｒ";
// Before the rank, and in its place when the player earned none.
inline constexpr std::string_view kYourRank = "Your Rank is ...";

} // namespace anzan
