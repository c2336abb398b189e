#!/usr/bin/env python3
"""A desktop portal with the GlobalShortcuts interface alone, for the end-to-end tests.

Serves org.freedesktop.portal.Desktop on the session bus it is given (a private one), answers
CreateSession and BindShortcuts as a desktop that grants the preferred trigger, and prints what it
was asked for, one line each. The test activates a bound shortcut through the extra method
org.lumbrel.FakePortal.Activate(shortcut_id) on /test, as a desktop does when its keys are pressed.
   fakeportal.py
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"


def say(*words):
    print(*words, flush=True)


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        say("closed", self.path)
        self.portal.sessions.pop(self.path, None)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.sessions = {}

    def answer(self, sender, token, results):
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path)
        # After the call has returned, as a desktop answers.
        GLib.timeout_add(20, lambda: (request.Response(dbus.UInt32(0), results), request.remove_from_connection(), False)[2])
        return dbus.ObjectPath(path)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == PORTAL and name == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(PORTAL, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        path = "/org/freedesktop/portal/desktop/session/%s/%s" % (sender[1:].replace(".", "_"),
                                                                  options["session_handle_token"])
        self.sessions[path] = Session(self.bus, path, self)
        say("session", path)
        return self.answer(sender, options["handle_token"], {"session_handle": dbus.String(path)})

    @dbus.service.method(PORTAL, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        given = []
        for shortcut_id, properties in shortcuts:
            trigger = str(properties.get("preferred_trigger", ""))
            say("bound", shortcut_id, trigger, "(%s)" % properties.get("description", ""))
            # As a desktop describes keys to people: "Ctrl+Alt+Space" for "CTRL+ALT+space".
            described = "+".join(part.capitalize() for part in trigger.split("+"))
            given.append(dbus.Struct((shortcut_id, {"description": properties.get("description", ""),
                                                    "trigger_description": dbus.String(described)}),
                                     signature="sa{sv}"))
        self.sessions[str(session)].shortcuts = [str(s[0]) for s in shortcuts]
        return self.answer(sender, options["handle_token"],
                           {"shortcuts": dbus.Array(given, signature="(sa{sv})")})

    @dbus.service.signal(PORTAL, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(PORTAL, signature="osta{sv}")
    def Deactivated(self, session, shortcut_id, timestamp, options):
        pass


class Test(dbus.service.Object):
    def __init__(self, bus, portal):
        super().__init__(bus, "/test")
        self.portal = portal

    @dbus.service.method("org.lumbrel.FakePortal", in_signature="s", out_signature="b")
    def Activate(self, shortcut_id):
        for path, session in self.portal.sessions.items():
            if shortcut_id in getattr(session, "shortcuts", []):
                say("activated", shortcut_id)
                self.portal.Activated(dbus.ObjectPath(path), shortcut_id, dbus.UInt64(0), {})
                self.portal.Deactivated(dbus.ObjectPath(path), shortcut_id, dbus.UInt64(0), {})
                return True
        say("not bound", shortcut_id)
        return False


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus)
Test(bus, portal)
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
say("serving")
GLib.MainLoop().run()
