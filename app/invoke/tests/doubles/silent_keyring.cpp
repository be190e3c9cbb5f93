// A keyring that never answers: it owns org.freedesktop.secrets on the
// session bus, prints "ready" once it does, then "call <member> <arguments>"
// for every method call it is sent, and answers none of them (a login
// keyring stuck on a prompt nobody sees) but the properties' reads and a
// plain session's opening, so that a client gets as far as asking for its
// items. SIGTERM ends it.
//
// With --keep it is a small working keyring instead: it keeps the items it
// is given (in memory, unlocked, plain secrets) and answers searches, reads,
// stores and deletions, until a line on its standard input tells it to
// stop: "silent" swallows every call from then on, "silent <text>" the
// calls that name <text> or touch an item with <text> among its attribute
// values, "answer" answers all again, and "items" prints "items" and each
// item's attribute values. Each deletion prints "gone" and the item's
// attribute values.
//
// "--keep FILE" keeps its items in FILE too, and starts from what is there;
// "--locked" starts locked as a login keyring read from disk is. "lock" locks
// it: it then shows its login collection, locked, and finds nothing until it
// is unlocked; "lock visible" locks it as a running gnome-keyring does, its
// items found but locked. An Unlock then asks through a prompt ("prompt
// shown" once the client shows it); "unlock" answers the prompt (or unlocks
// at once), and a dismissed prompt ends the keyring ("prompt dismissed"), as
// gnome-keyring does.
//
// "--no-login" starts it without a login keyring (a new session's): no
// collection and no default alias, and a store into the default collection
// asks to make one through a prompt ("create prompt shown"); "cancel"
// answers that prompt as its Cancel does, and "make-login" makes the login
// keyring, unlocked, as if another program had.
#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kCollection = "/org/freedesktop/secrets/collection/login";
constexpr const char* kSession = "/org/freedesktop/secrets/session/1";
constexpr const char* kPrompt = "/org/freedesktop/secrets/prompt/1";

struct Item {
    std::string path;
    std::map<std::string, std::string> attributes;
    std::string label;
    std::string secret;
    std::string content_type;
};

struct Keyring {
    bool keep = false;
    std::mutex mutex;  // the stdin reader and the bus's worker both reach it
    std::vector<Item> items;
    std::vector<std::string> silenced;
    bool all_silent = false;
    int next = 1;
    std::string file;
    bool shows_collection = false;
    bool locked = false;
    GDBusConnection* bus = nullptr;
    bool prompt_shown = false;
    // Locked with its items still found ("lock visible").
    bool finds_locked = false;
    // No login keyring yet; the prompt open is one to make it.
    bool no_login = false;
    bool create_prompt = false;
};

Keyring keyring;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string values_of(const Item& item) {
    std::string out;
    for (const auto& [name, value] : item.attributes)
        if (name != "xdg:schema") out += " " + value;
    return out;
}

void send(GDBusConnection* bus, GDBusMessage* reply) {
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
}

void reply_with(GDBusConnection* bus, GDBusMessage* call, GVariant* body) {
    GDBusMessage* reply = g_dbus_message_new_method_reply(call);
    g_dbus_message_set_body(reply, body);
    send(bus, reply);
}

GVariant* paths_of(const std::vector<const Item*>& items) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("ao"));
    for (const auto* item : items) g_variant_builder_add(&b, "o", item->path.c_str());
    return g_variant_builder_end(&b);
}

GVariant* attributes_of(const Item& item) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{ss}"));
    for (const auto& [name, value] : item.attributes) g_variant_builder_add(&b, "{ss}", name.c_str(), value.c_str());
    return g_variant_builder_end(&b);
}

std::map<std::string, std::string> read_attributes(GVariant* dict) {
    std::map<std::string, std::string> out;
    GVariantIter iter;
    const gchar* name = nullptr;
    const gchar* value = nullptr;
    g_variant_iter_init(&iter, dict);
    while (g_variant_iter_next(&iter, "{&s&s}", &name, &value)) out[name] = value;
    return out;
}

Item* item_at(const std::string& path) {
    for (auto& item : keyring.items)
        if (item.path == path) return &item;
    return nullptr;
}

std::string hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string unhex(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) out += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    return out;
}

// One line an item: label, content type, secret, then attribute names and
// values, each in hex and spaced apart.
void save_items() {
    if (keyring.file.empty()) return;
    std::string temporary = keyring.file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& item : keyring.items) {
            out << hex(item.label) << "- " << hex(item.content_type) << "- " << hex(item.secret) << "-";
            for (const auto& [name, value] : item.attributes) out << " " << hex(name) << "- " << hex(value) << "-";
            out << "\n";
        }
    }
    std::rename(temporary.c_str(), keyring.file.c_str());
}

void load_items() {
    std::ifstream in(keyring.file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> words;
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t end = line.find(' ', at);
            if (end == std::string::npos) end = line.size();
            std::string word = line.substr(at, end - at);
            if (!word.empty() && word.back() == '-') word.pop_back();
            words.push_back(unhex(word));
            at = end + 1;
        }
        if (words.size() < 3) continue;
        Item item{std::string(kCollection) + "/" + std::to_string(keyring.next++), {}, words[0], words[2], words[1]};
        for (std::size_t i = 3; i + 1 < words.size(); i += 2) item.attributes[words[i]] = words[i + 1];
        keyring.items.push_back(item);
    }
}

GVariant* collection_paths() {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("ao"));
    if (keyring.shows_collection) g_variant_builder_add(&b, "o", kCollection);
    return g_variant_builder_end(&b);
}

// The login collection's properties, once it shows.
void answer_collection(GDBusConnection* bus, GDBusMessage* call, const std::string& member) {
    std::vector<const Item*> all;
    if (!keyring.locked)
        for (const auto& item : keyring.items) all.push_back(&item);
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "Items", paths_of(all));
    g_variant_builder_add(&b, "{sv}", "Label", g_variant_new_string("Login"));
    g_variant_builder_add(&b, "{sv}", "Locked", g_variant_new_boolean(keyring.locked));
    g_variant_builder_add(&b, "{sv}", "Created", g_variant_new_uint64(0));
    g_variant_builder_add(&b, "{sv}", "Modified", g_variant_new_uint64(0));
    GVariant* dict = g_variant_ref_sink(g_variant_builder_end(&b));
    if (member == "Get") {
        const gchar* name = "";
        g_variant_get_child(g_dbus_message_get_body(call), 1, "&s", &name);
        GVariant* one = g_variant_lookup_value(dict, name, nullptr);
        reply_with(bus, call, g_variant_new("(v)", one ? one : g_variant_new_string("")));
        if (one) g_variant_unref(one);
    } else {
        reply_with(bus, call, g_variant_new("(@a{sv})", dict));
    }
    g_variant_unref(dict);
}

// The service shows the login collection once it was locked; an item has its
// attributes and label.
void answer_properties(GDBusConnection* bus, GDBusMessage* call, const std::string& member, const std::string& path) {
    if (keyring.keep && path == kCollection) {
        answer_collection(bus, call, member);
        return;
    }
    if (const Item* item = keyring.keep ? item_at(path) : nullptr) {
        GVariantBuilder all;
        g_variant_builder_init(&all, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&all, "{sv}", "Attributes", attributes_of(*item));
        g_variant_builder_add(&all, "{sv}", "Label", g_variant_new_string(item->label.c_str()));
        g_variant_builder_add(&all, "{sv}", "Locked", g_variant_new_boolean(keyring.locked));
        g_variant_builder_add(&all, "{sv}", "Created", g_variant_new_uint64(0));
        g_variant_builder_add(&all, "{sv}", "Modified", g_variant_new_uint64(0));
        GVariant* dict = g_variant_ref_sink(g_variant_builder_end(&all));
        if (member == "Get") {
            const gchar* name = "";
            g_variant_get_child(g_dbus_message_get_body(call), 1, "&s", &name);
            GVariant* one = g_variant_lookup_value(dict, name, nullptr);
            reply_with(bus, call, g_variant_new("(v)", one ? one : g_variant_new_string("")));
            if (one) g_variant_unref(one);
        } else {
            reply_with(bus, call, g_variant_new("(@a{sv})", dict));
        }
        g_variant_unref(dict);
        return;
    }
    GVariant* none = collection_paths();
    if (member == "Get") {
        reply_with(bus, call, g_variant_new("(v)", none));
    } else {
        GVariantBuilder all;
        g_variant_builder_init(&all, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&all, "{sv}", "Collections", none);
        reply_with(bus, call, g_variant_new("(a{sv})", &all));
    }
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
    if (std::string(algorithm) == "plain") {
        reply_with(bus, call, g_variant_new("(vo)", g_variant_new_string(""), kSession));
        return;
    }
    send(bus, g_dbus_message_new_method_error_literal(call, "org.freedesktop.DBus.Error.NotSupported", "plain only"));
}

bool silenced(const std::string& arguments, const std::string& path) {
    if (keyring.all_silent) return true;
    for (const auto& text : keyring.silenced) {
        if (arguments.find(text) != std::string::npos) return true;
        for (const auto& item : keyring.items) {
            const bool touched = item.path == path || arguments.find(item.path) != std::string::npos;
            if (!touched) continue;
            for (const auto& [name, value] : item.attributes)
                if (value.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

// The working keyring's answer; false leaves the call unanswered.
bool answer_kept(GDBusConnection* bus, GDBusMessage* call, const std::string& member, const std::string& path) {
    GVariant* body = g_dbus_message_get_body(call);
    if (member == "SearchItems") {
        GVariant* wanted = g_variant_get_child_value(body, 0);
        const auto want = read_attributes(wanted);
        g_variant_unref(wanted);
        std::vector<const Item*> found;
        for (const auto& item : keyring.items) {
            if (keyring.locked && !keyring.finds_locked) break;
            bool all = true;
            for (const auto& [name, value] : want) {
                auto it = item.attributes.find(name);
                if (it == item.attributes.end() || it->second != value) all = false;
            }
            if (all) found.push_back(&item);
        }
        if (keyring.locked) reply_with(bus, call, g_variant_new("(@ao@ao)", paths_of({}), paths_of(found)));
        else reply_with(bus, call, g_variant_new("(@ao@ao)", paths_of(found), paths_of({})));
        return true;
    }
    if (member == "GetSecrets") {
        GVariant* asked = g_variant_get_child_value(body, 0);
        GVariantBuilder b;
        g_variant_builder_init(&b, G_VARIANT_TYPE("a{o(oayays)}"));
        GVariantIter iter;
        const gchar* one = nullptr;
        g_variant_iter_init(&iter, asked);
        while (g_variant_iter_next(&iter, "&o", &one)) {
            const Item* item = item_at(one);
            if (!item) continue;
            g_variant_builder_add(
                &b, "{o(o@ay@ays)}", one, kSession, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
                g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, item->secret.data(), item->secret.size(), 1),
                item->content_type.c_str());
        }
        g_variant_unref(asked);
        reply_with(bus, call, g_variant_new("(@a{o(oayays)})", g_variant_builder_end(&b)));
        return true;
    }
    if (member == "CreateItem" && keyring.no_login) {
        send(bus, g_dbus_message_new_method_error_literal(call, "org.freedesktop.Secret.Error.NoSuchObject",
                                                          "no such collection"));
        return true;
    }
    if (member == "CreateItem") {
        GVariant* properties = g_variant_get_child_value(body, 0);
        GVariant* secret = g_variant_get_child_value(body, 1);
        gboolean replace = FALSE;
        g_variant_get_child(body, 2, "b", &replace);
        Item fresh;
        if (GVariant* a = g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Attributes", nullptr)) {
            fresh.attributes = read_attributes(a);
            g_variant_unref(a);
        }
        if (GVariant* l = g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Label", nullptr)) {
            fresh.label = g_variant_get_string(l, nullptr);
            g_variant_unref(l);
        }
        GVariant* value = g_variant_get_child_value(secret, 2);
        gsize size = 0;
        const auto* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &size, 1));
        fresh.secret.assign(bytes ? bytes : "", size);
        g_variant_unref(value);
        const gchar* type = "";
        g_variant_get_child(secret, 3, "&s", &type);
        fresh.content_type = type;
        g_variant_unref(secret);
        g_variant_unref(properties);
        Item* same = nullptr;
        for (auto& item : keyring.items)
            if (item.attributes == fresh.attributes) same = &item;
        if (same && replace) {
            fresh.path = same->path;
            *same = fresh;
        } else {
            fresh.path = std::string(kCollection) + "/" + std::to_string(keyring.next++);
            keyring.items.push_back(fresh);
            same = &keyring.items.back();
        }
        save_items();
        say("kept" + values_of(*same));
        reply_with(bus, call, g_variant_new("(oo)", same->path.c_str(), "/"));
        return true;
    }
    if (member == "Delete") {
        for (auto it = keyring.items.begin(); it != keyring.items.end(); ++it)
            if (it->path == path) {
                say("gone" + values_of(*it));
                keyring.items.erase(it);
                save_items();
                break;
            }
        reply_with(bus, call, g_variant_new("(o)", "/"));
        return true;
    }
    if (member == "Unlock" && keyring.locked) {
        say("prompt asked");
        reply_with(bus, call, g_variant_new("(@ao@o)", paths_of({}), g_variant_new_object_path(kPrompt)));
        return true;
    }
    if (member == "CreateCollection" && keyring.no_login) {
        keyring.create_prompt = true;
        say("create prompt asked");
        reply_with(bus, call, g_variant_new("(@o@o)", g_variant_new_object_path("/"), g_variant_new_object_path(kPrompt)));
        return true;
    }
    if (member == "Prompt" && path == kPrompt) {
        keyring.prompt_shown = true;
        reply_with(bus, call, g_variant_new("()"));
        say(keyring.create_prompt ? "create prompt shown" : "prompt shown");
        return true;
    }
    if (member == "Dismiss" && path == kPrompt) {
        say("prompt dismissed");
        std::_Exit(3);
    }
    if (member == "Unlock") {
        GVariant* asked = g_variant_get_child_value(body, 0);
        reply_with(bus, call, g_variant_new("(@ao@o)", asked, g_variant_new_object_path("/")));
        return true;
    }
    if (member == "ReadAlias") {
        reply_with(bus, call, g_variant_new("(o)", keyring.no_login ? "/" : kCollection));
        return true;
    }
    return false;
}

GDBusMessage* swallow(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer) {
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
    const char* member_c = g_dbus_message_get_member(message);
    const char* interface = g_dbus_message_get_interface(message);
    const char* path_c = g_dbus_message_get_path(message);
    const std::string member = member_c ? member_c : "";
    const std::string path = path_c ? path_c : "";
    GVariant* body = g_dbus_message_get_body(message);
    gchar* printed = body ? g_variant_print(body, FALSE) : g_strdup("()");
    const std::string arguments = printed;
    g_free(printed);
    say("call " + member + " " + arguments);
    std::lock_guard lock(keyring.mutex);
    const bool properties = interface && std::string(interface) == "org.freedesktop.DBus.Properties";
    if (properties) answer_properties(bus, message, member, path);
    else if (member == "OpenSession") answer_session(bus, message);
    // Else unanswered, as a keyring stuck on a prompt leaves it, unless kept.
    else if (keyring.keep && !silenced(arguments, path)) (void)answer_kept(bus, message, member, path);
    g_object_unref(message);
    return nullptr;
}

gboolean on_command(GIOChannel* channel, GIOCondition, gpointer loop) {
    gchar* line = nullptr;
    gsize length = 0;
    if (g_io_channel_read_line(channel, &line, &length, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
        g_free(line);
        return G_SOURCE_REMOVE;
    }
    std::string command(line ? line : "");
    g_free(line);
    while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
    std::lock_guard lock(keyring.mutex);
    if (command == "silent") keyring.all_silent = true;
    else if (command.starts_with("silent ")) keyring.silenced.push_back(command.substr(7));
    else if (command == "answer") {
        keyring.all_silent = false;
        keyring.silenced.clear();
    } else if (command == "lock" || command == "lock visible") {
        keyring.shows_collection = true;
        keyring.locked = true;
        keyring.finds_locked = command == "lock visible";
    } else if (command == "cancel" && keyring.prompt_shown) {
        keyring.prompt_shown = keyring.create_prompt = false;
        g_dbus_connection_emit_signal(keyring.bus, nullptr, kPrompt, "org.freedesktop.Secret.Prompt", "Completed",
                                      g_variant_new("(bv)", TRUE, g_variant_new_string("")), nullptr);
    } else if (command == "make-login") {
        keyring.no_login = false;
        keyring.shows_collection = true;
        keyring.locked = false;
    } else if (command == "unlock") {
        keyring.locked = false;
        if (keyring.prompt_shown) {
            keyring.prompt_shown = false;
            GVariant* opened = g_variant_new_objv(&kCollection, 1);
            g_dbus_connection_emit_signal(keyring.bus, nullptr, kPrompt, "org.freedesktop.Secret.Prompt", "Completed",
                                          g_variant_new("(bv)", FALSE, opened), nullptr);
        }
    } else if (command == "items") {
        std::string all = "items";
        for (const auto& item : keyring.items) all += values_of(item) + ";";
        say(all);
    }
    static_cast<void>(loop);
    say("done " + command);
    return G_SOURCE_CONTINUE;
}

void on_name(GDBusConnection*, const gchar*, gpointer) { say("ready"); }

void on_lost(GDBusConnection*, const gchar*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

gboolean on_term(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep") keyring.keep = true;
        else if (arg == "--locked") keyring.shows_collection = keyring.locked = true;
        else if (arg == "--no-login") keyring.no_login = true;
        else if (keyring.keep && keyring.file.empty()) keyring.file = arg;
    }
    if (!keyring.file.empty()) load_items();
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", error->message);
        return 1;
    }
    keyring.bus = bus;
    g_dbus_connection_add_filter(bus, swallow, nullptr, nullptr);
    const guint owner = g_bus_own_name_on_connection(bus, "org.freedesktop.secrets", G_BUS_NAME_OWNER_FLAGS_NONE,
                                                     on_name, on_lost, loop, nullptr);
    GIOChannel* input = g_io_channel_unix_new(0);
    if (keyring.keep) g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP), on_command, loop);
    g_unix_signal_add(SIGTERM, on_term, loop);
    g_main_loop_run(loop);
    g_io_channel_unref(input);
    g_bus_unown_name(owner);
    g_object_unref(bus);
    g_main_loop_unref(loop);
    return 0;
}
