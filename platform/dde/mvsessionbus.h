// A private connection to the desktop session's D-Bus bus, for the DDE
// bridge and its callers: never the shared one of the process (closing it
// is ours to decide, and losing the bus never ends the process), and never
// a bus started only for us (GLib's autolaunch, a daemon that would outlive
// the program).
#pragma once

typedef struct _GDBusConnection GDBusConnection;

// How long a call to the bus itself may take.
constexpr int BusCallTimeoutMilliseconds = 5000;

// The connection, or null when the session has no bus.
GDBusConnection* ConnectToSessionBus();
