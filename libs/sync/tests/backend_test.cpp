// The backend's answers read and mapped, against a scripted server over TLS.
#include <gtest/gtest.h>

#include "backend_fixture.hpp"
#include "orvane/sync/auth_errors.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::BackendFixture;
using testing::ScriptedReply;

// 64 MiB, 64 * 1024 * 1024 bytes: the largest body the backend still reads.
constexpr std::size_t kLimit = 67'108'864;

std::string unreachable(const char* status) {
    return std::string(R"({"code":"ACCOUNT_UNREACHABLE","args":{"status":")") + status + R"("}})";
}

// Sends one call per scripted reply and checks which of three things comes out: a value, a refusal
// with its status, or a connection failure without one.
TEST(Backend, AnswersAndFailuresOfOneRequest) {
    BackendFixture f;
    struct Case {
        const char* name;
        ScriptedReply reply;
        // A null JSON value here is still a success, for answers with no usable body; only an
        // empty optional stands for a failure.
        std::optional<json> value;  // success
        std::string message;
        std::optional<std::uint16_t> status;
    };
    // The two quotes count towards the size, so kLimit - 2 letters make a body of exactly the
    // limit.
    std::string exact = "\"" + std::string(kLimit - 2, 'a') + "\"";
    // One byte over the limit, the smallest body that must be turned down.
    std::string over(kLimit + 1, ' ');
    std::vector<Case> cases;
    cases.push_back({"401 without a body", {401, {}, 0ms, ""}, {}, unreachable("401 Unauthorized"), 401});
    cases.push_back({"408", {408, {}, 0ms, ""}, {}, unreachable("408 Request Timeout"), 408});
    cases.push_back({"429", {429, {}, 0ms, ""}, {}, R"({"code":"SIGN_IN_TOO_MANY_TRIES","args":{}})", 429});
    cases.push_back({"503", {503, {}, 0ms, "<html>down</html>"}, {}, unreachable("503 Service Unavailable"), 503});
    cases.push_back({"a message", {400, {}, 0ms, R"({"msg":"Invalid login credentials"})"}, {},
                     R"({"code":"SIGN_IN_WRONG_PASSWORD","args":{}})", 400});
    cases.push_back({"204 empty", {204, {}, 0ms, ""}, json(nullptr), "", {}});
    cases.push_back({"200 not JSON", {200, {}, 0ms, "ok"}, json(nullptr), "", {}});
    // The reply stops after 5 bytes of its body, so what arrived can't be parsed.
    ScriptedReply cut{200, {}, 0ms, R"({"access_token":"abcdefgh"})"};
    cut.cut_after = 5;
    // The connection's fault, not the answer's: read as an answer without a body.
    cases.push_back({"a body cut off", cut, json(nullptr), "", {}});
    // None of the body is sent, so the refusal has to come from the announced length. If the
    // length weren't checked first, this would look like the cut-off body above and give null.
    ScriptedReply announced{200, {}, 0ms, over};
    announced.cut_after = 0;
    cases.push_back({"65 MiB announced", announced, {}, unreachable("200 OK"), 200});
    // An oversized body doesn't hide the status: the result is the same as for a 401 without a
    // body.
    cases.push_back({"a 401 body over the limit", {401, {}, 0ms, over}, {}, unreachable("401 Unauthorized"), 401});
    cases.push_back({"exactly 64 MiB", {200, {}, 0ms, exact}, json(std::string(kLimit - 2, 'a')), "", {}});
    // The reply comes after 16 s, by which time the request must have given up. No answer was
    // read, so there is no status, and the test really waits for that time limit.
    cases.push_back({"16 s", {200, {}, 16s, "{}"}, {}, "offline", {}});
    for (auto& k : cases) {
        // Scripted without the query that the call below carries.
        f.server.script("/auth/v1/token", {k.reply});
        auto got = f.backend->backend_request({"POST", "/auth/v1/token?grant_type=password"}, json::object());
        if (k.value) {
            ASSERT_TRUE(got) << k.name << ": " << got.error().message;
            EXPECT_EQ(*got, *k.value) << k.name;
        } else {
            ASSERT_FALSE(got) << k.name;
            EXPECT_EQ(got.error().message, k.message) << k.name;
            EXPECT_EQ(got.error().status, k.status) << k.name;
        }
    }
}

TEST(Backend, RequestHeadersOfTheTwoShapes) {
    BackendFixture f;
    f.server.script("/auth/v1/signup", {{200, {}, 0ms, "{}"}});
    f.server.script("/rest/v1/profiles", {{200, {}, 0ms, "ok"}});
    auto token = base::SecretString::copy_of("user-token");
    // The keys are given as b, a and arrive as a, b, because the JSON library keeps object keys
    // sorted.
    ASSERT_TRUE(f.backend->backend_request({"POST", "/auth/v1/signup?x=1"}, {{"b", 1}, {"a", 2}}));
    // The data routes are strict: the body "ok" is a failure here even with status 200, while
    // backend_request reads the same body as null.
    auto rest = f.backend->rest_request({"GET", "/rest/v1/profiles?select=full_name", &token}, std::nullopt);
    ASSERT_FALSE(rest);
    EXPECT_TRUE(rest.error().message.starts_with("malformed answer: ")) << rest.error().message;
    EXPECT_EQ(rest.error().status, 200);
    auto log = f.server.log();
    ASSERT_EQ(log.size(), 2u);
    const auto& a = log[0];
    EXPECT_EQ(a.target, "/auth/v1/signup?x=1");
    EXPECT_EQ(a.body, R"({"a":2,"b":1})");
    EXPECT_EQ(a.header("apikey"), testing::kAnonKey);
    // Without a user's token the anon key doubles as the bearer; the second request shows the
    // user's token taking that place.
    EXPECT_EQ(a.header("authorization"), std::string("Bearer ") + testing::kAnonKey);
    EXPECT_EQ(a.header("prefer"), "return=minimal");
    EXPECT_EQ(a.header("content-type"), "application/json");
    for (const char* absent : {"user-agent", "accept", "expect"}) EXPECT_FALSE(a.has_header(absent)) << absent;
    const auto& b = log[1];
    EXPECT_EQ(b.header("authorization"), "Bearer user-token");
    EXPECT_EQ(b.header("accept"), "application/json");
    // This call has no body, so it must not announce a content type either.
    for (const char* absent : {"user-agent", "prefer", "content-type"}) EXPECT_FALSE(b.has_header(absent)) << absent;
}

// The data routes' rate answer is a wait of its own, the sign-in routes' still about tries; a
// refusal of a data route keeps its code.
TEST(Backend, RateAnswersOfTheTwoShapes) {
    BackendFixture f;
    const std::string rate = R"({"code":"PGRST429","message":"too many requests; try again in a minute"})";
    // The two replies are used in order: the first call gets the 429, the second the 403.
    f.server.script("/rest/v1/rpc/orvane_invites_for_me", {{429, {{"Retry-After", "60"}}, 0ms, rate},
                                                          {403, {}, 0ms, R"({"code":"42501","message":"no"})"}});
    f.server.script("/auth/v1/token", {{429, {{"Retry-After", "60"}}, 0ms, rate}});
    auto token = base::SecretString::copy_of("user-token");
    const BackendCall call{"POST", "/rest/v1/rpc/orvane_invites_for_me", &token};
    auto busy = f.backend->rest_request(call, json::object());
    ASSERT_FALSE(busy);
    // The message is replaced by the busy code, but the server's own status and code stay readable
    // beside it.
    EXPECT_EQ(busy.error().message, R"({"code":"SYNC_BUSY","args":{}})");
    EXPECT_EQ(busy.error().status, 429);
    EXPECT_EQ(busy.error().code, "PGRST429");
    auto refused = f.backend->rest_request(call, json::object());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "no");
    EXPECT_EQ(refused.error().code, "42501");
    // The same 429 body as on the data route; only the kind of call makes it a matter of tries.
    auto tries = f.backend->backend_request({"POST", "/auth/v1/token?grant_type=password"}, json::object());
    ASSERT_FALSE(tries);
    EXPECT_EQ(tries.error().message, R"({"code":"SIGN_IN_TOO_MANY_TRIES","args":{}})");
}

TEST(Backend, NoSettingsSendsNothingAndNoServerIsOffline) {
    BackendFixture f;
    // Settings without an address are refused before any connection is tried, so there is no
    // status to report. It shares the fixture's io_context, which the runner thread keeps turning.
    Backend none(f.io.get_executor(), BackendSettings{});
    auto got = none.backend_request({"POST", "/auth/v1/token"}, json::object());
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message, R"({"code":"ACCOUNT_NOT_CONFIGURED","args":{}})");
    EXPECT_FALSE(got.error().status);
    auto plain = f.settings();
    // An address with plain http doesn't count as configured, even with every other setting in
    // place.
    plain.base_url = "http://127.0.0.1:1";
    EXPECT_FALSE(plain.configured());
    auto gone = f.settings();
    // Nothing listens on this port, so the connection is refused. The caller gets the same
    // "offline" as for an answer that takes too long.
    gone.base_url = "https://127.0.0.1:" + std::to_string(ai::testing::closed_port());
    Backend closed(f.io.get_executor(), gone);
    auto refused = closed.backend_request({"POST", "/auth/v1/token"}, json::object());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "offline");
    EXPECT_TRUE(f.server.log().empty());
}

TEST(Backend, EmailCodesHideUnknownAddresses) {
    BackendFixture f;
    f.server.script("/auth/v1/otp", {{422, {}, 0ms, R"({"msg":"Signups not allowed for otp"})"},
                                     {400, {}, 0ms, R"({"msg":"Something else"})"}});
    f.server.script("/auth/v1/recover", {{200, {}, 0ms, "{}"}});
    // The 422 for an unknown address is reported as sent, so the reply doesn't tell whether the
    // address has an account. The spaces around the address are gone in the body checked below.
    EXPECT_EQ(f.backend->send_email_code(" a@example.org ", "magic"), std::nullopt);
    // Another refusal does reach the caller, in the server's own words.
    EXPECT_EQ(f.backend->send_email_code("a@example.org", "magic"), "Something else");
    EXPECT_EQ(f.backend->send_email_code("a@example.org", "recovery"), std::nullopt);
    auto log = f.server.log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].target, "/auth/v1/otp?redirect_to=https%3A%2F%2Fexample.org%2Fauth");
    // create_user is false, so asking for a code can't open a new account.
    EXPECT_EQ(log[0].body, R"({"create_user":false,"email":"a@example.org"})");
    EXPECT_EQ(log[2].target, "/auth/v1/recover?redirect_to=https%3A%2F%2Fexample.org%2Fauth");
}

// The third argument goes into the body as locale, as it was given. A signup code is mailed
// through the resend route, which needs its type named, while the recover route says it by its
// path and sends none.
TEST(Backend, EmailCodesNameTheLanguageToMailIn) {
    BackendFixture f;
    f.server.script("/auth/v1/resend", {{200, {}, 0ms, "{}"}});
    f.server.script("/auth/v1/recover", {{200, {}, 0ms, "{}"}});
    EXPECT_EQ(f.backend->send_email_code("a@example.org", "signup", "de"), std::nullopt);
    EXPECT_EQ(f.backend->send_email_code("a@example.org", "recovery", "pt-BR"), std::nullopt);
    auto log = f.server.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].body, R"({"email":"a@example.org","locale":"de","type":"signup"})");
    EXPECT_EQ(log[1].body, R"({"email":"a@example.org","locale":"pt-BR"})");
}

}  // namespace
}  // namespace orvane::sync
