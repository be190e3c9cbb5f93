// A desktop on demand: a screen that locks and a tray that shows.
//
// With --login it owns org.freedesktop.login1
// on the system bus, as the login manager does, with one session "c7" that
// GetSession("c7") and GetSessionByPID find and whose LockedHint can be read;
// it prints "ready" once it is there. Lines on its standard input make it
// speak: "lock" and "unlock" send the session's Lock and Unlock, "hint true"
// and "hint false" set LockedHint and say so in PropertiesChanged, and
// "gnome true", "freedesktop true" (or false) send the screen saver's
// ActiveChanged of that interface on the session bus. Each line is answered
// "done <line>" once sent.
//
// With --tray it also owns org.kde.StatusNotifierWatcher on the session bus,
// with a host registered, and takes the items registered with it, as a
// desktop that shows the tray does; "tray gone" lets the name go, as a
// desktop whose panel ended. SIGTERM ends it.
#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The one object path for the session: GetSession and GetSessionByPID hand it out, and Lock,
// Unlock and PropertiesChanged are sent from it, so a client that subscribes on the path it was
// given hears them.
constexpr const char* kSessionPath = "/org/freedesktop/login1/session/c7";

// State shared by the message filters, the command reader and main. system stays null without
// --login, and emit then drops what is meant for it. tray is a flag, 1 from the name request until
// "tray gone".
struct Desktop {
    guint tray = 0;
    GDBusConnection* system = nullptr;
    GDBusConnection* session = nullptr;
    bool locked_hint = false;
};

Desktop desktop;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Standard output to a pipe is block buffered, so without the flush a test waiting for "ready"
    // or "done" would hang.
    std::fflush(stdout);
}

// Answers a call by hand, since the filters take calls before GDBus looks for a registered object.
// The message takes over a floating body, as g_variant_new returns it; a null body makes an empty
// reply.
void reply_with(GDBusConnection* bus, GDBusMessage* call, GVariant* body) {
    GDBusMessage* reply = g_dbus_message_new_method_reply(call);
    g_dbus_message_set_body(reply, body);
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
}

void reply_error(GDBusConnection* bus, GDBusMessage* call, const char* name, const char* text) {
    GDBusMessage* reply = g_dbus_message_new_method_error_literal(call, name, text);
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
}

// A GDBus message filter: returning the message lets it go on its way, returning null swallows it,
// and the filter must then release it itself. Filters run on GDBus's worker thread, so the answer
// is sent without waiting for anything.
GDBusMessage* answer_tray(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer) {
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
    const char* destination = g_dbus_message_get_destination(message);
    // The same connection carries the replies to name_call and other traffic; what is not
    // addressed to the watcher's name has to pass through untouched.
    if (!destination || std::strcmp(destination, "org.kde.StatusNotifierWatcher") != 0) return message;
    const std::string member = g_dbus_message_get_member(message) ? g_dbus_message_get_member(message) : "";
    if (member == "Get") {
        const gchar* name = "";
        // Get carries the interface and then the property, so child 1 is the property's name. "&s"
        // borrows the text from the message body, which the copy below outlives.
        g_variant_get_child(g_dbus_message_get_body(message), 1, "&s", &name);
        const std::string property = name;
        // Any property but the two named here reads as true; IsStatusNotifierHostRegistered is
        // answered this way, in agreement with GetAll below.
        GVariant* value = property == "ProtocolVersion" ? g_variant_new_int32(0)
                          : property == "RegisteredStatusNotifierItems"
                              ? g_variant_new_strv(nullptr, 0)
                              : g_variant_new_boolean(TRUE);
        reply_with(bus, message, g_variant_new("(v)", value));
    } else if (member == "GetAll") {
        GVariantBuilder all;
        g_variant_builder_init(&all, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&all, "{sv}", "IsStatusNotifierHostRegistered", g_variant_new_boolean(TRUE));
        g_variant_builder_add(&all, "{sv}", "ProtocolVersion", g_variant_new_int32(0));
        g_variant_builder_add(&all, "{sv}", "RegisteredStatusNotifierItems", g_variant_new_strv(nullptr, 0));
        // Building the tuple ends the builder and takes its contents, so there is nothing to clear
        // afterwards.
        reply_with(bus, message, g_variant_new("(a{sv})", &all));
    } else {
        // RegisterStatusNotifierItem and the like: taken.
        reply_with(bus, message, nullptr);
    }
    g_object_unref(message);
    return nullptr;
}

// The login manager's side, with the same contract as answer_tray. A method it does not know gets
// an error instead of an empty reply, GetAll included, so properties have to be read one at a time
// with Get.
GDBusMessage* answer(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer) {
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
    const char* destination = g_dbus_message_get_destination(message);
    if (!destination || std::strcmp(destination, "org.freedesktop.login1") != 0) return message;
    const std::string member = g_dbus_message_get_member(message) ? g_dbus_message_get_member(message) : "";
    GVariant* body = g_dbus_message_get_body(message);
    if (member == "GetSession") {
        const gchar* id = "";
        g_variant_get_child(body, 0, "&s", &id);
        if (std::string(id) == "c7") reply_with(bus, message, g_variant_new("(o)", kSessionPath));
        else reply_error(bus, message, "org.freedesktop.login1.NoSuchSession", "No session with this id");
    } else if (member == "GetSessionByPID") {
        // The process id is not read: whichever process is asked about belongs to c7.
        reply_with(bus, message, g_variant_new("(o)", kSessionPath));
    } else if (member == "Get") {
        const gchar* name = "";
        g_variant_get_child(body, 1, "&s", &name);
        const std::string property = name;
        // The type has to fit the property: IdleSinceHint is a 64-bit number, the rest are
        // booleans. LockedHint gives the last "hint" set, false before the first; any other name
        // reads as false.
        GVariant* value = property == "IdleSinceHint" ? g_variant_new_uint64(0)
                                                      : g_variant_new_boolean(property == "LockedHint" &&
                                                                              desktop.locked_hint);
        reply_with(bus, message, g_variant_new("(v)", value));
    } else {
        reply_error(bus, message, "org.freedesktop.DBus.Error.UnknownMethod", "not here");
    }
    g_object_unref(message);
    return nullptr;
}

// Asks the bus itself for the watcher's name or gives it back. The two methods take different
// arguments: RequestName wants flags (0 here) after the name, ReleaseName the name alone. The call
// blocks until the bus has answered, so what follows it can count on the request having been
// handled.
void name_call(GDBusConnection* bus, const char* member) {
    GVariant* args = std::string(member) == "RequestName" ? g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 0u)
                                                            : g_variant_new("(s)", "org.kde.StatusNotifierWatcher");
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", member, args, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
}

// Broadcasts a signal, the null destination meaning every subscriber. The flush waits until it has
// left the process, so "done" is not printed while the signal still sits in a queue.
void emit(GDBusConnection* bus, const char* path, const char* iface, const char* member, GVariant* body) {
    if (!bus) return;
    g_dbus_connection_emit_signal(bus, nullptr, path, iface, member, body, nullptr);
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
}

// Handles one line per call on the main loop. End of input or a read error ends the program as
// SIGTERM does, so a test that dies and closes the pipe leaves no double behind.
gboolean on_command(GIOChannel* channel, GIOCondition, gpointer loop) {
    gchar* line = nullptr;
    gsize length = 0;
    if (g_io_channel_read_line(channel, &line, &length, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
        g_free(line);
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }
    std::string command(line ? line : "");
    g_free(line);
    while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
    // Whatever does not end in " true" counts as false: "gnome true" sends ActionChanged's
    // counterpart ActiveChanged with true, "gnome false" sends it with false.
    const bool on = command.ends_with(" true");
    if (command == "lock" || command == "unlock") {
        emit(desktop.system, kSessionPath, "org.freedesktop.login1.Session", command == "lock" ? "Lock" : "Unlock",
             nullptr);
    } else if (command.starts_with("hint ")) {
        // Set before the signal goes out, so a client that reads LockedHint back on hearing
        // PropertiesChanged gets the new value. The null in the signal's body stands for an empty
        // list of invalidated properties.
        desktop.locked_hint = on;
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&changed, "{sv}", "LockedHint", g_variant_new_boolean(on));
        emit(desktop.system, kSessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
             g_variant_new("(sa{sv}as)", "org.freedesktop.login1.Session", &changed, nullptr));
    } else if (command == "tray gone") {
        // The flag keeps a second "tray gone" from releasing again; it is still answered "done".
        // The filter stays installed, but the bus no longer routes calls for the name here.
        if (desktop.tray) name_call(desktop.session, "ReleaseName");
        desktop.tray = 0;
    } else if (command.starts_with("gnome ")) {
        emit(desktop.session, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged",
             g_variant_new("(b)", on));
    } else if (command.starts_with("freedesktop ")) {
        emit(desktop.session, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged",
             g_variant_new("(b)", on));
    }
    say("done " + command);
    return G_SOURCE_CONTINUE;
}

void on_name(GDBusConnection*, const gchar*, gpointer) { say("ready"); }

// GDBus calls this too when the name cannot be had at the start, so the program then ends without
// saying "ready".
void on_lost(GDBusConnection*, const gchar*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

// g_unix_signal_add runs this from the main loop and not inside the signal handler, so quitting
// the loop is allowed and main's cleanup still runs.
gboolean on_term(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    bool login = false, tray = false;
    for (int i = 1; i < argc; ++i) {
        login = login || std::string(argv[i]) == "--login";
        tray = tray || std::string(argv[i]) == "--tray";
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GError* error = nullptr;
    // Needed in every mode, since the screen saver signals go out on it even without --tray.
    desktop.session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!desktop.session) {
        std::fprintf(stderr, "no session bus: %s\n", error->message);
        return 1;
    }
    if (tray) {
        // Installed before the name is requested, so the first call that reaches the name already
        // finds its answer.
        g_dbus_connection_add_filter(desktop.session, answer_tray, nullptr, nullptr);
        // Owned before "ready", so the program finds the tray from its start.
        name_call(desktop.session, "RequestName");
        desktop.tray = 1;
    }
    // Stays 0 without --login, which tells the cleanup that there is no name to give up.
    guint owner = 0;
    if (login) {
        desktop.system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
        if (!desktop.system) {
            std::fprintf(stderr, "no system bus: %s\n", error->message);
            return 1;
        }
        // Again the filter comes before the name. The name's callbacks run from the main loop, so
        // "ready" is printed once the loop below is running, with a tray requested earlier already
        // in place.
        g_dbus_connection_add_filter(desktop.system, answer, nullptr, nullptr);
        owner = g_bus_own_name_on_connection(desktop.system, "org.freedesktop.login1", G_BUS_NAME_OWNER_FLAGS_NONE,
                                             on_name, on_lost, loop, nullptr);
    } else {
        say("ready");
    }
    GIOChannel* input = g_io_channel_unix_new(0);
    // Hang-up is watched as well as input, so a closed pipe wakes on_command. The cast is needed
    // because combining the two flags gives an int in C++.
    g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP), on_command, loop);
    g_unix_signal_add(SIGTERM, on_term, loop);
    g_main_loop_run(loop);
    g_io_channel_unref(input);
    if (owner) g_bus_unown_name(owner);
    if (desktop.system) g_object_unref(desktop.system);
    g_object_unref(desktop.session);
    g_main_loop_unref(loop);
    return 0;
}
