# Shared by the real-window tests (sourced, inside xvfb-run): a copy of the
# game with its own data folder, starting it, finding its window, waiting
# for its end. Sets game_dir ($work/game), data ($game_dir/data), pid, win, st.
set -u
export SDL_AUDIODRIVER=dummy # no sound card is needed
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# copy_game BINARY: the game and the build's "files.pak" into $work/game.
copy_game() {
  game_dir="$work/game"
  data="$game_dir/data"
  mkdir -p "$data"
  cp "$1" "$game_dir/tandrel"
  cp "$(dirname "$1")/data/files.pak" "$data/" || fail "no files.pak beside the game"
}

# levels_of SOURCE LEVELC: "levels.dat" with the level in all 40 slots.
levels_of() {
  local sources=()
  for _ in $(seq 1 40); do sources+=("$1"); done
  "$2" compile "$data/levels.dat" "${sources[@]}" >/dev/null || fail "level compiler"
}

# start_game: starts the copy and waits up to 10 s for its window.
start_game() {
  "$game_dir/tandrel" &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name '^Tandrel$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window titled Tandrel"
}

# wait_end [TENTHS]: waits (default 10 s) for the game to end; st = its status.
wait_end() {
  st=timeout
  for _ in $(seq 1 "${1:-100}"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; st=$?; pid=""; return
    fi
    sleep 0.1
  done
}
