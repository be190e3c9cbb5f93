// Every backend answer sorted into its kind through a scripted backend, and
// the one repeat with a fresh token after a 401.
#include "orvane/sync/transport/transport.hpp"
#include "orvane/testing/memory_credential_store.hpp"

#include <gtest/gtest.h>

#include "backend_fixture.hpp"
#include "orvane/base/gcc_warnings.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/sync/session.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::BackendFixture;
using testing::ScriptedReply;

// Members are initialised in the order written, and that order matters: session needs store and
// clock, and transport needs session and, through make_log, both router and sink. Moving transport
// above any of them would make it use objects that are not constructed yet.
struct TransportFixture : BackendFixture {
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    orvane::testing::MemoryCredentialStore store;
    // A fixed start that no test here moves, so a session stored with expires_in 3600 still has
    // its full hour ahead throughout a test.
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    Session session{*backend, RefreshTokenEntry(&store, false), clock};
    Transport transport{*backend, &session, make_log()};

    // Runs during the initialisation of transport. Attaching the sink here is what lets a test
    // count the lines the transport logs.
    base::Logger make_log() {
        router->add_sink(sink);
        return base::Logger(router, "orvane_app_lib::sync::transport");
    }
    // Stores a session straight away, without a call to the token route. The refresh token is
    // derived from the access token, so "t1" comes with "r-t1". A failed ASSERT_TRUE leaves only
    // this helper, and the calling test runs on.
    void sign_in(const std::string& access) {
        json answer = {{"access_token", access}, {"refresh_token", "r-" + access}, {"expires_in", 3600},
                       {"user", {{"id", "user-1"}}}};
        ASSERT_TRUE(session.store_session(answer));
    }
};

TEST(Transport, SortsEveryAnswerIntoItsKind) {
    TransportFixture f;
    // A case with a value expects success, and its kind is then not looked at. An engaged value
    // holding JSON null is not the same as an empty one: the first expects a successful answer
    // without content, the second an error. A status is expected only with RetryLater and Server;
    // for the other kinds it must be absent.
    struct Case {
        const char* name;
        std::string path;
        ScriptedReply reply;
        std::optional<json> value;
        TransportKind kind = TransportKind::Offline;
        std::optional<std::uint16_t> status;
    };
    const std::string rpc = "/rest/v1/rpc/orvane_sync_pull";
    const std::string table = "/rest/v1/orvane_sync_devices";
    // The body and the route decide as well as the status. A 403 is Refused only when its code is
    // a five-character string such as "42501"; the same digits as a number, the longer "PGRST301"
    // or no code at all give Auth. A 404 is RetryLater on an rpc route but Rejected on a table. A
    // 200 must hold JSON or be blank, so "<html>" is Malformed.
    std::vector<Case> cases{
        {"204", table, {204, {}, 0ms, ""}, json(nullptr)},
        {"200 blank", table, {200, {}, 0ms, "  \n"}, json(nullptr)},
        {"200 rows", table, {200, {}, 0ms, R"([{"id":1}])"}, json::parse(R"([{"id":1}])")},
        {"200 html", table, {200, {}, 0ms, "<html>"}, {}, TransportKind::Malformed},
        {"401 twice", table, {401, {}, 0ms, "{}"}, {}, TransportKind::Auth},
        {"403 sql state", table, {403, {}, 0ms, R"({"code":"42501","message":"denied"})"}, {}, TransportKind::Refused},
        {"403 no code", table, {403, {}, 0ms, R"({"message":"denied"})"}, {}, TransportKind::Auth},
        {"403 numeric code", table, {403, {}, 0ms, R"({"code":42501})"}, {}, TransportKind::Auth},
        {"403 long code", table, {403, {}, 0ms, R"({"code":"PGRST301"})"}, {}, TransportKind::Auth},
        {"404 rpc", rpc, {404, {}, 0ms, "{}"}, {}, TransportKind::RetryLater, 404},
        {"404 table", table, {404, {}, 0ms, "{}"}, {}, TransportKind::Rejected},
        {"408", table, {408, {}, 0ms, ""}, {}, TransportKind::RetryLater, 408},
        {"425", table, {425, {}, 0ms, ""}, {}, TransportKind::RetryLater, 425},
        {"429", rpc, {429, {}, 0ms, ""}, {}, TransportKind::RetryLater, 429},
        {"409", table, {409, {}, 0ms, R"({"code":"23505"})"}, {}, TransportKind::Rejected},
        {"400", table, {400, {}, 0ms, "{}"}, {}, TransportKind::Rejected},
        {"503", table, {503, {}, 0ms, "down"}, {}, TransportKind::Server, 503},
        {"302", table, {302, {}, 0ms, ""}, {}, TransportKind::Server, 302},
    };
    f.sign_in("t1");
    // Taken once and lent to every case, which works because each later sign-in stores the same
    // access token.
    auto grant = f.session.valid_access_token();
    ASSERT_TRUE(grant);
    for (auto& k : cases) {
        const std::string bare = k.path;
        // The answer is scripted twice, so a request that is repeated would meet the same one and
        // the expected kind stays the same.
        f.server.script(bare, {k.reply, k.reply});
        // Every 401 asks for a renewal, which the token path refuses here.
        f.server.script("/auth/v1/token", {{400, {}, 0ms, R"({"error":"invalid_grant"})"}});
        auto got = f.transport.send_backend_request({"GET", bare + "?select=*", &grant->access_token});
        if (k.value) {
            ASSERT_TRUE(got) << k.name << ": " << got.error().text();
            EXPECT_EQ(*got, *k.value) << k.name;
        } else {
            ASSERT_FALSE(got) << k.name;
            EXPECT_EQ(got.error().kind, k.kind) << k.name << ": " << got.error().text();
            EXPECT_EQ(got.error().status, k.status) << k.name;
        }
        // The 401 case has its renewal turned down with invalid_grant. Storing the session anew
        // lets the next case start signed in, whatever the last one did to it.
        f.sign_in("t1");
    }
    // The 429 on the same rpc route adds no line, so the count also shows that a busy answer is
    // not taken for a missing function.
    EXPECT_EQ(f.sink->size(), 1u);  // the undeployed RPC, named
    // The field holds everything after "/rest/v1/rpc/", the query included.
    ASSERT_EQ(f.sink->lines().at(0).field("rpc"), "orvane_sync_pull?select=*");
}

TEST(Transport, RepeatsOnceWithAFreshTokenAfterA401) {
    TransportFixture f;
    const std::string path = "/rest/v1/orvane_sync_account";
    f.sign_in("old");
    auto grant = f.session.valid_access_token();
    ASSERT_TRUE(grant);
    json renewed = {{"access_token", "new"}, {"refresh_token", "r2"}, {"expires_in", 3600}, {"user", {{"id", "user-1"}}}};
    f.server.script("/auth/v1/token", {{200, {}, 0ms, renewed.dump()}});
    // The first answer meets the old token and sets off the renewal, the second meets the repeat.
    f.server.script(path, {{401, {}, 0ms, "{}"}, {200, {}, 0ms, "[]"}});
    auto got = f.transport.send_backend_request({"GET", path, &grant->access_token});
    ASSERT_TRUE(got) << got.error().text();
    std::vector<std::string> bearers;
    // The log also holds the call to the token route, so only requests for this path are gathered.
    for (const auto& r : f.server.log())
        if (r.target.starts_with(path)) bearers.push_back(r.header("authorization"));
    EXPECT_EQ(bearers, (std::vector<std::string>{"Bearer old", "Bearer new"}));
    EXPECT_EQ(grant->access_token.view(), "old");  // the caller's token is borrowed, not changed

    // The renewal gives the same token back: the first 401 stands.
    f.server.clear_log();
    auto again = f.session.valid_access_token();
    f.server.script("/auth/v1/token", {{200, {}, 0ms, json{{"access_token", "new"}, {"refresh_token", "r3"},
                                                               {"expires_in", 3600}}.dump()}});
    f.server.script(path, {{401, {}, 0ms, "{}"}});
    auto refused = f.transport.send_backend_request({"GET", path, &again->access_token});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, TransportKind::Auth);
    // The log was cleared above, so the two requests of the first half do not count. A repeat with
    // the unchanged token would make this 2.
    std::size_t calls = 0;
    for (const auto& r : f.server.log()) calls += r.target.starts_with(path);
    EXPECT_EQ(calls, 1u);
}

ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN
TEST(Transport, TextsCodesAndRowLists) {
    struct Case {
        TransportError error;
        std::string text;
        std::string_view code;
    };
    // Kind and text are easily confused: Refused reads "forbidden", while Rejected reads
    // "refused", and both share the code SYNC_REFUSED. The status appears in the text for
    // RetryLater and Server, and an Offline detail is left out of it.
    std::vector<Case> cases{
        {{TransportKind::Auth, {}, {}}, "signed_out", "SYNC_SERVER"},
        {{TransportKind::Refused, {}, "x"}, "forbidden: x", "SYNC_REFUSED"},
        {{TransportKind::Offline, {}, {}}, "offline", "SYNC_SERVER"},
        {{TransportKind::Offline, {}, "no route to host"}, "offline", "SYNC_SERVER"},
        {{TransportKind::Quota, {}, {}}, "quota", "SYNC_QUOTA"},
        // The account's rate passes in a minute; the other waits read as the server's.
        {{TransportKind::RetryLater, 429, "slow"}, "transient 429: slow", "SYNC_BUSY"},
        {{TransportKind::RetryLater, 408, "slow"}, "transient 408: slow", "SYNC_SERVER"},
        {{TransportKind::Rejected, {}, "no"}, "refused: no", "SYNC_REFUSED"},
        {{TransportKind::Server, 503, "down"}, "server 503: down", "SYNC_SERVER"},
        {{TransportKind::Malformed, {}, "bad"}, "malformed: bad", "SYNC_MALFORMED"},
    };
    for (const auto& k : cases) {
        // For the Offline case with a detail, text() stays "offline" while log_text() gives
        // "offline: no route to host". For every other case here the two are equal.
        EXPECT_EQ(k.error.text(), k.text);
        // Only a log says why no answer came.
        EXPECT_EQ(k.error.log_text(), k.error.detail.empty() || k.error.kind != TransportKind::Offline
                                          ? k.text
                                          : k.text + ": " + k.error.detail);
        EXPECT_EQ(transport_failure_code(k.error), k.code) << k.text;
    }
    // An empty array is a valid list of rows. JSON null is not, so the null that a 204 or a blank
    // 200 yields is refused here as "nothing".
    EXPECT_TRUE(expect_rows(json::array()));
    for (auto [value, kind] : std::vector<std::pair<json, std::string>>{
             {json(nullptr), "nothing"}, {json::object(), "an object"}, {json(true), "a boolean"},
             {json(3), "a number"}, {json("s"), "a string"}}) {
        auto got = expect_rows(value);
        ASSERT_FALSE(got);
        EXPECT_EQ(got.error().text(), "malformed: expected an array of rows, got " + kind);
    }
    // No answer at all; a build without the anonymous key says why first.
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    base::Logger log(router, "t");
    // Without a status both answers are Offline. The plain "offline" text logs nothing, and the
    // coded one adds the single line counted below.
    EXPECT_EQ(classify_backend_response("/p", {"offline", {}, {}}, log).kind, TransportKind::Offline);
    EXPECT_EQ(sink->size(), 0u);
    EXPECT_EQ(classify_backend_response("/p", {R"({"code":"ACCOUNT_NOT_CONFIGURED","args":{}})", {}, {}}, log).kind,
              TransportKind::Offline);
    EXPECT_EQ(sink->size(), 1u);
    // The value is escaped byte by byte in UTF-8: the space becomes %20, the slash %2F and "ä" the
    // two bytes %C3%A4. The column name stays as it is.
    EXPECT_EQ(eq_filter("device_id", "a b/ä"), "device_id=eq.a%20b%2F%C3%A4");
}
ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END

// Whatever the route, the server refuses a removed computer's sign-in with one text.
TEST(Transport, ARefusalThatSaysThisComputerWasRemovedIsThat) {
    TransportFixture f;
    const std::string table = "/rest/v1/orvane_sync_devices";
    // The replies are used in order, the removal first and the plain denial second. Both are a 403
    // with code 42501, so only the message can tell them apart. Neither is a 401, so no renewal
    // comes between them and the token route needs no script.
    f.server.script(table, {{403, {}, 0ms,
                             R"({"code":"42501","message":"this computer was removed from the account",)"
                             R"("msg":"this computer was removed from the account"})"},
                            {403, {}, 0ms, R"({"code":"42501","message":"denied"})"}});
    f.sign_in("t1");
    auto grant = f.session.valid_access_token();
    ASSERT_TRUE(grant);
    auto removed = f.transport.send_backend_request({"GET", table + "?select=*", &grant->access_token});
    ASSERT_FALSE(removed);
    EXPECT_TRUE(tells_computer_removed(removed.error()));
    EXPECT_EQ(SyncError::transport(removed.error()).kind, SyncError::Kind::ThisDeviceRemoved);
    auto denied = f.transport.send_backend_request({"GET", table + "?select=*", &grant->access_token});
    ASSERT_FALSE(denied);
    // The same status and code with another message stays an ordinary transport error, so a plain
    // denial is not mistaken for a removal.
    EXPECT_EQ(SyncError::transport(denied.error()).kind, SyncError::Kind::Transport);
}

}  // namespace
}  // namespace orvane::sync
