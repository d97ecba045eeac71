#!/usr/bin/env bash
# The real game in a real X window (under Xvfb): the window is 640 by 480 and
# titled "Tandrel", holding Q ends it with status 0, the close button ends it,
# and without "levels.dat" it opens and closes at once with status 0.
# Usage: window.sh GAME-BINARY XCLOSE-BINARY   (run inside xvfb-run)
set -u
# No sound card is needed for this.
export SDL_AUDIODRIVER=dummy
game=$1
xclose=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A copy of the game with its own data folder beside it.
mkdir -p "$work/game/data"
cp "$game" "$work/game/tandrel"
cp "$(dirname "$game")/data/files.pak" "$(dirname "$game")/data/levels.dat" "$work/game/data/" 2>/dev/null
printf '[OPTIONS]\nLanguage=E' > "$work/game/data/config.ini"

start_game() {
  "$work/game/tandrel" &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name '^Tandrel$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window titled Tandrel"
}

wait_end() { # waits up to 10 s for the game to end; sets st to its status
  st=timeout
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; st=$?; return
    fi
    sleep 0.1
  done
  kill "$pid"
}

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

# 3. Without levels.dat the window opens and closes at once.
rm -f "$work/game/data/levels.dat"
"$work/game/tandrel" &
pid=$!
wait_end; [ "$st" = 0 ] || fail "no levels.dat: status $st"
echo "ok: without levels.dat it ends at once with status 0"
