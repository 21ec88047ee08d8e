#!/usr/bin/env bash
# Formats a manual page with groff's man macros, every warning on: the page
# passes when groff says nothing. Skipped (77) without groff.
#   check_groff.sh PAGE [GROFF]
page="$1"
groff="${2:-}"
case "$groff" in "" | *-NOTFOUND) echo "groff is not installed"; exit 77 ;; esac
out=$("$groff" -ww -man -z "$page" 2>&1)
code=$?
[ -z "$out" ] && [ "$code" -eq 0 ] && exit 0
echo "$out"
exit 1
