#!/bin/sh
# Takes every picture of docs/screenshots again. Each is the main window at
# its own size, saved by the end-to-end tests as they walk it against the
# simulated driver (TIDRA_SCREENSHOTS): the shell pages, the scans and every
# viewer after a scan of a rich phone, the selective erase, Erase Private
# Fragments and Erase All Data runs, and the one-click pages; a dialog is
# drawn over the window it belongs to. The folder is emptied first, so a
# picture that no walk takes any more is gone.
#   ./scripts/take-screenshots.sh
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDRA_SANITIZE=ON -DTIDRA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null

# The walks, in the order their pictures are laid over each other (a later
# walk's picture of a name wins).
walks="tst_shellscreens
tst_scandemo tst_scanresultflow tst_scanchats tst_wechatscan tst_windowlooks
tst_selectiveflow tst_selectivefailures tst_selectiveinterrupts tst_fragmentsflow tst_fragmentstops
tst_eraseallflow
tst_oneclickscans tst_oneclickcleans tst_oneclicktempclean tst_oneclickapps tst_oneclickphotos
tst_oneclicklargefiles tst_oneclickfileprogress"
# Erase All Data pictures kept, and the names they get: the whole run at the
# high level, its failures and a Stop.
erase_all="wholeRunAtEachLevel_high_01_start 1_start
wholeRunAtEachLevel_high_03_typed 2_confirm
wholeRunAtEachLevel_high_04_page2 3_backup
wholeRunAtEachLevel_high_05_page7 4_restart
wholeRunAtEachLevel_high_06_page8 5_fill
wholeRunAtEachLevel_high_07_page11 6_finished
backupFailure_1003_silent_06_page4 failed
fillFailure_07_page9 fill_failed
stopDuringTheBackup_05_page3 stopped
note note"

cmake --build build-test
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each walk into its own folder, two at a time; ctest gives each its
# environment (offscreen, the time scale).
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
echo "$walks" | tr ' ' '\n' | grep . | xargs -P "$jobs" -I{} sh -c \
  'cd build-test && TIDRA_SCREENSHOTS="$1/{}" ctest -R "^{}(_part[0-9]+)?\$" --output-on-failure >"$1/{}.log" 2>&1 \
   || { cat "$1/{}.log"; exit 1; }' sh "$out"

mkdir -p "$out/docs"
for walk in $walks; do
  [ -d "$out/$walk" ] || continue
  for picture in "$out/$walk"/*.png; do
    name=$(basename "$picture")
    case "$name" in erase_all_*) continue ;; esac
    cp "$picture" "$out/docs/$name"
  done
done
echo "$erase_all" | while read -r taken kept; do
  cp "$out/tst_eraseallflow/erase_all_$taken.png" "$out/docs/erase_all_$kept.png"
done

rm -f docs/screenshots/*.png
cp "$out"/docs/*.png docs/screenshots/
ls docs/screenshots | wc -l
