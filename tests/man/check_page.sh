#!/usr/bin/env bash
# Holds a game's manual page to the game's code. From the game's sources it
# reads the options its command line takes (the "-x" texts compared with an
# argument) and whether it restores a save file named on the command line,
# the names of its option table and the keys of its help table; the page must
# name each of them: the command line in SYNOPSIS and as a tag in OPTIONS
# (and no option the game does not take), the option table's names as tags in
# ENVIRONMENT, the help table's keys as tags in KEYS.
#   check_page.sh PAGE SOURCE...
set -uo pipefail
page="$1"
shift
[ -f "$page" ] || { echo "$page: no such page"; exit 1; }

# The sources and headers given, and the headers beside the sources (a table
# may live in a header).
declare -a files=()
for source in "$@"; do
  case "$source" in *.cpp | *.h) files+=("$source") ;; esac
done
while IFS= read -r folder; do
  for header in "$folder"/*.h; do [ -f "$header" ] && files+=("$header"); done
done < <(for source in "${files[@]}"; do dirname "$source"; done | sort -u)

status=0
fail() {
  echo "$page: $*"
  status=1
}

# The text of one section of the page, unescaped minus signs.
section() {
  awk -v name="$1" '/^\.SH/ { sub(/^\.SH +/, ""); gsub(/"/, ""); on = ($0 == name); next } on' \
    "$page" | sed 's/\\-/-/g'
}
# The words of each tag (the line after .TP) of a section: every word of a
# .B tag, the first argument of the other font macros.
tag_words() {
  section "$1" | awk '
    previous == ".TP" {
      if ($1 == ".B") for (i = 2; i <= NF; i++) print $i
      else if ($1 ~ /^\.(BI|BR|I|IR|IB)$/) print $2
    }
    { previous = $0 }' | tr -d '"'
}
# The rows of the table `name`, defined as `name[...] = {`, `name = {{` or
# `name = std::to_array<...>({`, up to its end; for a table defined as
# `name = join_help_rows(a, b, c)`, the rows of a, b and c in turn.
table_rows() {
  local name="$1" file joined part
  file=$(grep -lE "[ *]$name(\[[^]]*\])? *=( |\$)" "${files[@]}" | head -1)
  [ -n "$file" ] || return 1
  joined=$(awk -v name="$name" '
    $0 ~ "[ *]" name "(\\[[^]]*\\])? *=( |$)" { on = 1 }
    on { text = text $0; if ($0 ~ /;/) { print text; exit } }' "$file" |
    sed -n 's/.*join_help_rows(\([^)]*\)).*/\1/p' | tr -d ' ' | tr ',' ' ')
  if [ -n "$joined" ]; then
    for part in $joined; do table_rows "$part" || return 1; done
    return 0
  fi
  awk -v name="$name" '
    $0 ~ "[ *]" name "(\\[[^]]*\\])? *= *(\\{|std::to_array)" { on = 1; next }
    on && /^ *\}+\)?;/ { exit }
    on' "$file"
}
contains() { grep -qxF -- "$1" <<<"$2"; }

# The command line.
code_options=$(grep -hoE 'strcmp\([A-Za-z_]+(\[[0-9]+\])?, "-[A-Za-z]"\)' "${files[@]}" |
  grep -oE '"-[A-Za-z]"' | tr -d '"' | sort -u)
[ -n "$code_options" ] || fail "no command-line option found in the sources: has the parsing changed?"
# A first argument used other than in a comparison is a save file's path.
path_uses=$(sed 's/strcmp(argv\[1\]//g' "${files[@]}" | grep 'argv\[1\]')

synopsis=$(section SYNOPSIS | sed -E 's/^\.[A-Z]+ //' | tr -s ' \n' '\n\n')
option_tags=$(tag_words OPTIONS)
for option in $code_options; do
  contains "$option" "$option_tags" || fail "OPTIONS has no entry for $option"
  contains "$option" "$synopsis" || fail "SYNOPSIS does not show $option"
done
for tag in $(grep -E '^-' <<<"$option_tags"); do
  contains "$tag" "$code_options" || fail "OPTIONS has $tag, which the game does not take"
done
if [ -n "$path_uses" ]; then
  contains file "$option_tags" || fail "OPTIONS has no entry for the save file operand"
  contains file "$synopsis" || fail "SYNOPSIS does not show the save file operand"
elif contains file "$option_tags"; then
  fail "OPTIONS has a save file operand, which the game does not take"
fi

# The option string.
rows=$(table_rows option_table) || fail "no option_table found in the sources"
names=$(grep -oE '^ *\{"[a-z]+"' <<<"$rows" | grep -oE '[a-z]+')
[ -n "$names" ] || fail "no option names found in option_table"
environment_tags=$(tag_words ENVIRONMENT | sed 's/=.*//')
for name in $names; do
  contains "$name" "$environment_tags" || fail "ENVIRONMENT has no entry for the option $name"
done
for tag in $(grep -E '^[a-z]+$' <<<"$environment_tags"); do
  contains "$tag" "$names" || fail "ENVIRONMENT has the option $tag, which the game does not have"
done

# The help table's keys: 'x', a control key ^X, escape; rows of key 0 only describe.
rows=$(table_rows help_table) || fail "no help_table found in the sources"
keys=$(grep -E '^ *\{' <<<"$rows" | sed -E "
  s/^ *\{'(.)',.*/\1/
  s/^ *\{ctrl(_key)?\('(.)'\),.*/^\2/
  s/^ *\{kEscape,.*/ESC/
  s/^ *\{0,.*//")
unread=$(grep -E '^ *\{' <<<"$keys")
[ -z "$unread" ] || fail "help rows this test cannot read: $unread"
[ -n "$keys" ] || fail "no keys found in help_table"
key_tags=$(tag_words KEYS)
while IFS= read -r key; do
  [ -n "$key" ] || continue
  contains "$key" "$key_tags" || fail "KEYS has no entry for the key $key"
done <<<"$keys"
exit $status
