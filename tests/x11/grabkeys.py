#!/usr/bin/env python3
"""Another program asking for Ctrl+Alt+Space, through python3-xlib, for the end-to-end tests.

Grabs the combination on the root window and prints "grabbed", or "BadAccess" when another client
holds it. With "hold" it keeps the grab until it is killed; otherwise it lets go and exits.
   grabkeys.py [hold]
"""
import sys

from Xlib import X, XK, display, error

screen = display.Display()
screen.set_error_handler(lambda *_: None)
root = screen.screen().root
space = screen.keysym_to_keycode(XK.string_to_keysym("space"))
refused = []
root.grab_key(space, X.ControlMask | X.Mod1Mask, True, X.GrabModeAsync, X.GrabModeAsync,
              onerror=lambda err, *_: refused.append(err))
screen.sync()
if refused:
    print("BadAccess" if isinstance(refused[0], error.BadAccess) else "refused: %s" % refused[0], flush=True)
    sys.exit(1)
print("grabbed", flush=True)
if len(sys.argv) > 1 and sys.argv[1] == "hold":
    while True:
        screen.next_event()
root.ungrab_key(space, X.ControlMask | X.Mod1Mask)
screen.sync()
