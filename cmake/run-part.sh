#!/bin/sh
# Runs part <part> of <parts> of a Qt Test program. The program lists its
# test functions and their data rows (-datatags); they are dealt in turn to
# the parts, so each row, a new one too, is run by exactly one part.
# Fails without running anything when two rows carry the same name (Qt Test
# would run both for either) or when the part holds more than <most> rows
# (its time limit counts that many: the program needs more parts).
#   run-part.sh <program> <part> <parts> <most>
set -eu
program="$1"
part="$2"
parts="$3"
most="$4"
name="$(basename "$program")"

listing="$(mktemp)"
trap 'rm -f "$listing" "$listing.units"' EXIT
# The listing ends the program at once (exit()), its output still buffered:
# a leak check there would lose it, and a listing has nothing to check.
if ! ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$program" -datatags > "$listing"; then
  echo "FAIL: $name -datatags failed:" >&2
  cat "$listing" >&2
  exit 1
fi
# "<class> <function> [<tag>]" -> "<function>[:<tag>]"
awk 'NR == 1 { test_class = $1 }
     $1 == test_class && NF >= 2 {
       tag = $0
       sub(/^[^ ]+ [^ ]+ ?/, "", tag)
       print (tag == "" ? $2 : $2 ":" tag)
     }' "$listing" > "$listing.units"

total="$(wc -l < "$listing.units")"
if [ "$total" -eq 0 ]; then
  echo "FAIL: $name lists no test function" >&2
  exit 1
fi
twice="$(sort "$listing.units" | uniq -d)"
if [ -n "$twice" ]; then
  echo "FAIL: $name has rows of the same name, each part would run them all:" >&2
  echo "$twice" >&2
  exit 1
fi

set --
index=0
while IFS= read -r unit; do
  if [ $((index % parts)) -eq $((part - 1)) ]; then
    set -- "$@" "$unit"
  fi
  index=$((index + 1))
done < "$listing.units"

if [ "$#" -gt "$most" ]; then
  echo "FAIL: part $part of $name holds $# rows, more than the $most its time limit counts:" \
       "give $name more PARTS in its CMakeLists.txt" >&2
  exit 1
fi
echo "$name part $part of $parts: $# of $total rows"
rm -f "$listing" "$listing.units"
trap - EXIT
if [ "$#" -eq 0 ]; then
  exit 0
fi
exec "$program" "$@"
