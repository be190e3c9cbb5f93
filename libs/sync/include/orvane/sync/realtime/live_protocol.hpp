// The realtime channel on the wire: Phoenix channels, JSON format 1.0.0, over
// one websocket. Topics are written without the "realtime:" prefix inside the
// program; the envelope adds it (except for "phoenix"). Building a message
// cannot fail; an incoming frame the program does not understand is Ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace orvane::sync::live {

inline constexpr std::string_view kUserTopicPrefix = "orvane-user:";
inline constexpr std::string_view kStreamTopicPrefix = "orvane-stream:";

// What other parts ask the channel to broadcast.
namespace message {
struct Activity {
    std::string stream_id;
    bool editing = false;
};
struct Changed {
    std::string topic;  // complete: a user or a stream topic
};
struct Link {};
struct LinkStep {};
}  // namespace message
using LiveMessage = std::variant<message::Activity, message::Changed, message::Link, message::LinkStep>;

// The meaning of one incoming frame.
namespace event {
struct UserChanged {};
struct StreamChanged {};
struct Link {};
struct LinkStep {};
struct Activity {
    std::string stream_id;
    std::string user_id;
    bool editing = false;
};
struct Refused {
    std::string topic;
    std::string reason;
};
struct Closed {
    std::string topic;
};
struct Ignored {};
// The account is in a stream it was not in before ("shared" on the user topic).
struct ShareBegan {};
}  // namespace event
using LiveEvent = std::variant<event::UserChanged, event::StreamChanged, event::Link, event::LinkStep,
                               event::Activity, event::Refused, event::Closed, event::Ignored, event::ShareBegan>;

// "wss://host/realtime/v1/websocket?apikey=KEY&vsn=1.0.0" for an https backend, else none.
std::optional<std::string> realtime_socket_address(std::string_view backend_address, std::string_view anon_key);

std::string encode_live_message(std::string_view topic, std::string_view event, const nlohmann::json& payload,
                                std::uint64_t ref);
std::string build_join_message(std::string_view topic, std::string_view access_token, std::uint64_t ref);
std::string build_leave_message(std::string_view topic, std::uint64_t ref);
std::string build_heartbeat_message(std::uint64_t ref);

struct Broadcast {
    std::string topic;  // without "realtime:"
    std::string text;
};
Broadcast build_broadcast_message(const LiveMessage& message, std::string_view own_user_id, std::uint64_t ref);

LiveEvent classify_live_message(std::string_view text);

}  // namespace orvane::sync::live
