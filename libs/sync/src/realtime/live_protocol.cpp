/*
 * Builds the JSON frames sent over the realtime socket and sorts incoming ones into LiveEvents.
 * Callers use topics without the wire prefix: encode_live_message() adds it on the way out and
 * classify_live_message() strips it on the way in. The message builders differ in event and
 * payload and all end in encode_live_message(). Incoming text may have any shape, so whatever does
 * not fit becomes Ignored instead of an error.
 */
#include "orvane/sync/realtime/live_protocol.hpp"

namespace orvane::sync::live {

using nlohmann::json;

namespace {

constexpr std::string_view kWirePrefix = "realtime:";

// Joins lambdas into one visitor. std::visit needs an overload for each alternative, so a new
// LiveMessage type fails to compile until it is handled.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};

// A member of the expected type, or null when missing or of another type.
const json* member(const json& object, const char* name, json::value_t type) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    if (it == object.end() || it->type() != type) return nullptr;
    return &*it;
}

const std::string* text_member(const json& object, const char* name) {
    const json* m = member(object, name, json::value_t::string);
    return m ? &m->get_ref<const std::string&>() : nullptr;
}

bool text_is(const json& object, const char* name, std::string_view value) {
    const std::string* t = text_member(object, name);
    return t && *t == value;
}

}  // namespace

std::optional<std::string> realtime_socket_address(std::string_view backend_address, std::string_view anon_key) {
    constexpr std::string_view scheme = "https://";
    // Without an https address there is no socket address to give, and the channel's run() ends at
    // once.
    if (!backend_address.starts_with(scheme)) return std::nullopt;
    std::string_view rest = backend_address.substr(scheme.size());
    while (rest.ends_with('/')) rest.remove_suffix(1);
    return "wss://" + std::string(rest) + "/realtime/v1/websocket?apikey=" + std::string(anon_key) + "&vsn=1.0.0";
}

std::string encode_live_message(std::string_view topic, std::string_view event, const json& payload,
                                std::uint64_t ref) {
    json envelope = json::object();
    // The phoenix topic, used by heartbeats, belongs to the socket itself and not to a channel, so
    // it goes without the prefix.
    envelope["topic"] = topic == "phoenix" ? std::string(topic) : std::string(kWirePrefix) + std::string(topic);
    envelope["event"] = event;
    envelope["payload"] = payload.is_object() ? payload : json::object();
    // Sent as text, not as a number: 7 becomes "7".
    envelope["ref"] = std::to_string(ref);
    return envelope.dump();
}

std::string build_join_message(std::string_view topic, std::string_view access_token, std::uint64_t ref) {
    // nlohmann reads a braced list of pairs that start with a string as an object, but an empty {}
    // as null, hence json::array().
    json config = {{"broadcast", {{"self", false}, {"ack", false}}},
                   {"presence", {{"enabled", false}}},
                   {"postgres_changes", json::array()},
                   {"private", true}};
    return encode_live_message(topic, "phx_join", {{"config", config}, {"access_token", access_token}}, ref);
}

std::string build_leave_message(std::string_view topic, std::uint64_t ref) {
    return encode_live_message(topic, "phx_leave", json::object(), ref);
}

std::string build_heartbeat_message(std::uint64_t ref) {
    return encode_live_message("phoenix", "heartbeat", json::object(), ref);
}

// Returns the topic next to the text so that serve() can check it against the joined ones, which
// carry no wire prefix either. The envelope's own event is broadcast; the kind of message stands
// one level down, in the payload's event.
Broadcast build_broadcast_message(const LiveMessage& message, std::string_view own_user_id, std::uint64_t ref) {
    const std::string user_topic = std::string(kUserTopicPrefix) + std::string(own_user_id);
    struct Parts {
        std::string topic, event;
        json inner;
    };
    Parts p = std::visit(
        Overload{
            [&](const message::Activity& a) {
                return Parts{std::string(kStreamTopicPrefix) + a.stream_id, "activity",
                             json{{"user", own_user_id}, {"kind", a.editing ? "editing" : "adding"}}};
            },
            [&](const message::Changed& c) { return Parts{c.topic, "changed", json::object()}; },
            [&](const message::Link&) { return Parts{user_topic, "link", json::object()}; },
            [&](const message::LinkStep&) { return Parts{user_topic, "link-step", json::object()}; },
        },
        message);
    json payload = {{"type", "broadcast"}, {"event", p.event}, {"payload", p.inner}};
    std::string text = encode_live_message(p.topic, "broadcast", payload, ref);
    return {std::move(p.topic), std::move(text)};
}

LiveEvent classify_live_message(std::string_view text) {
    // With exceptions turned off, bad text gives a discarded value.
    json frame = json::parse(text, nullptr, false);
    if (frame.is_discarded()) return event::Ignored{};
    std::string_view t;
    // t points into frame, so frame has to stay unchanged below; a missing topic leaves t empty.
    if (const std::string* topic = text_member(frame, "topic")) t = *topic;
    while (t.starts_with(kWirePrefix)) t.remove_prefix(kWirePrefix.size());
    const std::string* name = text_member(frame, "event");
    if (!name) return event::Ignored{};
    static const json empty = json::object();
    const json* payload_member = member(frame, "payload", json::value_t::object);
    const json& payload = payload_member ? *payload_member : empty;
    const std::string topic(t);

    if (*name == "system") {
        if (text_is(payload, "status", "error")) return event::Closed{topic};
        return event::Ignored{};
    }
    if (*name == "phx_close" || *name == "phx_error") {
        // On phoenix there is no channel to report as closed.
        if (topic != "phoenix") return event::Closed{topic};
        return event::Ignored{};
    }
    if (*name == "phx_reply") {
        // Successful replies, such as a heartbeat's, need no action.
        if (!text_is(payload, "status", "error") || topic == "phoenix") return event::Ignored{};
        std::string reason = "refused";
        if (const json* response = member(payload, "response", json::value_t::object)) {
            if (const std::string* r = text_member(*response, "reason")) reason = *r;
        }
        return event::Refused{topic, std::move(reason)};
    }
    if (*name != "broadcast") return event::Ignored{};

    const std::string* kind = text_member(payload, "event");
    if (!kind) return event::Ignored{};
    const bool on_user = t.starts_with(kUserTopicPrefix);
    const bool on_stream = t.starts_with(kStreamTopicPrefix);
    if (*kind == "link") return on_user ? LiveEvent{event::Link{}} : LiveEvent{event::Ignored{}};
    if (*kind == "link-step") return on_user ? LiveEvent{event::LinkStep{}} : LiveEvent{event::Ignored{}};
    // Here a topic that is not a stream counts as the user's, while the other kinds are ignored on
    // a wrong topic.
    if (*kind == "changed") return on_stream ? LiveEvent{event::StreamChanged{}} : LiveEvent{event::UserChanged{}};
    if (*kind == "shared") return on_user ? LiveEvent{event::ShareBegan{}} : LiveEvent{event::Ignored{}};
    if (*kind == "activity") {
        if (!on_stream) return event::Ignored{};
        const json* inner = member(payload, "payload", json::value_t::object);
        if (!inner) return event::Ignored{};
        const std::string* user = text_member(*inner, "user");
        const std::string* activity = text_member(*inner, "kind");
        if (!user || !activity || (*activity != "adding" && *activity != "editing")) return event::Ignored{};
        // The stream id is the topic with its prefix cut off; the last value is true for editing
        // and false for adding.
        return event::Activity{std::string(t.substr(kStreamTopicPrefix.size())), *user, *activity == "editing"};
    }
    return event::Ignored{};
}

}  // namespace orvane::sync::live
