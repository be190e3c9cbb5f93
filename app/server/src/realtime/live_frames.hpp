// Reading what a realtime client sends. Every member is looked up and its type
// checked before it is used, so no frame a client can write reaches an
// unchecked access. Pure functions; any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::server {

// One frame's envelope. The topic is without "realtime:"; the payload is an
// object or, when the frame carried anything else there, null.
struct ClientFrame {
    std::string topic;
    std::string event;
    nlohmann::json payload;
    nlohmann::json ref;  // echoed in replies: the frame's string or number, else null
};

// None for what is not a frame: not JSON, not an object, or a topic or event that is not a string.
std::optional<ClientFrame> read_client_frame(std::string_view text);

// What a join asks for; the token is the caller's to wipe.
struct JoinAsk {
    std::string access_token;  // empty when the payload has none
    bool self = false;         // the sender's broadcasts come back to it
};

// The join of a payload (null when the frame's was not an object), or the reason it is refused.
// Members may be missing or null; present ones must have the types the protocol gives them.
std::expected<JoinAsk, std::string> read_join(const nlohmann::json& payload);

// A broadcast a client sends: its event and inner payload (an object; empty when it sent none).
struct BroadcastAsk {
    std::string event;
    nlohmann::json inner;
};

// None when the payload is not a broadcast of type "broadcast" with a string event.
std::optional<BroadcastAsk> read_broadcast(const nlohmann::json& payload);

}  // namespace orvane::server
