/*
 * Checks which ids for_each_request_id reports for a JSON-RPC text, and that reject_requests
 * answers just those requests. The callback's return value decides whether the walk goes on.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/socket_server.hpp"

namespace orvane::bridge {
namespace {

std::vector<nlohmann::json> ids_of(std::string_view text) {
    std::vector<nlohmann::json> ids;
    for_each_request_id(text, [&](const nlohmann::json& id) {
        ids.push_back(id);
        return true;
    });
    return ids;
}

TEST(RequestIds, EachRequestOfAMessageOrBatchInOrder) {
    // A request needs an id other than null or an object, and a method that is a string. In the
    // long batch the note, the result, the nested array and the 7 are passed over, leaving 1 and
    // 2. In text that breaks off later, even a complete first request isn't reported, so the
    // callback can't run before the whole text is known to be JSON.
    const struct {
        std::string_view text;
        std::vector<nlohmann::json> ids;
    } cases[] = {
        {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", {1}},
        {R"({"method":"ping","params":{"id":9,"method":"x"},"id":"k"})", {"k"}},
        {R"({"id":1.5,"method":"ping"})", {1.5}},
        {R"([{"id":1,"method":"a"},{"method":"note"},{"id":2,"method":"b"},{"id":3,"result":{}},[{"id":4,"method":"c"}],7])",
         {1, 2}},
        {R"({"id":null,"method":"ping"})", {}},
        {R"({"id":1,"method":3})", {}},
        {R"({"id":1,"method":"ping","id":{"x":1}})", {}},  // the last value of a key given twice
        {R"({"id":1,"method":"ping")", {}},                // cut short: not JSON, no answer at all
        {R"([{"id":1,"method":"a"},{"id":2,"method":"b"} x])", {}},
        {"not json", {}},
        {"[]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ids_of(c.text), c.ids);
    }
}

TEST(RequestIds, StopsWhenAsked) {
    int seen = 0;
    EXPECT_FALSE(for_each_request_id(R"([{"id":1,"method":"a"},{"id":2,"method":"b"}])", [&](const nlohmann::json&) {
        ++seen;
        return false;
    }));
    EXPECT_EQ(seen, 1);
    // The entry without an id is a notification and gets no answer.
    const auto refused = reject_requests(R"([{"id":1,"method":"a"},{"method":"n"}])", -32001, "No.", std::nullopt);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], nlohmann::json::parse(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32001,"message":"No."}})"));
}

}  // namespace
}  // namespace orvane::bridge
