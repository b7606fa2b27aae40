#!/usr/bin/env bash
# The portable zip as a player meets it: unpacked into a fresh Wine prefix,
# below a folder with a Japanese name, it holds what the game needs and
# nothing of the build's; the game starts on Wine's own windows platform in
# an X server of the test's own, shows its title at its size, and plays:
# Enter starts a game, a stage and then the ask screen show, a wrong answer
# typed and ＯＫ pressed from the keyboard (Tab, then Space) gives the
# wrong-answer screens, and the close box ends the game with status 0. The
# window shows the icon the program file carries, the one the build drew.
# Usage: zip_game_test.sh <zip> <game-window-pixels> <shell-send-close> <icon-32.png>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/under_wine.sh"
zip=$(realpath "$1") pixels=$(realpath "$2") send_close=$(realpath "$3") icon=$(realpath "$4")

need_tools Xvfb xdotool xprop unzip zipinfo
wine_work zip wine64 wine

echo "== What the zip holds"
top=$(basename "$zip" .zip)
listing=$(zipinfo -1 "$zip")
for entry in anzan-doji.exe Pic/背景.jpg Pic/人1.jpg Pic/人10.jpg Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll platforms/qwindows.dll imageformats/qjpeg.dll styles/qmodernwindowsstyle.dll \
    LICENSE.txt licenses/Qt/README.txt licenses/Qt/LGPL-3.txt; do
    grep -qxF "$top/$entry" <<<"$listing" || fail "the zip has no $top/$entry"
done
# What only the tests use stays out.
for entry in Qt6Test.dll platforms/qoffscreen.dll; do
    ! grep -qxF "$top/$entry" <<<"$listing" || fail "the zip holds $entry, which the game does not use"
done
# Windows' own extractor reads a name as UTF-8 only where the entry says so
# (bit 11 of its flags), and in the machine's code page otherwise.
python3 - "$zip" <<'END' || fail "names without the UTF-8 flag"
import sys, zipfile
bad = [i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()
       if not i.filename.isascii() and not i.flag_bits & 0x800]
for name in bad:
    print("no UTF-8 flag:", name, file=sys.stderr)
sys.exit(1 if bad else 0)
END
echo "the Japanese names carry the UTF-8 flag"

new_wine_prefix
games=$WINEPREFIX/drive_c/ゲーム
mkdir -p "$games"
unzip -q "$zip" -d "$games"
[ -f "$games/$top/Pic/人1.jpg" ] || fail "unpacked, Pic holds no 人1.jpg"

echo "== The game from the zip"
start_under_wine "C:\\ゲーム\\$top\\anzan-doji.exe"
geometry=$(xdotool getwindowgeometry --shell "$window")
width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
echo "the window: $title, $width x $height"
[ "$height" -eq 480 ] || fail "the drawing area is $height pixels high"
[ "$width" -le 640 ] && [ "$width" -ge 600 ] || fail "the drawing area is $width pixels wide"
# Wine hands the window manager the icon of the window's class, which Qt
# takes from the program file: the same pixels as the PNG of that size.
xprop -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON >"$WORK/icon.txt"
python3 - "$WORK/icon.txt" "$icon" <<'END' || fail "the window does not show the game's icon"
import re, struct, sys, zlib

def png_pixels(path):
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert depth == 8 and colour == 6, "not 8-bit RGBA"
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b, c = prev[x], prev[x - 4] if x >= 4 else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2,
                    a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][kind]
            line[x] = (line[x] + pred) & 0xff
        rows.append(line)
        prev = line
    return width, height, [tuple(r[x:x + 4]) for r in rows for x in range(0, stride, 4)]

values = [int(v) for v in re.findall(r"\d+", open(sys.argv[1]).read().split("=", 1)[1])]
icons = {}
while len(values) >= 2:
    w, h = values[:2]
    icons[w] = values[2:2 + w * h]
    values = values[2 + w * h:]
width, height, expected = png_pixels(sys.argv[2])
shown = icons.get(width)
if shown is None:
    sys.exit(f"no {width} x {height} icon among {sorted(icons)}")
worst = 0
for argb, (r, g, b, a) in zip(shown, expected):
    got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
    if a == 0 and got[3] == 0:
        continue
    worst = max(worst, *(abs(x - y) for x, y in zip(got, (r, g, b, a))))
print(f"the window's {width} x {height} icon differs from the PNG by {worst} at most")
sys.exit(worst > 2)
END
# Keys go to the window under the pointer: there is no window manager.
xdotool mousemove --window "$window" 600 60

read_pixels() { "$pixels" "$window" "$@"; }
find_answer_box
# The first speaker's bubble, at (200, 150): its white rim over its black
# one, and no answer box yet.
stage() { shows white 210 154 dark 210 155 not-white $((box_left + 50)) "$row_y"; }

wait_for 20 "the title's cursor on the first level" title_cursor
tap Return
wait_for 10 "the first question's stage" stage
wait_for 15 "the ask screen with the answer box" ask_screen
xdotool type --delay 60 -- "-1"
tap Tab
tap space
wait_for 5 "the wrong-answer screen" wrong_verdict
wait_for 5 "the missed question revealed" reveal
"$send_close" "$window"
ends_with_status_0 "its close box" 10
