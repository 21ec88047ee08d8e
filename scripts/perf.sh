#!/usr/bin/env bash
# Builds Release and measures every game in build/release/bin in a 24x80
# pseudo-terminal: instructions to the first screen, per move and per search
# (callgrind, counters dumped at each key read; means over ten keys), bytes written to the
# terminal per move and per search, and the game's own peak memory (VmHWM).
# Usage: scripts/perf.sh [GAME...]   (default: every game built)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "perf.sh needs valgrind" >&2; exit 1; }

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >build/perf.configure.log 2>&1 ||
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
  plain="$("$drive" "$program" "$dumps")" || { echo "$game: plain run failed" >&2; continue; }
  counted="$("$drive" "$program" "$dumps" "$(command -v valgrind)")" ||
    { echo "$game: callgrind run failed" >&2; continue; }
  printf '%-8s %16s %16s %16s %11s %13s %18s\n' "$game" \
    "$(mark "$(value startup "$counted")" 1000000)" \
    "$(mark "$(value move "$counted")" 10000)" \
    "$(mark "$(value search "$counted")" 10000)" \
    "$(value move_bytes "$plain")" "$(value search_bytes "$plain")" \
    "$(mark "$(value peak_kb "$plain")" 2560)"
done
