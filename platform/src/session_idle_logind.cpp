/*
 * Asks logind over D-Bus since when a login session has been idle. idle_since() connects on first
 * use, which also settles the session's object path, then reads IdleHint and, only for an idle
 * session, IdleSinceHint. The connection and the path are kept for later calls and are set
 * together in connect(). Failures come back as text, with the GLib error already freed.
 */
#include <gio/gio.h>

#include "orvane/platform/session_idle.hpp"

namespace orvane::platform {
namespace {

// Applies to each method call, not to opening the connection. A first idle_since() makes up to
// three calls (GetSession, IdleHint, IdleSinceHint), so their waits can add up to about 3 seconds.
constexpr int kCallTimeoutMs = 1000;

// Takes over the error and frees it, so the caller must not use it afterwards. Null gives "unknown
// error".
std::string take_error(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

class LogindIdleSource final : public SessionIdleSource {
public:
    LogindIdleSource(std::optional<std::string> session_id, std::string peer_address)
        : session_id_(std::move(session_id)), peer_address_(std::move(peer_address)) {}
    ~LogindIdleSource() override {
        if (bus_) g_object_unref(bus_);
    }

    // An empty optional means that the session is not idle or that no start time is known; an
    // error means that logind could not be asked. The time counts microseconds from the Unix
    // epoch, so 5000000 becomes the epoch plus 5 seconds.
    base::Result<std::optional<std::chrono::system_clock::time_point>, std::string> idle_since() override {
        if (auto connected = connect(); !connected) return std::unexpected(connected.error());
        auto idle = property("IdleHint", G_VARIANT_TYPE_BOOLEAN);
        if (!idle) return std::unexpected(idle.error());
        const bool is_idle = g_variant_get_boolean(*idle) != FALSE;
        g_variant_unref(*idle);
        if (!is_idle) return std::nullopt;
        auto since = property("IdleSinceHint", G_VARIANT_TYPE_UINT64);
        if (!since) return std::unexpected(since.error());
        const auto micros = g_variant_get_uint64(*since);
        g_variant_unref(*since);
        // Idle with no time given tells nothing about how long.
        if (micros == 0) return std::nullopt;
        return std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
    }

private:
    base::Result<void, std::string> connect() {
        // A set bus_ also means that path_ has been settled, so later calls skip the lookup.
        if (bus_) return {};
        GError* error = nullptr;
        // With a peer address the connection goes straight to that peer instead of the shared
        // system bus. Either way this object holds one reference, which the destructor drops.
        bus_ = peer_address_.empty()
                   ? g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error)
                   : g_dbus_connection_new_for_address_sync(peer_address_.c_str(),
                                                            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr,
                                                            nullptr, &error);
        if (!bus_) return std::unexpected("system bus: " + take_error(error));
        // Without an id, logind's "auto" is this process's session, else the
        // user's graphical one.
        if (!session_id_ || session_id_->empty()) {
            path_ = "/org/freedesktop/login1/session/auto";
            return {};
        }
        GVariant* reply = g_dbus_connection_call_sync(bus_, "org.freedesktop.login1", "/org/freedesktop/login1",
                                                      "org.freedesktop.login1.Manager", "GetSession",
                                                      g_variant_new("(s)", session_id_->c_str()), G_VARIANT_TYPE("(o)"),
                                                      G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
        if (!reply) {
            // Dropping the connection makes the next call start over. If bus_ stayed set,
            // connect() would report success while path_ is still empty.
            g_object_unref(bus_);
            bus_ = nullptr;
            return std::unexpected("login manager: " + take_error(error));
        }
        const gchar* path = nullptr;
        // "&o" lends a pointer into reply, so the path is copied before reply is released.
        g_variant_get(reply, "(&o)", &path);
        path_ = path ? path : "";
        g_variant_unref(reply);
        return {};
    }

    // Reads one property of the session. On success the caller owns the returned variant and must
    // unref it. connect() must have succeeded first, since bus_ and path_ are used unchecked.
    base::Result<GVariant*, std::string> property(const char* name, const GVariantType* type) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(bus_, "org.freedesktop.login1", path_.c_str(),
                                                      "org.freedesktop.DBus.Properties", "Get",
                                                      g_variant_new("(ss)", "org.freedesktop.login1.Session", name),
                                                      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                                                      nullptr, &error);
        if (!reply) return std::unexpected(std::string(name) + ": " + take_error(error));
        GVariant* value = nullptr;
        // Unpacking "v" gives a reference of its own, so the value outlives the reply.
        g_variant_get(reply, "(v)", &value);
        g_variant_unref(reply);
        // The reply signature only promises some variant. The typed getters in idle_since() need
        // the exact type, so it is checked here.
        if (!g_variant_is_of_type(value, type)) {
            g_variant_unref(value);
            return std::unexpected(std::string(name) + ": an answer of another type");
        }
        return value;
    }

    std::optional<std::string> session_id_;
    std::string peer_address_;
    GDBusConnection* bus_ = nullptr;
    std::string path_;
};

}  // namespace

std::unique_ptr<SessionIdleSource> make_logind_idle_source(std::optional<std::string> session_id,
                                                           std::string peer_address) {
    return std::make_unique<LogindIdleSource>(std::move(session_id), std::move(peer_address));
}

}  // namespace orvane::platform
