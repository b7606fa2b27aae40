// The program's messages to the player: why it cannot start, what is missing, and its command line's words.
#pragma once

// What the program writes on its standard error, prints for its command
// line and shows in a message box, in UTF-8. On the standard error the code
// puts the program's name and a colon before each message (not before
// kTryHelp, the line after one). %1, %2... mark what the code puts in. The
// command line's options are described beside their names, in the shell's
// program/commandline.cpp.

#include <string_view>

namespace anzan {

// A picture that cannot be used, and why: %1 is its full path, %2 the reason.
inline constexpr std::string_view kCannotLoadPicture = "cannot load picture %1";
inline constexpr std::string_view kCannotLoadPictureBecause = "cannot load picture %1 (%2)";
// The same in the message box, titled with the game's name (kGameTitle):
// %1 is the path, %2 the reason.
inline constexpr std::string_view kPictureBox = "画像ファイルを読み込めません。\n%1";
inline constexpr std::string_view kPictureBoxBecause = "画像ファイルを読み込めません。\n%1\n\n%2";

// The reasons a picture is refused before it is decoded.
// %1 and %2 the picture's width and height, %3 the most either may be.
inline constexpr std::string_view kPictureTooLarge = "%1 x %2 pixels; pictures may be at most %3 x %3";
// %1 and %2 the sheet's width and height; %3 to %4 the widths and %5 to
// %6 the heights a sheet may have.
inline constexpr std::string_view kSheetSizeProblem =
    "%1 x %2 pixels; a speaker sheet must be %3 to %4 pixels wide and %5 to %6 "
    "high, so that the speaker and the bubble of its question show";
// %1 is what stands in the file's place, one of those below.
inline constexpr std::string_view kNotARegularFile = "not a regular file but %1";
inline constexpr std::string_view kIsAFolder = "a folder";
inline constexpr std::string_view kIsAFifo = "a FIFO";
inline constexpr std::string_view kIsADevice = "a device";
inline constexpr std::string_view kIsASocket = "a socket";
inline constexpr std::string_view kIsSomethingElse = "something else";

// The game's font is missing, so Japanese text will show as boxes: %1 is
// where a player gets one on this system, one of the hints after it.
inline constexpr std::string_view kNoGothicFont =
    "warning: no Japanese gothic font found (%1); Japanese text will not show properly";
inline constexpr std::string_view kGothicFontHintUnix = "Debian: fonts-ipafont-gothic";
inline constexpr std::string_view kGothicFontHintWindows =
    "Windows: Settings, Apps, Optional features, Japanese Supplemental Fonts";

// No window can open (Linux and the BSDs). Each reason says why one window
// system cannot start; the reasons are joined with kReasonsJoin.
inline constexpr std::string_view kNoWaylandSession = "WAYLAND_DISPLAY is not set";
inline constexpr std::string_view kNoWaylandPlugin = "Qt's Wayland plugin is not installed (Debian: qt6-wayland)";
// %1 is the compositor's socket; kNoRuntimeFolder follows a socket name
// that has no folder to be in.
inline constexpr std::string_view kNoCompositor = "no Wayland compositor at %1";
inline constexpr std::string_view kNoRuntimeFolder = " (XDG_RUNTIME_DIR is not set)";
inline constexpr std::string_view kNoX11Display = "DISPLAY is not set";
inline constexpr std::string_view kNoX11Plugin = "Qt's X11 plugin is not installed (Debian: libqt6gui6)";
// %1 is the display's name, ":0".
inline constexpr std::string_view kNoXServer = "no X server at display %1";
inline constexpr std::string_view kReasonsJoin = "; ";
// The window system the player named cannot start: %1 is how it was named
// ("-platform xcb", "QT_QPA_PLATFORM=xcb"), %2 the reasons.
inline constexpr std::string_view kCannotOpenWith = "cannot open a window with %1: %2";
// Nothing named, and neither can start: %1 the reasons.
inline constexpr std::string_view kNoDisplay = "no display to open a window on: %1";
inline constexpr std::string_view kNoDisplayAtAll =
    "no display to open a window on: neither WAYLAND_DISPLAY nor DISPLAY is set";

// The command line. Above the options in the usage:
inline constexpr std::string_view kUsageDescription =
    "暗算童子 (Anzan Dōji), an arithmetic memory game: memorise every child's sum, then answer "
    "them one by one.\nQt's standard options are taken too; --help-all lists them.";
// After the options: %1 is the program's name, %2 where faults are reported.
inline constexpr std::string_view kUsageEnd = "\nThe manual: man 6 %1\nReport a fault: %2\n";
// Errors, each followed by kTryHelp: %1 is the option or the argument as typed.
inline constexpr std::string_view kUnknownOption = "Unknown option '%1'.";
inline constexpr std::string_view kUnexpectedArgument = "Unexpected argument '%1'.";
// %1 is the program's name.
inline constexpr std::string_view kTryHelp = "Try '%1 --help'.";

} // namespace anzan
