#!/usr/bin/env bash
# Start-up, idle and walking figures of the game in a real window under Xvfb,
# beside a bare loop waking 60 times a second and, when they are installed,
# the games berusky and fillets-ng (skipped with a note when not). Builds a
# release build into build-release/ first (or uses the build folder given).
#   bash tools/bench/startup.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-release}
if [ -z "${1:-}" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target tandrel art_data levels_dat tandrel_startbench tandrel_sdlfloor tandrel_bench >/dev/null
fi
dir=$(cd "$dir" && pwd)
peers=()
for p in /usr/games/berusky /usr/games/fillets; do
  if [ -x "$p" ]; then peers+=("$p"); else echo "note: $p is not installed (apt-get install berusky fillets-ng), skipped"; fi
done
# A black root window: the first picture is told from what the window shows.
exec xvfb-run -a -s "-screen 0 1024x768x24 -br" "$dir/tools/bench/tandrel_startbench" "$dir/tandrel" "${peers[@]}"
