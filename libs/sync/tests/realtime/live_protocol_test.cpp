// The realtime channel's messages as the server reads and writes them.
#include <gtest/gtest.h>

#include "orvane/sync/realtime/live_channel.hpp"
#include "orvane/sync/realtime/live_protocol.hpp"

namespace orvane::sync::live {
namespace {

using nlohmann::json;

// The scheme must match exactly in lower case: http, HTTPS and an address that is already wss all
// give nullopt. A port is kept and trailing slashes go, however many there are, so the three in
// the first row leave a single one before the path. The key goes into the query as given, with its
// plus sign unescaped.
TEST(LiveProtocol, SocketAddressFromTheBackendAddress) {
    struct Case {
        const char* backend;
        std::optional<std::string> address;
    } cases[] = {
        {"https://db.example.org///", "wss://db.example.org/realtime/v1/websocket?apikey=k+y&vsn=1.0.0"},
        {"https://127.0.0.1:8443", "wss://127.0.0.1:8443/realtime/v1/websocket?apikey=k+y&vsn=1.0.0"},
        {"http://db.example.org", std::nullopt},
        {"HTTPS://db.example.org", std::nullopt},
        {"wss://db.example.org", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(realtime_socket_address(c.backend, "k+y"), c.address) << c.backend;
}

TEST(LiveProtocol, OutgoingMessagesAreCompactEnvelopes) {
    // The whole text is compared, so the order of the keys counts; nlohmann's json keeps an
    // object's keys sorted, which puts event first and topic last. The number 7 goes out as the
    // string "7".
    EXPECT_EQ(build_heartbeat_message(7), R"({"event":"heartbeat","payload":{},"ref":"7","topic":"phoenix"})");
    EXPECT_EQ(build_leave_message("orvane-user:u", 12),
              R"({"event":"phx_leave","payload":{},"ref":"12","topic":"realtime:orvane-user:u"})");
    // The join is parsed before it is compared, so key order has no say here, but a field added to
    // or dropped from the config still fails the test.
    json join = json::parse(build_join_message("orvane-stream:s", "tok", 1));
    EXPECT_EQ(join, json::parse(R"({"topic":"realtime:orvane-stream:s","event":"phx_join","ref":"1",
        "payload":{"access_token":"tok","config":{"broadcast":{"self":false,"ack":false},
        "presence":{"enabled":false},"postgres_changes":[],"private":true}}})"));

    struct Case {
        // topic is written without the "realtime:" prefix, event is the inner event's name, and
        // inner is the innermost payload.
        LiveMessage message;
        std::string topic, event;
        json inner;
    } cases[] = {
        {message::Activity{"s1", true}, "orvane-stream:s1", "activity", {{"user", "me"}, {"kind", "editing"}}},
        {message::Activity{"s1", false}, "orvane-stream:s1", "activity", {{"user", "me"}, {"kind", "adding"}}},
        {message::Changed{"orvane-stream:s2"}, "orvane-stream:s2", "changed", json::object()},
        {message::Link{}, "orvane-user:me", "link", json::object()},
        {message::LinkStep{}, "orvane-user:me", "link-step", json::object()},
    };
    for (const auto& c : cases) {
        // "me" is the sender: it fills the user field of an activity and names the orvane-user:me
        // topic for the two link messages. The event is nested twice: the outer one is "broadcast"
        // for each message and the inner one tells them apart.
        auto b = build_broadcast_message(c.message, "me", 3);
        // The returned topic is bare, while the one inside the text carries the prefix.
        EXPECT_EQ(b.topic, c.topic);
        json sent = json::parse(b.text);
        EXPECT_EQ(sent["topic"], "realtime:" + c.topic);
        EXPECT_EQ(sent["event"], "broadcast");
        EXPECT_EQ(sent["ref"], "3");
        EXPECT_EQ(sent["payload"], (json{{"type", "broadcast"}, {"event", c.event}, {"payload", c.inner}}));
    }
}

// The frame a test feeds in, with a null ref. Its payload is set at will, so replies can lack the
// fields a full one would have.
std::string frame(const std::string& topic, const std::string& event, const json& payload) {
    return json{{"topic", topic}, {"event", event}, {"payload", payload}, {"ref", nullptr}}.dump();
}

// The default is an empty object because a default-made json is null, which would dump as null
// rather than {}.
json pushed(const std::string& event, json inner = json::object()) {
    return {{"type", "broadcast"}, {"event", event}, {"payload", std::move(inner)}};
}

// Three things decide the outcome: the event name, whether the topic is the user's, a stream's or
// the connection's own "phoenix", and then the payload. The same event can therefore count on one
// topic and be ignored on the other: "link" is heard on the user's topic only, "activity" on a
// stream's only.
TEST(LiveProtocol, IncomingFramesAreClassified) {
    // "realtime:" is nine characters, so user.substr(9) is the bare topic. The row that uses it
    // doubles the prefix, and the expected topic has lost both. A refusal without a reason in its
    // response is given the reason "refused", and a topic that is a number reads as an empty one.
    const std::string user = "realtime:orvane-user:u", stream = "realtime:orvane-stream:s9";
    struct Case {
        std::string text;
        LiveEvent expected;
    } cases[] = {
        {"not json", event::Ignored{}},
        {frame(user, "phx_reply", {{"status", "ok"}, {"response", json::object()}}), event::Ignored{}},
        {frame(stream, "phx_reply", {{"status", "error"}}), event::Refused{"orvane-stream:s9", "refused"}},
        {frame("realtime:realtime:" + user.substr(9), "phx_reply",
               {{"status", "error"}, {"response", {{"reason", "no way"}}}}),
         event::Refused{"orvane-user:u", "no way"}},
        {frame("phoenix", "phx_reply", {{"status", "error"}}), event::Ignored{}},
        {frame(user, "phx_close", json::object()), event::Closed{"orvane-user:u"}},
        {frame("phoenix", "phx_error", json::object()), event::Ignored{}},
        {frame(user, "system", {{"status", "error"}}), event::Closed{"orvane-user:u"}},
        {frame(user, "system", {{"status", "ok"}}), event::Ignored{}},
        {frame(stream, "broadcast", pushed("changed")), event::StreamChanged{}},
        {frame(user, "broadcast", pushed("changed")), event::UserChanged{}},
        {frame(user, "broadcast", pushed("link")), event::Link{}},
        {frame(stream, "broadcast", pushed("link")), event::Ignored{}},
        {frame(user, "broadcast", pushed("link-step")), event::LinkStep{}},
        {frame(stream, "broadcast", pushed("link-step")), event::Ignored{}},
        {frame(user, "broadcast", pushed("shared")), event::ShareBegan{}},
        {frame(stream, "broadcast", pushed("shared")), event::Ignored{}},
        {frame(stream, "broadcast", pushed("activity", {{"user", "w"}, {"kind", "editing"}})),
         event::Activity{"s9", "w", true}},
        {frame(stream, "broadcast", pushed("activity", {{"user", "w"}, {"kind", "typing"}})), event::Ignored{}},
        {frame(stream, "broadcast", pushed("activity", {{"kind", "adding"}})), event::Ignored{}},
        {frame(user, "broadcast", pushed("activity", {{"user", "w"}, {"kind", "adding"}})), event::Ignored{}},
        {frame(user, "broadcast", pushed("other")), event::Ignored{}},
        {frame(user, "presence_diff", json::object()), event::Ignored{}},
        {json{{"topic", 5}, {"event", "phx_close"}}.dump(), event::Closed{""}},
    };
    for (const auto& c : cases) {
        LiveEvent got = classify_live_message(c.text);
        // Must be an ASSERT: the std::get calls below throw when the expected value holds another
        // alternative than the one received.
        ASSERT_EQ(got.index(), c.expected.index()) << c.text;
        if (auto* r = std::get_if<event::Refused>(&got)) {
            EXPECT_EQ(r->topic, std::get<event::Refused>(c.expected).topic);
            EXPECT_EQ(r->reason, std::get<event::Refused>(c.expected).reason);
        }
        if (auto* x = std::get_if<event::Closed>(&got)) { EXPECT_EQ(x->topic, std::get<event::Closed>(c.expected).topic); }
        if (auto* a = std::get_if<event::Activity>(&got)) {
            const auto& e = std::get<event::Activity>(c.expected);
            EXPECT_EQ(a->stream_id, e.stream_id);
            EXPECT_EQ(a->user_id, e.user_id);
            EXPECT_EQ(a->editing, e.editing);
        }
    }
}

// A share counts while it is active or still waiting for its key; stopped and left ones drop out.
// The user's own topic is in the set besides them.
TEST(LiveProtocol, WantedTopicsAndWaitsBetweenAttempts) {
    EXPECT_EQ(live_topic_set("u", {{"a", db::ShareStatus::active},
                                 {"b", db::ShareStatus::pending_key},
                                 {"c", db::ShareStatus::stopped},
                                 {"d", db::ShareStatus::left}}),
              (std::set<std::string>{"orvane-stream:a", "orvane-stream:b", "orvane-user:u"}));

    using std::chrono::seconds;
    LiveBackoff backoff{LiveTimings{}};
    std::vector<long> waits;
    // Each turn is one attempt that ended, with whether it had connected. The wait doubles from 5
    // seconds, and after 80 the next would be 160 but is held at 120. The eighth attempt
    // connected, so its wait is 5 again and the ninth's is 10.
    for (bool connected : {false, false, false, false, false, false, false, true, false}) {
        backoff.ended(connected);
        waits.push_back(std::chrono::duration_cast<seconds>(backoff.failed()).count());
    }
    EXPECT_EQ(waits, (std::vector<long>{5, 10, 20, 40, 80, 120, 120, 5, 10}));
}

}  // namespace
}  // namespace orvane::sync::live
