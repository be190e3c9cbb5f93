// A stand-in for the desktop's notification server on the session bus: it
// owns org.freedesktop.Notifications, prints "ready" once it does, and then
// one JSON line {"app", "summary", "body", "id", "replaces", "actions",
// "urgency", "silent"} for every Notify it is sent and {"closed", "known"}
// for every CloseNotification. A line "<id> <key>" on its standard input
// sends ActionInvoked for that id and key, as a user's click does.
// Its ids count from its first argument (1 without one); a close of an id
// it does not show is answered with an error, as servers do. SIGTERM ends
// it.
#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// GDBus checks calls against this description before on_call sees them, so the child numbers read
// there rest on the order here: in Notify, 0 is the application, 1 the id to replace, 3 the
// summary, 4 the body, 5 the actions and 6 the hints.
constexpr const char* kInterface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
        else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

// The last id given out; a new notification takes the next one. Once the loop runs, on_call alone
// touches this and showing, on the main loop, so neither has a lock.
guint32 last_id = 0;
// Ids notified and not yet closed. CloseNotification takes an id out; a click sent from standard
// input leaves it in.
std::set<guint32> showing;

// What the name's callbacks need, passed to them as user data. It lives on main's stack, and main
// gives up the name before freeing either part.
struct Server {
    GDBusNodeInfo* node;
    GMainLoop* loop;
};

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
             GDBusMethodInvocation* call, gpointer) {
    const std::string name = method;
    if (name == "GetServerInformation") {
        g_dbus_method_invocation_return_value(call, g_variant_new("(ssss)", "double", "orvane-tests", "1", "1.2"));
    } else if (name == "GetCapabilities") {
        const gchar* caps[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(call, g_variant_new("(^as)", caps));
    } else if (name == "Notify") {
        const gchar *app = nullptr, *summary = nullptr, *body = nullptr;
        // The "&s" texts are borrowed from params, which stays alive for the length of the call.
        g_variant_get_child(params, 0, "&s", &app);
        g_variant_get_child(params, 3, "&s", &summary);
        g_variant_get_child(params, 4, "&s", &body);
        guint32 replaces = 0;
        g_variant_get_child(params, 1, "u", &replaces);
        // A replacement keeps its id while that id is showing; otherwise a new one is taken.
        // Counting from 1, a Notify replacing 0 gets 1, and one replacing 1 gets 1 again; after 1
        // is closed, one replacing 1 gets 2.
        const guint32 id = showing.count(replaces) ? replaces : ++last_id;
        showing.insert(id);
        std::string actions = "[";
        GVariant* listed = g_variant_get_child_value(params, 5);
        for (gsize i = 0; i < g_variant_n_children(listed); ++i) {
            const gchar* item = nullptr;
            g_variant_get_child(listed, i, "&s", &item);
            // The list stays flat, as it came: the items "default" and "Open" are written as
            // ["default","Open"].
            actions += (i ? "," : "") + quoted(item);
        }
        actions += "]";
        g_variant_unref(listed);
        GVariant* hints = g_variant_get_child_value(params, 6);
        // The values that stand when a hint is absent or has another type, because a failed lookup
        // leaves its variable alone.
        guchar urgency = 1;
        gboolean silent = FALSE;
        g_variant_lookup(hints, "urgency", "y", &urgency);
        g_variant_lookup(hints, "suppress-sound", "b", &silent);
        g_variant_unref(hints);
        // Printed and flushed before the reply, so the record is already out when the caller
        // learns its id.
        std::printf("{\"app\":%s,\"summary\":%s,\"body\":%s,\"id\":%u,\"replaces\":%u,\"actions\":%s,"
                    "\"urgency\":%u,\"silent\":%s}\n",
                    quoted(app).c_str(), quoted(summary).c_str(), quoted(body).c_str(), id, replaces, actions.c_str(),
                    unsigned(urgency), silent ? "true" : "false");
        std::fflush(stdout);
        g_dbus_method_invocation_return_value(call, g_variant_new("(u)", id));
    } else if (name == "CloseNotification") {
        guint32 id = 0;
        g_variant_get_child(params, 0, "u", &id);
        // The line is printed for an unknown id as well, with known false; the erase count then
        // chooses between an empty reply and an error.
        const bool known = showing.erase(id) > 0;
        std::printf("{\"closed\":%u,\"known\":%s}\n", id, known ? "true" : "false");
        std::fflush(stdout);
        if (known) g_dbus_method_invocation_return_value(call, nullptr);
        else g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.Failed", "");
    } else {
        g_dbus_method_invocation_return_value(call, nullptr);
    }
}

// Null until on_bus has run; a click read before that is dropped.
GDBusConnection* connection = nullptr;

// "<id> <key>" from the test: the click it stands for.
gboolean on_input(GIOChannel* in, GIOCondition, gpointer) {
    gchar* line = nullptr;
    // End of input only removes this watch: the server keeps running and answering until SIGTERM
    // or the loss of its name.
    if (g_io_channel_read_line(in, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) return G_SOURCE_REMOVE;
    unsigned id = 0;
    char key[128] = {};
    // Both parts must be there, or the line is ignored without an answer. "5 default" sends id 5
    // with key default; the key ends at the first white space and is cut at 127 characters,
    // leaving room for the closing null. The id is not looked up in showing.
    if (connection && std::sscanf(line, "%u %127s", &id, key) == 2)
        g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked",
                                      g_variant_new("(us)", guint32(id), key), nullptr);
    g_free(line);
    return G_SOURCE_CONTINUE;
}

// GDBus calls this once connected but before it asks for the name, so the object is in place when
// the first client finds the name owned.
void on_bus(GDBusConnection* bus, const gchar*, gpointer data) {
    connection = bus;
    static const GDBusInterfaceVTable table = {on_call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications",
                                      static_cast<Server*>(data)->node->interfaces[0], &table, nullptr, nullptr,
                                      nullptr);
}

void on_name(GDBusConnection*, const gchar*, gpointer) {
    std::printf("ready\n");
    std::fflush(stdout);
}

// Also called when there is no session bus or another server holds the name; the program then ends
// without "ready".
void on_lost(GDBusConnection*, const gchar*, gpointer data) { g_main_loop_quit(static_cast<Server*>(data)->loop); }

gboolean on_term(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    // One less than the id wanted, because Notify counts up before it uses the number: an argument
    // of 7 stores 6, and the first notification gets 7.
    if (argc > 1) last_id = guint32(std::strtoul(argv[1], nullptr, 10)) - 1;
    Server server{g_dbus_node_info_new_for_xml(kInterface, nullptr), g_main_loop_new(nullptr, FALSE)};
    g_unix_signal_add(SIGTERM, on_term, server.loop);
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP), on_input, nullptr);
    const guint owner = g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                                       on_bus, on_name, on_lost, &server, nullptr);
    g_main_loop_run(server.loop);
    // Given up first, while the loop and the description its callbacks reach through server still
    // exist.
    g_bus_unown_name(owner);
    g_io_channel_unref(input);
    g_main_loop_unref(server.loop);
    g_dbus_node_info_unref(server.node);
    return 0;
}
