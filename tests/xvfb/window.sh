#!/usr/bin/env bash
# The real game in a real X window (under Xvfb): the window is 640 by 480 and
# titled "Tandrel", holding Q ends it with status 0, the close button ends it,
# and without "levels.dat" it opens and closes at once with status 1.
# Usage: window.sh GAME-BINARY XCLOSE-BINARY   (run inside xvfb-run)
. "$(dirname "$0")/common.sh"
xclose=$2
copy_game "$1"
cp "$(dirname "$1")/data/levels.dat" "$data/"
printf '[OPTIONS]\nLanguage=E' > "$data/config.ini"

# 1. Window size and title; holding Q ends the run with status 0.
start_game
geo=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geo" = "640x480" ] || fail "window is $geo, not 640x480"
sleep 0.5
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool keydown q; sleep 0.3; xdotool keyup q
wait_end; [ "$st" = 0 ] || fail "Q: status $st"
echo "ok: 640x480 window titled Tandrel; Q ends it with status 0"

# 2. The close button.
start_game
sleep 0.5
"$xclose" "$win"
wait_end; [ "$st" = 0 ] || fail "close: status $st"
echo "ok: close button ends it with status 0"

# 3. Without levels.dat the window opens and closes at once, the run is
#    told why and ends with status 1.
rm -f "$data/levels.dat"
"$game_dir/tandrel" 2>"$work/stderr" &
pid=$!
wait_end; [ "$st" = 1 ] || fail "no levels.dat: status $st"
grep -qx "tandrel: cannot read $data/levels.dat: No such file or directory" "$work/stderr" ||
  fail "no levels.dat: told $(cat "$work/stderr")"
echo "ok: without levels.dat it ends at once with status 1 and says why"
