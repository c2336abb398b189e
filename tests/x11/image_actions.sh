#!/usr/bin/env bash
# End to end on a real X server: the Image submenu of a shelf's context menu, chosen with the
# keyboard, adds the reduced copy of the photo to the shelf, and a custom action's output comes back.
#   image_actions.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files"

start_desktop 1280x800

vips gaussnoise "$work/files/Beach.png" 1600 1200 >/dev/null
printf '[General]\nwelcomeShown=true\n' >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf"
# On this 800-point-high screen the shelf's top edge is at X11 y = 800 - 300 - 244 = 256.
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/files/Beach.png"}]}]
JSON

start lumbrel "$program"
lumbrel=$started
within 10 shelves_shown 1
check "the shelf is shown" geometry "$(shelves | head -1)"
# The context menu of the photo's cell, under the header at the left of the grid.
cell_menu() { sleep 0.5; xdotool mousemove $((X + 46)) $((Y + 70)) click 3; sleep 0.6; }

# Open, Show in File Manager, Rename…, Copy to Folder…, Move to Folder…, then the Image submenu:
# Convert to PNG, to JPEG, to HEIC, Resize to 2048 px, Resize to 1024 px.
cell_menu
xdotool key Down Down Down Down Down Down Right
sleep 0.4
xdotool key Down Down Down Down
screenshot image_menu
xdotool key Return
reduced() { ls "$XDG_DATA_HOME"/Lumbrel/Items/*/Beach-1024px.png 2>/dev/null | head -1; }
written() { [ -n "$("$1")" ]; }
check "Resize to 1024 px writes Beach-1024px.png" within 10 written reduced
check "at 1024 × 768" is "$(vipsheader -f width "$(reduced)")x$(vipsheader -f height "$(reduced)")" 1024x768
saved() { grep -q 'Beach-1024px.png' "$XDG_DATA_HOME/Lumbrel/shelves.json"; }
check "and it joins the shelf" within 5 saved
sleep 0.5
screenshot resized

# The Custom Actions submenu follows the Image one; its first default action makes the JPEG.
cell_menu
xdotool key Down Down Down Down Down Down Down Right
sleep 0.4
screenshot custom_menu
xdotool key Return
jpeg() { ls "$XDG_DATA_HOME"/Lumbrel/Items/*/Beach.jpg 2>/dev/null | head -1; }
check "Make 1080p-wide JPEGs writes Beach.jpg" within 10 written jpeg
check "at most 1080 wide" is "$(vipsheader -f width "$(jpeg)")" 1080
saved_jpeg() { grep -q '/Beach.jpg"' "$XDG_DATA_HOME/Lumbrel/shelves.json"; }
check "and it joins the shelf" within 5 saved_jpeg
sleep 0.3
screenshot custom

check "Lumbrel still runs" running "$lumbrel"
summary
[ "$failed" -eq 0 ]
