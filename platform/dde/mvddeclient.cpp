/*
 * Posts one command to the instance that owns the bridge's bus name and reduces every outcome to
 * an mvsendresult. Post opens a connection for this call alone, PostOn makes the blocking call and
 * sorts its errors, and Post closes the connection again. No state outlives the call, so each post
 * stands by itself.
 */
#include "platform/dde/mvddeclient.h"

#include <gio/gio.h>

#include "platform/dde/mvddebridge.h"
#include "platform/dde/mvsessionbus.h"

namespace {

// Sent, NoInstance when the name has no owner, NoAnswer when the instance
// did not answer in time, Failed otherwise. The owner does not start for it.
int PostOn(GDBusConnection* connection, const std::string& application, const std::string& topic,
           const std::string& command) {
    // The bus carries UTF-8 texts only.
    if (!g_utf8_validate(application.c_str(), -1, nullptr) || !g_utf8_validate(topic.c_str(), -1, nullptr) ||
        !g_utf8_validate(command.c_str(), -1, nullptr)) {
        // Checked up front because g_variant_new takes only valid UTF-8 for an "s".
        return mvddeclient::Failed;
    }
    GError* error = nullptr;
    // The call consumes the floating variant, so the arguments need no unref. A reply of another
    // type than "()" comes back as an error, and so as Failed.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, mvddebridge::BusName, mvddebridge::ObjectPath, mvddebridge::InterfaceName, "Post",
        g_variant_new("(sss)", application.c_str(), topic.c_str(), command.c_str()), G_VARIANT_TYPE("()"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, mvddeclient::PostTimeoutMilliseconds, nullptr, &error);
    if (reply != nullptr) {
        g_variant_unref(reply);
        return mvddeclient::Sent;
    }
    // A null reply comes with error set. A missing owner is told apart from silence, since after a
    // timeout the command may still be carried out and posting again could run it twice.
    const int result = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
                           ? mvddeclient::NoInstance
                       : g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
                               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
                               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT)
                           ? mvddeclient::NoAnswer
                           : mvddeclient::Failed;
    g_error_free(error);
    return result;
}

} // namespace

int mvddeclient::Post(const std::string& application, const std::string& topic, const std::string& command) {
    GDBusConnection* connection = ConnectToSessionBus();
    if (connection == nullptr) {
        return NoSessionBus;
    }
    const int result = PostOn(connection, application, topic, command);
    // Closed explicitly before the last reference goes; the result is already in hand, so an error
    // while closing is ignored.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return result;
}
