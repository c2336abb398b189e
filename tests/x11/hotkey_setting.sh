#!/usr/bin/env bash
# End to end: the "Global shortcut" setting holds and gives back Ctrl+Alt+Space. While it is on,
# another program asking for the keys (python3-xlib) gets BadAccess and the keys hide the shelves;
# turned off in the settings window, the keys are given back: the other program's grab is granted
# and the keys no longer reach Lumbrel; turned on again, Lumbrel holds them again. With another
# program holding the keys from the start, the General tab says they are taken.
#   hotkey_setting.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
grabkeys="$(cd "$(dirname "$0")" && pwd)/grabkeys.py"
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

conf="$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf"
stored() { grep -qx "$1" "$conf" 2>/dev/null; }
other_grab() { [ "$(/usr/bin/python3 "$grabkeys")" = "$1" ]; }
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shown() { [ -n "$(window_named "$1")" ]; }
keys() { local w; w=$(window_named "$1"); shift; xdotool windowactivate --sync "$w" >/dev/null 2>&1; xdotool key --delay 80 "$@"; }
# shellcheck disable=SC2034
open_preferences() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  popup_open && geometry "$(popup_window)" || return 1
  xdotool mousemove $((X + 40)) $((Y + HEIGHT - 24)) click 1
  within 5 shown "Lumbrel Preferences"
}
# The shortcut's box is the seventh control of the General tab, where the window opens; the window
# keeps it focused. Space in the window toggles it; then a click on the desktop takes the keyboard
# away, so that the keys pressed next do not reach the box.
focus_shortcut() { keys "Lumbrel Preferences" Tab Tab Tab Tab Tab Tab; }
toggle_shortcut() { keys "Lumbrel Preferences" space && xdotool mousemove 1000 700 click 1 && sleep 0.3; }
no_shelf() { [ "$(shelf_count)" -eq 0 ]; }
one_shelf() { [ "$(shelf_count)" -eq 1 ]; }

mkdir -p "$XDG_CONFIG_HOME/Lumbrel" "$XDG_DATA_HOME/Lumbrel"
printf '[General]\nwelcomeShown=true\n' >"$conf"
echo '[{"x":60,"y":400,"items":[{"text":"a shelf to show and hide"}]}]' >"$XDG_DATA_HOME/Lumbrel/shelves.json"
start_desktop 1280x800
start lumbrel "$program"
app=$started
check "the tray icon is embedded and the shelf shown" within 10 icon_embedded
check "the shelf is shown" within 5 one_shelf
check "while the setting is on, another program's grab gets BadAccess" other_grab BadAccess
xdotool key ctrl+alt+space
check "and Ctrl+Alt+Space hides the shelf" within 5 no_shelf
xdotool key ctrl+alt+space
within 5 one_shelf

check "Preferences… opens the settings" open_preferences
focus_shortcut
toggle_shortcut
check "turning the shortcut off is stored" within 5 stored "hotkeyEnabled=false"
check "and gives the keys back: another program's grab is granted" within 5 other_grab grabbed
xdotool key ctrl+alt+space
sleep 0.5
check "Ctrl+Alt+Space no longer reaches Lumbrel" one_shelf
screenshot shortcut-off
toggle_shortcut
check "turning it on again is stored" within 5 stored "hotkeyEnabled=true"
check "and Lumbrel holds the keys again" within 5 other_grab BadAccess
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space hides the shelf again" within 5 no_shelf
kill -TERM "$app"
wait_exit "$app" 5
check "SIGTERM ends Lumbrel with status 0" is "$status" 0

# Another program holds the keys from the start: the General tab says so beside the box.
start holder /usr/bin/python3 "$grabkeys" hold
holder=$started
check "another program holds Ctrl+Alt+Space" within 5 grep -q grabbed "$work/holder.out"
start taken "$program"
taken=$started
check "Lumbrel starts beside it" within 10 icon_embedded
check "and says in its log that the keys are taken" within 5 says_once taken 'Ctrl+Alt+Space is taken'
check "Preferences… opens the settings" open_preferences
screenshot shortcut-taken
kill -TERM "$taken"
wait_exit "$taken" 5
kill "$holder" 2>/dev/null
summary
[ "$failed" -eq 0 ]
