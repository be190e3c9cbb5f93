// The account, device and link-request table calls against a scripted
// backend: what each sends, what each makes of the answer.
#include "orvane/sync/clients/account_tables.hpp"

#include <gtest/gtest.h>

#include "backend_fixture.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::BackendFixture;
using testing::ScriptedReply;

// The transport refers to the base's backend and the tables to the transport, so the order of the
// members matters. On the way out these members are destroyed before the base's destructor resets
// the backend.
struct TablesFixture : BackendFixture {
    Transport transport{*backend, nullptr};
    AccountTables tables{transport};
    base::SecretString token = base::SecretString::copy_of("tok");

    // Clears the log first, so that only_request sees just the call made after this. The path is
    // given without its query, while the log keeps the full target.
    void answer(const std::string& path, int status, std::string body) {
        server.clear_log();
        server.script(path, {{status, {}, 0ms, std::move(body)}});
    }
    ai::testing::LoggedRequest only_request() {
        auto log = server.log();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one
        // to return. The empty request below keeps front() from being called on an empty log.
        EXPECT_EQ(log.size(), 1u);
        return log.empty() ? ai::testing::LoggedRequest{} : log.front();
    }
};

// A row with just these five fields is enough to be read as a device; the tests below build whole
// pages and one broken page around it.
constexpr const char* kDevice =
    R"({"user_id":"u","device_id":"d","name":"n","x25519_pub":"x","ed25519_pub":"e"})";

TEST(AccountTables, EachCallSendsItsRequest) {
    TablesFixture f;
    const DeviceRow row{.user_id = "u", .device_id = "d", .name = "n", .x25519_pub = "x", .ed25519_pub = "e"};
    struct Case {
        const char* name;
        std::string path;
        std::function<bool()> call;
        std::string method, target, prefer;
        std::optional<json> body;
    };
    // The path is what the server is scripted under, the target what must really be sent. Values
    // inside a filter are percent-encoded: "a&b c" goes out as a%26b%20c, since a bare & would end
    // the filter and start another parameter. The calls hold the fixture by reference and run
    // later, in the loop, once their answer is scripted.
    const std::vector<Case> cases{
        {"register", "/rest/v1/orvane_sync_devices", [&] { return f.tables.register_device(f.token, row).has_value(); },
         "POST", "/rest/v1/orvane_sync_devices", "resolution=ignore-duplicates,return=minimal",
         device_row_to_json(row)},
        {"account", "/rest/v1/orvane_sync_account", [&] { return f.tables.fetch_sync_account(f.token).has_value(); },
         "GET", "/rest/v1/orvane_sync_account?select=*", "", {}},
        {"devices", "/rest/v1/orvane_sync_devices", [&] { return f.tables.fetch_devices(f.token).has_value(); },
         "GET", "/rest/v1/orvane_sync_devices?select=*&order=device_id.asc&limit=200", "", {}},
        {"revoke", "/rest/v1/orvane_sync_devices",
         [&] { return f.tables.revoke_device(f.token, "d 1", {1'700'000'000, 0}).has_value(); }, "PATCH",
         "/rest/v1/orvane_sync_devices?device_id=eq.d%201", "return=minimal",
         json{{"revoked_at", "2023-11-14T22:13:20+00:00"}}},
        {"get request", "/rest/v1/orvane_link_requests",
         [&] { return f.tables.get_link_request(f.token, "a&b c").has_value(); }, "GET",
         "/rest/v1/orvane_link_requests?request_id=eq.a%26b%20c&select=*", "", {}},
        {"delete request", "/rest/v1/orvane_link_requests",
         [&] { return f.tables.delete_link_request(f.token, "r1").has_value(); }, "DELETE",
         "/rest/v1/orvane_link_requests?request_id=eq.r1", "return=minimal", {}},
        {"move request", "/rest/v1/orvane_link_requests",
         [&] {
             // The expected status travels as a filter beside the id, so the change only applies
             // to a request still in that status. The rows sent back tell the caller whether one
             // was moved.
             return f.tables
                 .set_link_request_status(f.token, "r1", LinkRequestStatus::confirmed,
                                          {{"status", "approved"}, {"sealed_ark", "s"}})
                 .has_value();
         },
         "PATCH", "/rest/v1/orvane_link_requests?request_id=eq.r1&status=eq.confirmed", "return=representation",
         json{{"status", "approved"}, {"sealed_ark", "s"}}},
    };
    for (const auto& c : cases) {
        // Reads and the move parse an array, and an empty one is still a success. The other calls
        // ask for return=minimal and get an empty body.
        f.answer(c.path, 200, c.method == "GET" || c.name == std::string("move request") ? "[]" : "");
        EXPECT_TRUE(c.call()) << c.name;
        auto sent = f.only_request();
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.target, c.target) << c.name;
        EXPECT_EQ(sent.header("authorization"), "Bearer tok") << c.name;
        EXPECT_EQ(sent.header("prefer"), c.prefer) << c.name;
        // Bodies are compared as parsed JSON, so the order of the keys doesn't matter.
        if (c.body) {
            EXPECT_EQ(json::parse(sent.body), *c.body) << c.name;
        } else {
            EXPECT_TRUE(sent.body.empty()) << c.name;
        }
    }
}

// Device rows and list keys are read a page of 200 at a time, each page after the last row of the
// one before; a page ending inside a list reads the rest of that list first. A server answering the
// same page again ends the read with a failure, not a loop.
TEST(AccountTables, DevicesAndListKeysAreReadInPages) {
    TablesFixture f;
    // Builds a page from a half-open range: rows(200, 201, device) holds the single row d200.
    auto rows = [](int from, int to, auto row) {
        json out = json::array();
        for (int n = from; n < to; ++n) out.push_back(row(n));
        return ScriptedReply{200, {}, 0ms, out.dump()};
    };
    // Zero padding keeps the order of the ids as text equal to the order of the numbers, as the
    // device_id.asc reading expects.
    auto device = [](int n) {
        char id[8];
        std::snprintf(id, sizeof id, "d%03d", n);
        return json{{"user_id", "u"}, {"device_id", id}, {"name", "n"}, {"x25519_pub", "x"}, {"ed25519_pub", "e"}};
    };
    // The inner lambda copies the list name because it is returned and outlives the parameter.
    auto key = [](std::string list) {
        return [list](int epoch) { return json{{"user_id", "u"}, {"list_id", list}, {"epoch", epoch}, {"wrapped", "w"}}; };
    };
    f.server.clear_log();
    // The first page is full at 200 rows, so another request follows, starting after d199. The
    // second page has one row, which ends the read: 201 in all.
    f.server.script("/rest/v1/orvane_sync_devices", {rows(0, 200, device), rows(200, 201, device)});
    EXPECT_EQ(f.tables.fetch_devices(f.token).value().size(), 201u);
    // Epochs 1 to 200 of list a fill the first page. The next request stays in list a after epoch
    // 200 and gets 201 to 205, and the third moves on to the lists after a and gets the one key of
    // b: 200 + 5 + 1 = 206.
    f.server.script("/rest/v1/orvane_sync_list_keys",
                    {rows(1, 201, key("a")), rows(201, 206, key("a")), rows(1, 2, key("b"))});
    auto keys = f.tables.fetch_list_keys(f.token);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->size(), 206u);
    EXPECT_EQ(keys->back().list_id, "b");
    std::vector<std::string> targets;
    for (const auto& request : f.server.log()) targets.push_back(request.target);
    // The log was last cleared before the device read, so it holds both reads: two requests for
    // devices, then three for list keys. Going straight from the full page to list_id=gt.a would
    // lose epochs 201 to 205.
    EXPECT_EQ(targets, (std::vector<std::string>{
                           "/rest/v1/orvane_sync_devices?select=*&order=device_id.asc&limit=200",
                           "/rest/v1/orvane_sync_devices?select=*&order=device_id.asc&limit=200&device_id=gt.d199",
                           "/rest/v1/orvane_sync_list_keys?select=*&order=list_id.asc,epoch.asc&limit=200",
                           "/rest/v1/orvane_sync_list_keys?select=*&order=epoch.asc&limit=200&list_id=eq.a&epoch=gt.200",
                           "/rest/v1/orvane_sync_list_keys?select=*&order=list_id.asc,epoch.asc&limit=200&list_id=gt.a"}));

    // The request after d199 gets d000 to d199 once more. Those rows don't lie after the cursor,
    // so the read has to stop with Malformed.
    f.server.script("/rest/v1/orvane_sync_devices", {rows(0, 200, device)});
    auto stuck = f.tables.fetch_devices(f.token);
    ASSERT_FALSE(stuck);
    EXPECT_EQ(stuck.error().kind, TransportKind::Malformed);
}

TEST(AccountTables, AnswersBecomeRowsCountsOrFailures) {
    TablesFixture f;
    f.answer("/rest/v1/orvane_sync_account", 200, "[]");
    // No row is a success holding nothing, which a caller can tell apart from a failed call.
    EXPECT_EQ(f.tables.fetch_sync_account(f.token).value(), std::nullopt);
    f.answer("/rest/v1/orvane_sync_account", 200,
             R"([{"user_id":"a","vault_id":"v","ark_kcv":"k","recovery_entry":null,"ark_generation":1,"schema_version":2},)"
             R"({"user_id":"b","vault_id":"v","ark_kcv":"k","recovery_entry":null,"ark_generation":1,"schema_version":2}])");
    // With two rows in the answer the first one is taken.
    EXPECT_EQ(f.tables.fetch_sync_account(f.token).value()->user_id, "a");

    f.answer("/rest/v1/orvane_sync_devices", 200, std::string("[") + kDevice + "," + kDevice + "]");
    EXPECT_EQ(f.tables.fetch_devices(f.token).value().size(), 2u);
    // One row without its fields fails the whole read; the good row before it isn't returned by
    // itself.
    f.answer("/rest/v1/orvane_sync_devices", 200, std::string("[") + kDevice + R"(,{"user_id":"u"}])");
    auto partial = f.tables.fetch_devices(f.token);
    ASSERT_FALSE(partial);
    EXPECT_EQ(partial.error().kind, TransportKind::Malformed);

    // No row count means the answer must be turned down as malformed.
    struct Count {
        std::string body;
        std::optional<std::size_t> rows;
    };
    // Zero rows is a valid count, meaning that no request matched the id and the status. An object
    // in place of the array is an error even with status 200.
    for (const auto& c : std::vector<Count>{{"[]", 0}, {R"([{"request_id":"r1"}])", 1}, {R"({"a":1})", {}}}) {
        f.answer("/rest/v1/orvane_link_requests", 200, c.body);
        auto moved = f.tables.set_link_request_status(f.token, "r1", LinkRequestStatus::pending, {{"status", "refused"}});
        if (c.rows) {
            EXPECT_EQ(moved.value(), *c.rows) << c.body;
        } else {
            ASSERT_FALSE(moved) << c.body;
            EXPECT_EQ(moved.error().text(), "malformed: expected an array of rows, got an object");
        }
    }

    // A transport failure reaches the caller as it is.
    f.answer("/rest/v1/orvane_sync_devices", 503, "down");
    auto down = f.tables.register_device(f.token, DeviceRow{});
    ASSERT_FALSE(down);
    EXPECT_EQ(down.error().kind, TransportKind::Server);

    // A body that cannot be written is refused before anything is sent.
    f.server.clear_log();
    // The bytes FF FE are not valid UTF-8, and the JSON library refuses to write such a string.
    // That has to come back as a Malformed error, with the log still empty, and not as an
    // exception.
    auto bad = f.tables.set_link_request_status(f.token, "r1", LinkRequestStatus::pending,
                                                {{"refusal", std::string("\xff\xfe")}});
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().kind, TransportKind::Malformed);
    EXPECT_TRUE(f.server.log().empty());
}

}  // namespace
}  // namespace orvane::sync
