/*
 * Looks up the session bus's address and opens a new connection to it, which the caller must close
 * and unref.
 */
#include "platform/dde/mvsessionbus.h"

#include <gio/gio.h>

GDBusConnection* ConnectToSessionBus() {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (address == nullptr || g_str_has_prefix(address, "autolaunch:")) {
        g_free(address);
        return nullptr;
    }
    // The flags make GLib authenticate as a client and register with the bus, which calls by bus
    // name need.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (connection != nullptr) {
        g_dbus_connection_set_exit_on_close(connection, FALSE);
    }
    return connection;
}
