#!/usr/bin/env bash
# The main road through the menus in the real game under Xvfb, driven by
# xdotool keys and clicks: first start without settings, English, title,
# group, grid, a level walked to its exit by a click, next level, the in-game
# menu's exit, back to the title, options (volume 50, arrows off, OK), quit.
# Usage: menus_run.sh GAME-BINARY LEVELC-BINARY   (run inside xvfb-run)
. "$(dirname "$0")/common.sh"
copy_game "$1"
levelc=$2

# Forty copies of a level whose exit lies three cells right of the start.
cat > "$work/walk.lvl" <<'LVL'
title Short walk
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X.@..E.............X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
XXXXXXXXXXXXXXXXXXXX
LVL
levels_of "$work/walk.lvl" "$levelc"

start_game
sleep 0.5
xdotool windowfocus --sync "$win" 2>/dev/null

# Each step waits long enough for the fade (26 frames) to end.
settle() { sleep "${1:-1.5}"; kill -0 "$pid" 2>/dev/null || fail "the game ended early"; }
# Presses are held for a few frames: the game reads held states once a frame.
click() {
  xdotool mousemove --window "$win" "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; settle "${3:-1.5}"
}
key() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; settle "${2:-1.5}"; }

click 320 240          # language choice: English
key Return             # title: play
key Return             # group choice: kids levels
key Return             # level grid: level 1
click 176 80 5         # the exit cell: walk there, spin, dialog
key Return             # "next level"
key Escape             # in-game menu
click 320 333          # leave the level
key Escape             # level grid: back
key Escape             # group choice: back
click 80 400           # title: options
click 245 285 0.5      # sound volume 50
click 140 346 0.5      # hint arrows off
click 210 408          # OK
# Title: quit (the game may end at once, so no check after this click).
xdotool mousemove --window "$win" 566 400; sleep 0.2
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1

wait_end 50
[ "$st" = 0 ] || fail "quit: status $st"

want=$(printf '[OPTIONS]\nLanguage=E\nVolumeSound=50\nShowArrows=N\nFullscreen=N')
got=$(cat "$data/config.ini" 2>/dev/null)
[ "$got" = "$want" ] || fail "config.ini is: $got"
save=$(cat "$data/save.dat" 2>/dev/null)
[ "$save" = "S$(printf 'U%.0s' $(seq 99))" ] || fail "save.dat is: $save"
echo "ok: the main road through the menus under Xvfb; config.ini and save.dat as played"
