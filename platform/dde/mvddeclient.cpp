#include "platform/dde/mvddeclient.h"

#include <gio/gio.h>

#include "platform/dde/mvddebridge.h"
#include "platform/dde/mvsessionbus.h"

namespace {

// How long an instance may take to open what it is sent (a large page on a
// loaded machine).
constexpr int InstanceCallTimeoutMilliseconds = 60000;

// The reply of a call, or null; the owner does not start for it.
GVariant* Call(GDBusConnection* connection, const char* name, const char* path, const char* interface,
               const char* method, GVariant* parameters, const char* replyType, int timeout) {
    return g_dbus_connection_call_sync(connection, name, path, interface, method, parameters,
                                       G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START, timeout,
                                       nullptr, nullptr);
}

GVariant* CallInstance(GDBusConnection* connection, const char* method, GVariant* parameters,
                       const char* replyType) {
    return Call(connection, mvddebridge::BusName, mvddebridge::ObjectPath, mvddebridge::InterfaceName, method,
                parameters, replyType, InstanceCallTimeoutMilliseconds);
}

bool InstanceRuns(GDBusConnection* connection) {
    GVariant* reply =
        Call(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
             "NameHasOwner", g_variant_new("(s)", mvddebridge::BusName), "(b)", BusCallTimeoutMilliseconds);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned != FALSE;
}

// The conversation's execute and its end: Sent, or Failed.
int ExecuteAndTerminate(GDBusConnection* connection, guint32 conversation, const std::string& command) {
    GVariant* reply =
        CallInstance(connection, "Execute", g_variant_new("(us)", conversation, command.c_str()), "(b)");
    const int result = reply != nullptr ? mvddeclient::Sent : mvddeclient::Failed;
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
    // The conversation also ends when this connection leaves the bus.
    if (GVariant* ended = CallInstance(connection, "Terminate", g_variant_new("(u)", conversation), "()")) {
        g_variant_unref(ended);
    }
    return result;
}

int SendOn(GDBusConnection* connection, const std::string& application, const std::string& topic,
           const std::string& command) {
    if (!InstanceRuns(connection)) {
        return mvddeclient::NoInstance;
    }
    // The bus carries UTF-8 texts only.
    if (!g_utf8_validate(application.c_str(), -1, nullptr) || !g_utf8_validate(topic.c_str(), -1, nullptr) ||
        !g_utf8_validate(command.c_str(), -1, nullptr)) {
        return mvddeclient::Failed;
    }
    GVariant* reply = CallInstance(connection, "Initiate",
                                   g_variant_new("(ss)", application.c_str(), topic.c_str()), "(u)");
    if (reply == nullptr) {
        return mvddeclient::Failed;
    }
    guint32 conversation = 0;
    g_variant_get(reply, "(u)", &conversation);
    g_variant_unref(reply);
    if (conversation == 0) {
        return mvddeclient::Declined;
    }
    return ExecuteAndTerminate(connection, conversation, command);
}

} // namespace

int mvddeclient::Send(const std::string& application, const std::string& topic, const std::string& command) {
    GDBusConnection* connection = ConnectToSessionBus();
    if (connection == nullptr) {
        return NoSessionBus;
    }
    const int result = SendOn(connection, application, topic, command);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return result;
}
