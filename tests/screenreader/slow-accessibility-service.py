#!/usr/bin/python3
# The session's accessibility service, on a session bus of a program's own,
# as a slow or busy desktop has it: it is there from the start, but tells
# where the accessibility bus is only once a line comes on its standard
# input. The program joins the screen reader that late.
#
#   slow-accessibility-service.py SESSION-BUS-ADDRESS
#
# SESSION-BUS-ADDRESS is the bus of the session that the real service
# answers on; this one serves the bus that DBUS_SESSION_BUS_ADDRESS names,
# and says "ready" on its standard output once it has its name there.

import sys

import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib

SERVICE = "org.a11y.Bus"
PATH = "/org/a11y/bus"
INTERFACES = """<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>"""


def main():
    real = Gio.DBusConnection.new_for_address_sync(sys.argv[1],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    address = real.call_sync(SERVICE, PATH, SERVICE, "GetAddress", None,
        GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]

    loop = GLib.MainLoop()
    waiting = []
    told = [False]

    def call(connection, sender, path, interface, method, parameters, invocation):
        if method != "GetAddress":
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)
        elif told[0]:
            invocation.return_value(GLib.Variant("(s)", (address,)))
        else:
            waiting.append(invocation)

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("b", True)

    def line(source, condition):
        if not sys.stdin.readline():
            loop.quit()
            return False
        told[0] = True
        for invocation in waiting:
            invocation.return_value(GLib.Variant("(s)", (address,)))
        waiting.clear()
        return True

    def acquired(connection, name):
        print("ready", flush=True)

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for interface in Gio.DBusNodeInfo.new_for_xml(INTERFACES).interfaces:
        session.register_object(PATH, interface, call, get_property, None)
    Gio.bus_own_name_on_connection(session, SERVICE, Gio.BusNameOwnerFlags.NONE, acquired,
        lambda connection, name: loop.quit())
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, line)
    loop.run()


main()
