#!/usr/bin/env bash
# Builds Release and measures every game in build/release/bin in a 24x80
# pseudo-terminal: instructions to the first screen, per move and per search
# (callgrind, counters dumped at each key read; means over ten keys), bytes written to the
# terminal per move and per search, and the game's own peak memory (VmHWM).
# Then the save and restore benchmarks of every game that has them.
# Usage: scripts/perf.sh [GAME...]   (default: every game built)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "perf.sh needs valgrind" >&2; exit 1; }

mkdir -p build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >build/perf.configure.log 2>&1 ||
  { cat build/perf.configure.log; exit 1; }
cmake --build build/release -j"${QUARN_JOBS:-6}" >build/perf.build.log 2>&1 ||
  { tail -40 build/perf.build.log; exit 1; }

drive=build/release/tests/perf/perf_drive
games=("$@")
if [ ${#games[@]} -eq 0 ]; then
  for program in build/release/bin/*; do games+=("$(basename "$program")"); done
fi

dumps="$(mktemp -d)"
trap 'rm -rf "$dumps"' EXIT
value() { sed -n "s/.*\\b$1=\\([-0-9]*\\).*/\\1/p" <<<"$2"; }
mark() { [ "$1" -ge 0 ] && [ "$1" -le "$2" ] && echo "$1" || echo "$1 (over $2)"; }

printf '%-8s %16s %16s %16s %11s %13s %18s\n' game start-up move search bytes/move \
  bytes/search "peak kB"
for game in "${games[@]}"; do
  program="$PWD/build/release/bin/$game"
  rm -rf "${dumps:?}"/*
  # The peak moves by some tens of kB from run to run with where the
  # libraries land: the median of five runs, and the highest when a run is
  # over the target.
  peaks=()
  for run in 1 2 3 4 5; do
    plain="$("$drive" "$program" "$dumps")" || { echo "$game: plain run failed" >&2; continue 2; }
    peaks+=("$(value peak_kb "$plain")")
  done
  peak="$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n 3p)"
  highest="$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)"
  peak_shown="$(mark "$peak" 2560)"
  [ "$highest" -le 2560 ] || peak_shown="$peak_shown, a run $highest"
  counted="$("$drive" "$program" "$dumps" "$(command -v valgrind)")" ||
    { echo "$game: callgrind run failed" >&2; continue; }
  printf '%-8s %16s %16s %16s %11s %13s %18s\n' "$game" \
    "$(mark "$(value startup "$counted")" 1000000)" \
    "$(mark "$(value move "$counted")" 10000)" \
    "$(mark "$(value search "$counted")" 10000)" \
    "$(value move_bytes "$plain")" "$(value search_bytes "$plain")" \
    "$peak_shown"
done

for game in "${games[@]}"; do
  bench="build/release/bench/$game/${game}_bench"
  [ -x "$bench" ] || continue
  "$bench" --benchmark_list_tests | grep -qE 'Save|Restore' || continue
  echo "== $game: save and restore (benchmark, medians of five)"
  "$bench" --benchmark_filter='Save|Restore' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
done
