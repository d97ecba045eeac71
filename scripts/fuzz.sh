#!/usr/bin/env bash
# Builds the libFuzzer targets (one per loader) with clang into build-fuzz/
# and runs each of them; fails on any crash, leak, timeout or out-of-memory.
#   bash scripts/fuzz.sh                      every target for 20 s (CI)
#   bash scripts/fuzz.sh --campaign [S] [J]   every target for S seconds (600),
#                                             J at once (6), then --coverage
#   bash scripts/fuzz.sh --coverage           what the corpora reach of each
#                                             loader's own sources
# The corpora grow in build-fuzz/corpus/ from run to run; they start from the
# built data. A finding is written to build-fuzz/findings/; once fixed, it
# belongs in fuzz/regress/<target>/, which every run replays first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh

seconds=20
jobs=4
campaign=0
coverage_only=0
if [ "${1:-}" = "--campaign" ]; then
  campaign=1
  seconds=${2:-600}
  jobs=${3:-6}
elif [ "${1:-}" = "--coverage" ]; then
  coverage_only=1
fi
targets=(levels archive png wav ini save text)

dir=build-fuzz
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTANDREL_FUZZ=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz_targets art_data levels_dat tandrel_pak tandrel_fuzz_seeds

# Seeds from the built data (the larger pictures, and the whole archive, are
# too slow to be worth mutating), and pictures and samples in the formats it
# lacks.
seeds=$dir/seeds
rm -rf "$seeds"
for t in "${targets[@]}"; do mkdir -p "$seeds/$t" "$dir/corpus/$t" "$dir/findings/$t"; done
# Five kids levels under a count of 40, and the last puzzle alone: the whole
# file would only make every run slower.
head -c $((1 + 5 * 906)) "$dir/data/levels.dat" >"$seeds/levels/five.dat"
{ printf '\001'; tail -c 906 "$dir/data/levels.dat"; } >"$seeds/levels/last.dat"
"$dir/tools/art/tandrel_pak" "$seeds/archive/small.pak" assets/text/English.txt "$dir/art/click.wav" \
  "$dir/art/walls_32x32.png"
tar -C "$dir/art" -cf "$seeds/archive/small.tar" rollover.wav walls_32x32.png
for f in "$dir"/art/*.png; do
  [ "$(stat -c %s "$f")" -le 20000 ] && cp "$f" "$seeds/png/"
done
cp "$dir"/art/*.wav "$seeds/wav/"
"$dir/tandrel_fuzz_seeds" "$seeds/png" "$seeds/wav"
printf '[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N' >"$seeds/ini/written.ini"
printf '[OPTIONS]\r\nLanguage=G\r\nVolumeSound=-7\r\n\r\n[OTHER]\r\nShowArrows=N\r\n' >"$seeds/ini/crlf.ini"
head -c 100 /dev/zero | tr '\0' U >"$seeds/save/none.dat"
printf 'SSSSSSSSSSSSSSSSSSSUUSSSSSSSSSSSSSSSSSSS' >"$seeds/save/short.dat"
cp assets/text/English.txt assets/text/German.txt "$seeds/text/"

export TANDREL_HEADLESS=1

# Runs every target, `jobs` at once; any finding fails the script.
fuzz_all() {
  # A smaller quarantine keeps the process under the 512 MB that counts as
  # running out of memory.
  export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:quarantine_size_mb=64"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
  logs=$dir/logs
  mkdir -p "$logs"

  run() {
    local t=$1 regress=()
    [ -d "fuzz/regress/$t" ] && regress=("fuzz/regress/$t")
    if "$dir/fuzz_$t" -rss_limit_mb=512 -timeout=2 -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$t/" "$dir/corpus/$t" "$seeds/$t" "${regress[@]}" >"$logs/$t.log" 2>&1; then
      echo 0 >"$logs/$t.rc"
    else
      echo $? >"$logs/$t.rc"
    fi
  }

  rm -f "$logs"/*.rc
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run "$t" &
  done
  wait
  failed=()
  for t in "${targets[@]}"; do
    [ "$(cat "$logs/$t.rc" 2>/dev/null)" = 0 ] || failed+=("$t")
  done

  for t in "${targets[@]}"; do
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$t.log")
    echo "fuzz_$t: ${execs:-?} runs, ${speed:-?} per second, corpus $(ls "$dir/corpus/$t" | wc -l)"
  done
  if [ ${#failed[@]} -gt 0 ]; then
    for t in "${failed[@]}"; do
      echo "fuzz_$t found something ($logs/$t.log):"
      grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error|artifact_prefix|Test unit written)" "$logs/$t.log" | head -20
    done
    exit 1
  fi
}

if [ "$coverage_only" = 0 ]; then
  fuzz_all
  [ "$campaign" = 1 ] || exit 0
fi

# Coverage of each loader's own sources over the corpus it reached.
cov=build-fuzz-cov
cmake -S . -B "$cov" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTANDREL_FUZZ=ON -DTANDREL_FUZZ_COVERAGE=ON >/dev/null
cmake --build "$cov" -j"$(nproc)" --target fuzz_targets
declare -A sources=(
  [levels]="Source/CAllLevels.cpp Source/CLevelData.cpp" [archive]="Engine/KResource.cpp"
  [png]="Engine/KGraphic.cpp" [wav]="Engine/KSound.cpp" [ini]="Engine/KIniReader.cpp Source/CConfig.cpp"
  [save]="Source/CSave.cpp" [text]="Source/CTextContents.cpp Source/CText.cpp")
for t in "${targets[@]}"; do
  rm -f "$cov/$t".profraw
  LLVM_PROFILE_FILE="$cov/$t.profraw" "$cov/fuzz_$t" -runs=0 "$dir/corpus/$t" "$seeds/$t" >/dev/null 2>&1 || true
  llvm-profdata merge -sparse "$cov/$t.profraw" -o "$cov/$t.profdata"
  echo "fuzz_$t coverage:"
  # shellcheck disable=SC2086
  llvm-cov report "$cov/fuzz_$t" -instr-profile="$cov/$t.profdata" $(printf "$root/%s " ${sources[$t]}) |
    sed -n '1p;3,$p'
done
