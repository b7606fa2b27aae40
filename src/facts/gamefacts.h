// Facts the game, the picture tool, the tests and the benchmarks share, each written once.
#pragma once

// Facts that more than one part of the tree relies on: the game, the picture
// tool that draws what the game reads, the tests and the benchmarks. Each is
// written here once; everywhere else names it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace anzan {

// A game has nine questions, and question n puts n + 1 speakers on the
// stage, so the last one shows every speaker.
inline constexpr int kQuestionCount = 9;
inline constexpr int kSpeakerCount = kQuestionCount + 1;

// The tables kept by speaker slot (the questions, who was asked, the sheets)
// run from 0 to kSpeakerCount, one entry past the last speaker, as the game's
// first version dimensioned them. No speaker uses that entry.
inline constexpr std::size_t kSlotTableSize = kSpeakerCount + 1;
template <typename T>
using SlotTable = std::array<T, kSlotTableSize>;

// The drawing area. Its height is fixed; its width is this less the side
// borders of the window's frame.
inline constexpr int kDesignWidth = 640;
inline constexpr int kSurfaceHeight = 480;

struct Rgb {
    std::uint8_t red, green, blue;
};

// Shows wherever no picture covers the window: light grey.
inline constexpr Rgb kBackColour{192, 192, 192};

// The font of every text on the surface and in the answer box.
inline constexpr std::string_view kGameFontName = "ＭＳ ゴシック";

// The pictures, in the folder of this name beside the program.
inline constexpr std::string_view kPictureFolder = "Pic";
inline constexpr std::string_view kRoomPicture = "背景.jpg";  // title and question screens
inline constexpr std::string_view kRightPicture = "正解.jpg"; // after a right answer, and a clear
inline constexpr std::string_view kWrongPicture = "失敗.jpg"; // after a wrong answer, and game over
// The sheet of speaker slot p is kSpeakerPictures[p].
inline constexpr std::array<std::string_view, kSpeakerCount> kSpeakerPictures = {
    "人1.jpg", "人2.jpg", "人3.jpg", "人4.jpg", "人5.jpg",
    "人6.jpg", "人7.jpg", "人8.jpg", "人9.jpg", "人10.jpg"};

// The children of the temple school, by speaker slot, in hiragana. The
// game says these names to players who listen instead of look, so no two may
// sound alike; picgen's contact sheet shows each child over its name.
inline constexpr std::array<std::string_view, kSpeakerCount> kSpeakerNames = {
    "たろう", "はな", "きく", "もも", "かんた", "さよ", "げんた", "せいじ", "ゆき", "こうた"};
static_assert(!kSpeakerPictures.back().empty() && !kSpeakerNames.back().empty(),
              "every speaker has a picture and a name");

// A speaker sheet: the figure on black in rows 0..h-1, one spare row, then
// the mask in rows h+1..2h, white where the ground shows. The game takes h
// from each sheet's height; the pictures it ships are drawn with h = 440.
inline constexpr int kSheetWidth = 180;
inline constexpr int kFigureHeight = 440;

} // namespace anzan
