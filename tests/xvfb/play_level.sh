#!/usr/bin/env bash
# The real game in a real X window (under Xvfb), driven by key presses alone:
# Return on the title, the kids levels and level 1, then the right arrow held
# through the pond-and-door level (a push into water, a door) to its exit;
# Q ends the run, and "save.dat" must mark level 1 solved.
# Usage: play_level.sh GAME-BINARY LEVELC-BINARY LEVEL-SOURCE   (inside xvfb-run)
. "$(dirname "$0")/common.sh"
copy_game "$1"
levels_of "$3" "$2"
printf '[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=1\nFullscreen=0' > "$data/config.ini"

start_game
xdotool windowfocus --sync "$win" 2>/dev/null
sleep 1

press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
# Each menu takes 26 frames of fading after the previous press; the waits
# leave room for slow (sanitizer) builds on a busy machine.
press Return; sleep 2.5   # title: play
press Return; sleep 2.5   # group choice: kids levels
press Return; sleep 2.5   # level grid: level 1, then play fades in
# About 215 frames (3.6 s at 60 per second) from the first step to the
# dialog; holding on over the dialog only moves its highlight.
xdotool keydown Right; sleep 12; xdotool keyup Right
sleep 0.5
xdotool keydown q; sleep 0.3; xdotool keyup q

wait_end
[ "$st" = 0 ] || fail "the game ended with status $st"
[ -f "$data/save.dat" ] || fail "no save.dat written"
first=$(head -c 1 "$data/save.dat")
[ "$first" = "S" ] || fail "level 1 is not marked solved in save.dat"
solved=$(tr -cd 'S' < "$data/save.dat" | wc -c)
[ "$solved" = 1 ] || fail "$solved levels marked solved, expected 1"
echo "ok: title to exit by keys in a real window; save.dat marks level 1 solved"
