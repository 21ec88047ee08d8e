#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs one of them.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh --list
# The corpus lives in tests/fuzz/corpus/TARGET: the committed seeds are the
# seed-* files, the inputs a run adds stay there untracked. A crash is written
# to build/fuzz/crashes/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/build/fuzz"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed" >&2
  exit 2
fi
mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  exit 1
}
targets=$(sed -n 's/^ *quarn_add_fuzz_target(\([a-z0-9_]*\) .*/\1/p' tests/fuzz/CMakeLists.txt)
if [ "${1:-}" = "--list" ]; then
  echo "$targets"
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: $(echo $targets)" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
cmake --build "$build" -j"${QUARN_JOBS:-6}" --target "fuzz_$target" >"$build/build.log" 2>&1 || {
  grep -E -A6 'error' "$build/build.log" | head -80 >&2
  echo "fuzz.sh: build of $target failed (log: $build/build.log)" >&2
  exit 1
}
corpus="$root/tests/fuzz/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
cd "$crashes"
exec "$build/bin/$target" -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix="$crashes/" -print_final_stats=1 "$@" "$corpus"
