#!/usr/bin/python3
# A clipboard owner that never answers, for the end-to-end tests: takes the CLIPBOARD, ignores
# every request for it, and with SECONDS takes it again every SECONDS, as a stuck program that
# keeps copying would. Prints "owning" once it holds the clipboard.
#   hungowner.py [SECONDS]
import select
import sys
import time

from Xlib import X, display

every = float(sys.argv[1]) if len(sys.argv) > 1 else 0
screen = display.Display()
window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard = screen.intern_atom("CLIPBOARD")


def take():
    window.set_selection_owner(clipboard, X.CurrentTime)
    screen.flush()


take()
print("owning", flush=True)
last = time.monotonic()
while True:
    wait = max(0.0, last + every - time.monotonic()) if every else None
    if select.select([screen.fileno()], [], [], wait)[0]:
        while screen.pending_events():
            screen.next_event()  # a SelectionRequest among them goes unanswered
    if every and time.monotonic() >= last + every:
        take()
        last = time.monotonic()
