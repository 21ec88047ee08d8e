#!/usr/bin/env bash
# Checks the floors of each game listed in docs/ARCHITECTURE.md: every module
# of the game folder is listed, and a module of floors 1 to 3 includes only
# headers of its own floor, of the floors below, or of the "Calls up" list.
set -uo pipefail
cd "$(dirname "$0")/.."
doc=docs/ARCHITECTURE.md
status=0

# The floor of every module of GAME as "module floor" lines; "Calls up"
# headers get floor 0, which any module may include.
floor_table() {
  awk -v game="$1" '
    /^### / { in_game = ($2 == game); floor = ""; next }
    /^## / { in_game = 0; next }
    !in_game { next }
    /^Floor [1-4],/ { floor = substr($2, 1, 1); next }
    /^Calls up/ { floor = 0; next }
    floor != "" && /^- `/ {
      name = $2; gsub(/[`:]/, "", name); print name, floor
    }' "$doc"
}

for game in $(awk '/^### / { print $2 }' "$doc"); do
  [ -d "$game" ] || continue
  declare -A floor_of=()
  while read -r name floor; do floor_of[$name]=$floor; done < <(floor_table "$game")
  # A game in two folders (core/ and world/) has its modules in both.
  folders=("$game")
  [ -d "$game/core" ] && folders=("$game/core" "$game/world")
  for file in $(for folder in "${folders[@]}"; do ls "$folder"/*.cpp "$folder"/*.h; done); do
    module="$(basename "${file%.*}")"
    own="${floor_of[$module]:-}"
    if [ -z "$own" ]; then
      echo "$file: module $module is not listed under $game in $doc"
      status=1
      continue
    fi
    [ "$own" = 4 ] && continue
    for header in $(sed -n 's/^#include <\([a-z_0-9]*\)\.h>.*/\1/p' "$file"); do
      theirs="${floor_of[$header]:-}"
      [ -z "$theirs" ] && continue  # not a header of this game
      if [ "$theirs" -gt "$((own > 0 ? own : 1))" ]; then
        echo "$file (floor $own) includes $header.h (floor $theirs)"
        status=1
      fi
    done
  done
  unset floor_of
done
[ $status -eq 0 ] && echo "every module includes only its own floor and those below"
exit $status
