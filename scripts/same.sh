#!/usr/bin/env bash
# Shows that two builds of the five games behave byte for byte the same.
#
#   scripts/same.sh [--quick] [--seeds N] [--keys N] [--games LIST] [--jobs N] BASE [HEAD]
#   scripts/same.sh [options] --before-last-change
#
# BASE is a git revision; HEAD is another revision or, by default, the work
# tree as it stands (changes not yet committed included). A revision is
# exported with `git archive` into build/same/<side>-src; each side is built
# Release into build/same/base and build/same/head (the five game programs
# only; a side whose revision is the one it was exported from last time is
# only brought up to date). `--quick` plays 6 seeds of 150 keys; the default
# is 50 seeds of 400 keys per game. LIST names games, separated by commas.
# `--jobs` sets the build's and the players' parallelism (default: every core).
#
# `--before-last-change` takes as BASE the code before the last change to the
# games: game code is the five game folders, advanced/, classic/, platform/
# and the top CMakeLists.txt. When the work tree changes game code, BASE is HEAD;
# otherwise it is the first parent of the last commit on HEAD's first-parent
# line that changed game code (on a branch the commit before its last change,
# after a merge the main line before the merge). ./check runs
# `scripts/same.sh --quick --before-last-change` when QUARN_SAME=1.
#
# Every game is played on both builds with the same keys (scripts/same_play.py
# generates them from the seed: moves, runs, counts, search, rest, stairs, the
# item commands with their prompts answered or escaped, help, identify, the
# options, the start-up menus, --More--, save and restore, quit and the
# endings), in a 24x80 pseudo-terminal with the clock and the process number
# fixed by an LD_PRELOAD shim (scripts/same_clock.c), so both builds roll the
# same dungeon for a seed. Compared: every byte written for each key, each
# exit's status, the terminal modes after it, every file the game leaves in
# its home and working folder (save, score list, log); and a save written by
# BASE must restore under HEAD and play on exactly as under BASE.
#
# Prints one line per game and, on the first difference in a game, the seed,
# the key, the keys around it and both outputs around the first differing
# byte. Exits non-zero on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

usage() {
  sed -n '4,5p' "$0" | sed 's/^# \{0,3\}/usage: /' >&2
  exit 2
}

game_code=(advanced classic aquarn7 aquarn5 quarn5 quarn4 quarn3 platform CMakeLists.txt)

# The revision before the last change to game code (see above).
before_last_change() {
  if ! git diff --quiet HEAD -- "${game_code[@]}"; then
    git rev-parse HEAD
    return
  fi
  local last
  last="$(git log -1 --first-parent --format=%H HEAD -- "${game_code[@]}")"
  if [[ -z "$last" ]] || ! git rev-parse --verify -q "$last^" >/dev/null; then
    echo "same.sh: no commit before the last change to game code" >&2
    exit 2
  fi
  git rev-parse "$last^"
}

games="aquarn7,aquarn5,quarn5,quarn4,quarn3"
seeds=50
keys=400
jobs="$(nproc)"
revisions=()
from_last_change=0
while (($#)); do
  case "$1" in
    --quick) seeds=6 keys=150 ;;
    --seeds) seeds="${2:?}"; shift ;;
    --keys) keys="${2:?}"; shift ;;
    --games) games="${2:?}"; shift ;;
    --jobs) jobs="${2:?}"; shift ;;
    --before-last-change) from_last_change=1 ;;
    -h | --help) usage ;;
    -*) echo "same.sh: unknown option $1" >&2; usage ;;
    *) revisions+=("$1") ;;
  esac
  shift
done
if ((from_last_change)); then
  base="$(before_last_change)"
  revisions=("$base" "${revisions[@]}")
fi
((${#revisions[@]} >= 1 && ${#revisions[@]} <= 2)) || usage

out="$root/build/same"
mkdir -p "$out"
targets=(${games//,/ })
for game in "${targets[@]}"; do
  case "$game" in
    aquarn7 | aquarn5 | quarn5 | quarn4 | quarn3) ;;
    *) echo "same.sh: $game is not one of the games (aquarn7 aquarn5 quarn5 quarn4 quarn3)" >&2; exit 2 ;;
  esac
done

# Exports a revision into $out/$1-src, unless it holds that revision already.
export_revision() {
  local side="$1" rev="$2" commit
  commit="$(git rev-parse --verify "$rev^{commit}")" || {
    echo "same.sh: $rev is not a revision" >&2
    exit 2
  }
  local src="$out/$side-src"
  if [[ "$(cat "$src/.same-revision" 2>/dev/null)" != "$commit" ]]; then
    rm -rf "$src"
    mkdir -p "$src"
    # Files get the time of the export, so the build brings every object
    # up to date with them.
    git archive --format=tar "$commit" | tar -x -m -C "$src"
    echo "$commit" >"$src/.same-revision"
  fi
  local shown="$rev "
  [[ "$commit" == "$rev"* ]] && shown=""
  echo "$side: $shown$(git log -1 --format='%h %s' "$commit" | cut -c1-72)" >&2
}

build() {
  local side="$1" src dir="$out/$1"
  src="$(realpath "$2")"
  # A build folder made from other sources (the work tree, an export) starts anew.
  if [[ -f "$dir/CMakeCache.txt" ]] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$src" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  if ! cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release >"$dir.log" 2>&1 ||
    ! cmake --build "$dir" --target "${targets[@]}" -j"$jobs" >>"$dir.log" 2>&1; then
    tail -40 "$dir.log" >&2
    echo "same.sh: the build of $side failed (log: $dir.log)" >&2
    exit 2
  fi
}

export_revision base "${revisions[0]}"
build base "$out/base-src"
if ((${#revisions[@]} == 2)); then
  export_revision head "${revisions[1]}"
  build head "$out/head-src"
else
  echo "head: the work tree" >&2
  build head "$root"
fi

cc -O2 -Wall -Wextra -shared -fPIC -o "$out/same_clock.so" scripts/same_clock.c

exec python3 scripts/same_play.py --base "$out/base/bin" --head "$out/head/bin" \
  --shim "$out/same_clock.so" --run "$out/run" \
  --games "$games" --seeds "$seeds" --keys "$keys" --jobs "$jobs"
