#!/usr/bin/python3
# A FUSE file system that stops answering, for the end-to-end tests: a folder "share" holding two
# files; while the file GATE exists, every look at the share waits, as a network share whose server
# went away. Runs in the foreground until it is unmounted or killed.
#   hungshare.py GATE MOUNTPOINT
import errno
import os
import stat
import sys
import time

import fuse

fuse.fuse_python_api = (0, 2)
gate = sys.argv.pop(1)


def wait():
    while os.path.exists(gate):
        time.sleep(0.1)


class Entry(fuse.Stat):
    def __init__(self, mode):
        super().__init__()
        self.st_mode = mode
        self.st_nlink = 2 if stat.S_ISDIR(mode) else 1
        self.st_size = 0


class HungShare(fuse.Fuse):
    def getattr(self, path):
        if path == "/":
            return Entry(stat.S_IFDIR | 0o755)
        wait()
        if path == "/share":
            return Entry(stat.S_IFDIR | 0o755)
        if path in ("/share/one.txt", "/share/two.txt"):
            return Entry(stat.S_IFREG | 0o644)
        return -errno.ENOENT

    def readdir(self, path, offset):
        wait()
        names = ["share"] if path == "/" else ["one.txt", "two.txt"]
        for name in [".", ".."] + names:
            yield fuse.Direntry(name)


server = HungShare()
server.multithreaded = True
server.parse(errex=1)
server.main()
