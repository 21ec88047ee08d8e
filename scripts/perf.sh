#!/usr/bin/env bash
# Builds Release and measures every game in build/release/bin in a 24x80
# pseudo-terminal (tests/perf/perf_drive.cpp, TERM=xterm):
# - start-up: wall time from the fork to the first screen drawn and the game
#   in its key read, the CPU time (user plus system) spent by then, and there
#   the private memory (Private_Clean + Private_Dirty of smaps_rollup)
#   beside VmHWM: first the game's own, without the clean pages of the
#   system's shared libraries (their code and constants count as private only
#   while no other process maps them: a shell maps the terminal library, any
#   other curses program the curses library), then in brackets all of it and
#   its anonymous part; medians of 15 starts (the wall time's minimum beside
#   it: a busy moment of a shared machine moves the median, hardly the
#   minimum);
# - a key's wall latency, from the key written to the game back in its key
#   read: the median and the worst over ten moves, ten searches, the
#   inventory opened and closed five times and a level change, each figure
#   the median of five such plays; the bytes each key writes to the terminal;
# - instructions under callgrind (counters dumped at each key read): start-up,
#   a move and a search (means of ten), the inventory's open and close
#   (medians of five);
# - last, the save and restore benchmarks of every game that has them.
# The classic games play SEED=7, the advanced games a fixed clock: the same
# game at every run. A figure over its target says so.
# Usage: scripts/perf.sh [GAME...]   (default: every game built)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "perf.sh needs valgrind" >&2; exit 1; }

mkdir -p build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >build/perf.configure.log 2>&1 ||
  { cat build/perf.configure.log; exit 1; }
cmake --build build/release -j"${QUARN_JOBS:-6}" >build/perf.build.log 2>&1 ||
  { tail -40 build/perf.build.log; exit 1; }

# Targets.
startup_wall_us=5000
latency_us=1000  # every key under it
private_kb=600
move_instructions=25000
save_restore_us=100

drive=build/release/tests/perf/perf_drive
# The advanced games' clock and process number fixed as scripts/same.sh fixes
# them, so they play the same game at every run (not at start-up, where the
# shim would be one library more to load).
mkdir -p build/perf
cc -O2 -Wall -Wextra -shared -fPIC -o build/perf/same_clock.so scripts/same_clock.c
clock="$PWD/build/perf/same_clock.so"
games=("$@")
if [ ${#games[@]} -eq 0 ]; then
  for program in build/release/bin/*; do games+=("$(basename "$program")"); done
fi

dumps="$(mktemp -d)"
trap 'rm -rf "$dumps"' EXIT
value() { sed -n "s/.*\\b$1=\\([-0-9]*\\).*/\\1/p" <<<"$2"; }
# A figure, and "(over N)" when it is over its target N; `below` for a
# target the figure must stay under.
at_most() { [ "$1" -ge 0 ] && [ "$1" -le "$2" ] && echo "$1" || echo "$1 (over $2)"; }
below() { [ "$1" -ge 0 ] && [ "$1" -lt "$2" ] && echo "$1" || echo "$1 (not under $2)"; }

feel_format='%-8s %26s %6s %28s %26s %6s  %s'
feel=()
counts=()
for game in "${games[@]}"; do
  program="$PWD/build/release/bin/$game"
  startup="$("$drive" startup "$program" 15)" || { echo "$game: start-up runs failed" >&2; continue; }
  played="$(PERF_DRIVE_CLOCK="$clock" "$drive" play "$program" 5)" || { echo "$game: play run failed" >&2; continue; }
  counted="$(PERF_DRIVE_CLOCK="$clock" "$drive" count "$program" "$dumps/$game" "$(command -v valgrind)")" ||
    { echo "$game: callgrind run failed" >&2; continue; }
  feel+=("$(printf "$feel_format" "$game" \
    "$(at_most "$(value startup_wall_us "$startup")" $startup_wall_us) (min $(value startup_wall_min_us "$startup"))" \
    "$(value startup_cpu_us "$startup")" \
    "$(value key_us "$played") / $(below "$(value key_worst_us "$played")" $latency_us)" \
    "$(at_most "$(( $(value private_kb "$startup") - $(value library_clean_kb "$startup") ))" $private_kb) ($(value private_kb "$startup"); $(value anonymous_kb "$startup"))" \
    "$(value hwm_kb "$startup")" \
    "$(value move_bytes "$played") / $(value search_bytes "$played") / $(value inventory_open_bytes "$played") / $(value inventory_close_bytes "$played") / $(value level_bytes "$played")")")
  feel+=("$(printf '%-8s   latency µs, median / worst: move %s / %s, search %s / %s, inventory open %s, close %s, level change %s' \
    "" "$(value move_us "$played")" "$(value move_worst_us "$played")" \
    "$(value search_us "$played")" "$(value search_worst_us "$played")" \
    "$(value inventory_open_us "$played")" "$(value inventory_close_us "$played")" \
    "$(value level_us "$played")")")
  counts+=("$(printf '%-8s %10s %16s %10s %15s %16s' "$game" "$(value startup "$counted")" \
    "$(at_most "$(value move "$counted")" $move_instructions)" "$(value search "$counted")" \
    "$(value inventory_open "$counted")" "$(value inventory_close "$counted")")")
done

echo "== start-up and keys (µs, kB, bytes; Release, 24x80 pseudo-terminal)"
printf "$feel_format\n" game "start-up wall (min)" "CPU" "key median / worst" "private own (all; anon)" "VmHWM" \
  "bytes mv/s/inv/cls/lvl"
printf '%s\n' "${feel[@]}"
echo "== instructions (callgrind)"
printf '%-8s %10s %16s %10s %15s %16s\n' game start-up move search "inventory open" "inventory close"
printf '%s\n' "${counts[@]}"

for game in "${games[@]}"; do
  bench="build/release/bench/$game/${game}_bench"
  [ -x "$bench" ] || continue
  "$bench" --benchmark_list_tests | grep -qE 'Save|Restore' || continue
  echo "== $game: save and restore (benchmark, µs, medians of five)"
  "$bench" --benchmark_filter='Save|Restore' --benchmark_repetitions=5 --benchmark_time_unit=us \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    sed -n 's/^"\(.*\)_median",[0-9]*,\([0-9.]*\),.*/\1 \2/p' |
    while read -r name real; do
      shown="$(printf '%.0f' "$real")"
      printf '%-32s %s\n' "$name" "$(at_most "$shown" $save_restore_us)"
    done
done
