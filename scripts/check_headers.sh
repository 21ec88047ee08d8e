#!/usr/bin/env bash
# Compiles every header of platform/, of each game folder, of advanced/ and of
# classic/ on its own, so each header includes what it needs. Exits non-zero
# when one does not compile.
set -uo pipefail
cd "$(dirname "$0")/.."
cxx="${CXX:-c++}"
curses_flags="$(pkg-config --cflags ncurses)"
status=0

# check_headers INCLUDE_FLAGS HEADER...: each header alone with those include folders.
check_headers() {
  local includes="$1" header
  shift
  for header in "$@"; do
    # shellcheck disable=SC2086
    if ! echo "#include \"$PWD/$header\"" |
      "$cxx" -std=c++20 -Wall -Wextra -Werror -fsyntax-only $includes $curses_flags -x c++ -; then
      echo "header does not compile on its own: $header"
      status=1
    fi
  done
}

check_headers "-Iplatform/include -Iplatform" platform/include/platform/*.h platform/*.h
check_headers "-Iplatform/include -Iquarn5" quarn5/*.h
check_headers "-Iplatform/include -Iadvanced/include -Iaquarn7" \
  aquarn7/*.h
# The games written later, as they land.
for game in quarn4 quarn3; do
  [ -d "$game" ] && check_headers "-Iplatform/include -I$game" "$game"/*.h
done
if [ -d aquarn5 ]; then
  check_headers "-Iplatform/include -Iadvanced/include -Iaquarn5" \
    aquarn5/*.h
fi
# The advanced games' shared headers read each game's own headers: they must
# compile against every advanced game that is there.
for game in aquarn7 aquarn5; do
  [ -d "$game" ] && check_headers "-Iplatform/include -Iadvanced/include -I$game" \
    advanced/include/advanced/*.h
done
# The classic games' shared headers, likewise against every classic game.
for game in quarn5 quarn4 quarn3; do
  [ -d "$game" ] && check_headers "-Iplatform/include -Iclassic/include -I$game" \
    classic/include/classic/*.h
done
[ $status -eq 0 ] && echo "every header compiles on its own"
exit $status
