#!/bin/sh
# The check behind the test link_layers (see tidra_add_layer_check).
#   check-layers.sh <links file> <archives file> <nm>
# links file: "library dependency" per link of the project's libraries.
# archives file: "library<TAB>archive<TAB>libraries it reaches" per checked
# library. Fails on a cycle among the links, and on a symbol that a checked
# library needs and only a checked library it does not reach defines.
set -eu
links="$1"
archives="$2"
nm="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

if ! tsort "$links" > /dev/null 2> "$work/tsort"; then
  echo "link_layers: the libraries link in a cycle:"
  sed 's/^tsort: //' "$work/tsort"
  status=1
fi

tab="$(printf '\t')"
while IFS="$tab" read -r library archive _; do
  # Strong definitions only: inline and template code is defined weakly
  # wherever it is used.
  "$nm" -g --defined-only "$archive" 2> /dev/null \
    | awk 'NF == 3 && $2 ~ /^[TDBRGS]$/ { print $3 }' | sort -u > "$work/$library.defined"
  "$nm" -g --defined-only "$archive" 2> /dev/null \
    | awk 'NF == 3 { print $3 }' | sort -u > "$work/$library.all"
  "$nm" -g --undefined-only "$archive" 2> /dev/null \
    | awk '$1 == "U" { print $2 }' | sort -u | comm -23 - "$work/$library.all" > "$work/$library.needed"
done < "$archives"

while IFS="$tab" read -r library archive reached; do
  while IFS="$tab" read -r other _ _; do
    case " $library $reached " in
      *" $other "*) continue ;;
    esac
    comm -12 "$work/$library.needed" "$work/$other.defined" > "$work/found"
    if [ -s "$work/found" ]; then
      echo "link_layers: $library uses $(wc -l < "$work/found") symbol(s) of $other without linking it:"
      head -n 20 "$work/found" | c++filt | sed 's/^/  /'
      status=1
    fi
  done < "$archives"
done < "$archives"

if [ "$status" -eq 0 ]; then
  echo "link_layers: $(cut -f1 "$archives" | tr '\n' ' ')link in layers"
fi
exit "$status"
