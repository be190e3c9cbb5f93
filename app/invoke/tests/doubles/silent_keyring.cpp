// A keyring that never answers: it owns org.freedesktop.secrets on the
// session bus, prints "ready" once it does, then "call <member> <arguments>"
// for every method call it is sent, and answers none of them (a login
// keyring stuck on a prompt nobody sees) but the properties' reads and a
// plain session's opening, so that a client gets as far as asking for its
// items. SIGTERM ends it.
#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <string>

namespace {

// The service has no collections.
void answer_properties(GDBusConnection* bus, GDBusMessage* call, const std::string& member) {
    GDBusMessage* reply = g_dbus_message_new_method_reply(call);
    GVariant* none = g_variant_new_array(G_VARIANT_TYPE_OBJECT_PATH, nullptr, 0);
    if (member == "Get") {
        g_dbus_message_set_body(reply, g_variant_new("(v)", none));
    } else {
        GVariantBuilder all;
        g_variant_builder_init(&all, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&all, "{sv}", "Collections", none);
        g_dbus_message_set_body(reply, g_variant_new("(a{sv})", &all));
    }
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
}

// Only the plain algorithm: a client asking for another falls back to it.
void answer_session(GDBusConnection* bus, GDBusMessage* call) {
    GVariant* body = g_dbus_message_get_body(call);
    const gchar* algorithm = "";
    if (body && g_variant_n_children(body) > 0) {
        GVariant* first = g_variant_get_child_value(body, 0);
        if (g_variant_is_of_type(first, G_VARIANT_TYPE_STRING)) algorithm = g_variant_get_string(first, nullptr);
        g_variant_unref(first);
    }
    GDBusMessage* reply =
        std::string(algorithm) == "plain"
            ? g_dbus_message_new_method_reply(call)
            : g_dbus_message_new_method_error_literal(call, "org.freedesktop.DBus.Error.NotSupported", "plain only");
    if (std::string(algorithm) == "plain")
        g_dbus_message_set_body(reply, g_variant_new("(vo)", g_variant_new_string(""),
                                                     "/org/freedesktop/secrets/session/1"));
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
}

GDBusMessage* swallow(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer) {
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
    const char* member = g_dbus_message_get_member(message);
    const char* interface = g_dbus_message_get_interface(message);
    GVariant* body = g_dbus_message_get_body(message);
    gchar* arguments = body ? g_variant_print(body, FALSE) : g_strdup("()");
    std::printf("call %s %s\n", member ? member : "", arguments);
    std::fflush(stdout);
    g_free(arguments);
    if (interface && std::string(interface) == "org.freedesktop.DBus.Properties" && member)
        answer_properties(bus, message, member);
    else if (member && std::string(member) == "OpenSession")
        answer_session(bus, message);
    g_object_unref(message);
    return nullptr;
}

void on_name(GDBusConnection*, const gchar*, gpointer) {
    std::printf("ready\n");
    std::fflush(stdout);
}

void on_lost(GDBusConnection*, const gchar*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

gboolean on_term(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", error->message);
        return 1;
    }
    g_dbus_connection_add_filter(bus, swallow, nullptr, nullptr);
    const guint owner = g_bus_own_name_on_connection(bus, "org.freedesktop.secrets", G_BUS_NAME_OWNER_FLAGS_NONE,
                                                     on_name, on_lost, loop, nullptr);
    g_unix_signal_add(SIGTERM, on_term, loop);
    g_main_loop_run(loop);
    g_bus_unown_name(owner);
    g_object_unref(bus);
    g_main_loop_unref(loop);
    return 0;
}
