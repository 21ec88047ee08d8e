#!/usr/bin/env bash
# Checks the floors of each game listed in docs/ARCHITECTURE.md, and of the
# advanced games' shared code: every module of the folder is listed, and a
# module of floors 1 to 3 includes only headers of its own floor, of the
# floors below, or of the "Calls up" list, its game's and the shared code's
# (<advanced/name.h>) alike. A shared module includes a game header only of a
# floor no higher than its own, never of the top floor, by the floors of
# $shared_floor_game.
set -uo pipefail
cd "$(dirname "$0")/.."
doc=docs/ARCHITECTURE.md
shared=advanced
# The advanced game whose floor list the shared code's game includes are held
# against; aquarn7 joins once its modules stand on their floors.
shared_floor_game=aquarn5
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

declare -A game_floor_of=() shared_floor_of=()
while read -r name floor; do game_floor_of[$name]=$floor; done < <(floor_table "$shared_floor_game")
while read -r name floor; do shared_floor_of[$name]=$floor; done < <(floor_table "$shared")

for game in $(awk '/^### / { print $2 }' "$doc"); do
  [ -d "$game" ] || continue
  declare -A floor_of=()
  while read -r name floor; do floor_of[$name]=$floor; done < <(floor_table "$game")
  # A game in two folders (core/ and world/) has its modules in both; the
  # shared code keeps its headers under include/.
  folders=("$game")
  [ -d "$game/core" ] && folders=("$game/core" "$game/world")
  [ -d "$game/include/$game" ] && folders=("$game" "$game/include/$game")
  for file in $(for folder in "${folders[@]}"; do ls "$folder"/*.cpp "$folder"/*.h 2>/dev/null; done); do
    module="$(basename "${file%.*}")"
    own="${floor_of[$module]:-}"
    if [ -z "$own" ]; then
      echo "$file: module $module is not listed under $game in $doc"
      status=1
      continue
    fi
    if [ "$game" = "$shared" ]; then
      own_headers="$(sed -n 's/^#include <advanced\/\([a-z_0-9]*\)\.h>.*/\1/p' "$file")"
      for header in $(sed -n 's/^#include <\([a-z_0-9]*\)\.h>.*/\1/p' "$file"); do
        theirs="${game_floor_of[$header]:-}"
        [ -z "$theirs" ] && continue  # not a game header
        if [ "$theirs" = 4 ] || [ "$theirs" -gt "$((own > 0 ? own : 1))" ]; then
          echo "$file (floor $own) includes the game header $header.h (floor $theirs in $shared_floor_game)"
          status=1
        fi
      done
    else
      own_headers="$(sed -n 's/^#include <\([a-z_0-9]*\)\.h>.*/\1/p' "$file")"
    fi
    [ "$own" = 4 ] && continue
    if [ "$game" != "$shared" ]; then
      for header in $(sed -n 's/^#include <advanced\/\([a-z_0-9]*\)\.h>.*/\1/p' "$file"); do
        theirs="${shared_floor_of[$header]:-}"
        if [ -n "$theirs" ] && [ "$theirs" -gt "$((own > 0 ? own : 1))" ]; then
          echo "$file (floor $own) includes advanced/$header.h (floor $theirs)"
          status=1
        fi
      done
    fi
    for header in $own_headers; do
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
