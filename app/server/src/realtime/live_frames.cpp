/*
 * Turns the text of a realtime message into typed values in two stages. read_client_frame parses
 * the envelope; the caller then hands its payload to read_join or read_broadcast, according to the
 * event. Both stages use small member helpers that return pointers into the JSON they were given,
 * so that JSON must outlive them. A malformed frame or broadcast gives none, while a bad join
 * gives a reason the client can be told.
 */
#include "realtime/live_frames.hpp"

namespace orvane::server {
namespace {

using nlohmann::json;

// The member when `object` is an object that has it and it is not null; else none.
const json* member(const json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

const std::string* text_member(const json& object, const char* name) {
    const json* m = member(object, name);
    return m && m->is_string() ? &m->get_ref<const std::string&>() : nullptr;
}

// A member that must be an object when present: none when missing or null, an error when of another type.
std::expected<const json*, std::string> object_member(const json& object, const char* name, const char* path) {
    const json* m = member(object, name);
    if (m && !m->is_object()) return std::unexpected(std::string(path) + " must be an object");
    return m;
}

// Missing, null and an absent parent object all count as false, so a caller can pass on the
// pointer object_member gave without testing it for null.
std::expected<bool, std::string> flag_member(const json* object, const char* name, const char* path) {
    const json* m = object ? member(*object, name) : nullptr;
    if (!m) return false;
    if (!m->is_boolean()) return std::unexpected(std::string(path) + " must be true or false");
    return m->get<bool>();
}

}  // namespace

std::optional<ClientFrame> read_client_frame(std::string_view text) {
    // With exceptions off, bad JSON gives a discarded value, which is no object, so both lookups
    // below find nothing.
    json message = json::parse(text, nullptr, false);
    const std::string* topic = text_member(message, "topic");
    const std::string* event = text_member(message, "event");
    if (!topic || !event) return std::nullopt;
    ClientFrame frame{*topic, *event, json(), json()};
    // 9 is the length of the prefix: realtime:orvane-user:7 becomes orvane-user:7.
    if (frame.topic.starts_with("realtime:")) frame.topic.erase(0, 9);
    // Three cases: an object is copied, a missing or null payload becomes an empty object, and any
    // other type stays null, which read_join and read_broadcast refuse.
    if (const json* payload = member(message, "payload"); payload && payload->is_object()) frame.payload = *payload;
    else if (!payload) frame.payload = json::object();
    if (const json* ref = member(message, "ref"); ref && (ref->is_string() || ref->is_number())) frame.ref = *ref;
    return frame;
}

std::expected<JoinAsk, std::string> read_join(const json& payload) {
    if (!payload.is_object()) return std::unexpected("the join's payload must be an object");
    JoinAsk ask;
    if (const json* token = member(payload, "access_token")) {
        if (!token->is_string()) return std::unexpected("access_token must be a string");
        ask.access_token = token->get<std::string>();
    }
    auto config = object_member(payload, "config", "config");
    if (!config) return std::unexpected(config.error());
    if (!*config) return ask;
    auto broadcast = object_member(**config, "broadcast", "config.broadcast");
    if (!broadcast) return std::unexpected(broadcast.error());
    auto self = flag_member(*broadcast, "self", "config.broadcast.self");
    if (!self) return std::unexpected(self.error());
    ask.self = *self;
    // Only the type of ack is checked, as with enabled and private below; their values are not
    // kept.
    if (auto ack = flag_member(*broadcast, "ack", "config.broadcast.ack"); !ack) return std::unexpected(ack.error());
    auto presence = object_member(**config, "presence", "config.presence");
    if (!presence) return std::unexpected(presence.error());
    if (auto on = flag_member(*presence, "enabled", "config.presence.enabled"); !on) return std::unexpected(on.error());
    // Database-change feeds are not served; a join may still name them, as an array.
    if (const json* changes = member(**config, "postgres_changes"); changes && !changes->is_array())
        return std::unexpected("config.postgres_changes must be an array");
    if (auto priv = flag_member(*config, "private", "config.private"); !priv) return std::unexpected(priv.error());
    return ask;
}

std::optional<BroadcastAsk> read_broadcast(const json& payload) {
    if (!payload.is_object() || !text_member(payload, "type") || *text_member(payload, "type") != "broadcast")
        return std::nullopt;
    const std::string* event = text_member(payload, "event");
    if (!event) return std::nullopt;
    const json* inner = member(payload, "payload");
    // An inner payload of another type is replaced by an empty object, not refused, so the caller
    // can add members to it.
    return BroadcastAsk{*event, inner && inner->is_object() ? *inner : json::object()};
}

}  // namespace orvane::server
