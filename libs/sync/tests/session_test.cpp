// The session against a scripted backend: adoption of token answers, the
// freshness margin, the single renewal of many callers, refused and failed
// renewals, the proof each sign-in leaves, and the edge-function retry
// after a 401.
#include "orvane/sync/session.hpp"
#include "orvane/testing/memory_credential_store.hpp"
#include "orvane/testing/manual_clock.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "backend_fixture.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::BackendFixture;
using testing::ScriptedReply;

// Scripts are set by this bare path, while the log keeps the whole target with its query, which is
// what refreshes() compares.
constexpr const char* kTokenPath = "/auth/v1/token";
// A fixed instant for the manual clock: lifetimes are counted from here and expiry is reached by
// setting the clock, not by waiting.
const auto kStart = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// Builds one token answer. A null expires_in leaves the field out; any other value goes in as
// given, so a case can send a string or a negative number as the lifetime.
json token_answer(const std::string& access, const std::string& refresh, json expires_in = 3600) {
    json a = {{"access_token", access}, {"refresh_token", refresh},
              {"user", {{"id", "user-1"}, {"email", "ada@example.org"}}}};
    if (!expires_in.is_null()) a["expires_in"] = expires_in;
    return a;
}

// Members are built in the order they are declared. The session is given the store's address and
// follows later changes of the clock, so it has to stay last.
struct SessionFixture : BackendFixture {
    orvane::testing::MemoryCredentialStore store;
    base::ManualClock clock{kStart};
    Session session{*backend, RefreshTokenEntry(&store, false), clock};

    // Reads the store itself, not the session's memory, so it shows what a later run would find. A
    // failed read and an absent entry both give nullopt.
    std::optional<std::string> stored() {
        auto got = store.read(kRefreshTokenEntry);
        if (!got || !*got) return std::nullopt;
        return std::string((**got).view());
    }
    std::size_t refreshes() {
        std::size_t n = 0;
        for (const auto& r : server.log()) n += r.target == "/auth/v1/token?grant_type=refresh_token";
        return n;
    }
};

TEST(Session, AdoptionAndTheFreshnessMargin) {
    SessionFixture f;
    struct Case {
        json expires_in;
        // The seconds the session is expected to count. A missing, negative, fractional or text
        // value falls back to 3600, while 0 is a valid number and is taken as it is.
        std::uint64_t lifetime;
    } cases[] = {{json(), 3600}, {-5, 3600}, {1.5, 3600}, {"60", 3600}, {120, 120}, {0, 0}};
    for (const auto& k : cases) {
        ASSERT_TRUE(f.session.store_session(token_answer("a", "r", k.expires_in)));
        // More than 60 s left: cached; 60 s or less: not.
        if (k.lifetime > 61) {
            // Leaves 61 s: 3600 puts the clock at 3539 s and 120 at 59 s. The lifetime is
            // unsigned, so for 0 the subtraction would wrap; the condition above keeps that case
            // out.
            f.clock.set(kStart + std::chrono::seconds(k.lifetime - 61));
            EXPECT_TRUE(f.session.cached_access_token()) << k.expires_in.dump();
        }
        // Leaves exactly 60 s, at 3540 s for the fallback and at 60 s for 120. With 0 the clock
        // stands a minute before the start, and the token is still not served.
        f.clock.set(kStart + std::chrono::seconds(k.lifetime) - 60s);
        EXPECT_FALSE(f.session.cached_access_token()) << k.expires_in.dump();
        // Put back so that the next answer is stored at the start again and its lifetime counted
        // from there.
        f.clock.set(kStart);
    }
    EXPECT_EQ(f.stored(), "r");
    EXPECT_EQ(f.session.session_email(), "ada@example.org");

    // Without a refresh token nothing changes.
    ASSERT_TRUE(f.session.store_session(token_answer("kept", "kept-r")));
    auto refused = f.session.store_session(json{{"access_token", "new"}});
    EXPECT_EQ(refused.error(), R"({"code":"ACCOUNT_NO_SESSION","args":{}})");
    // The refused answer did hold a readable access token. It is not taken, so the check for the
    // refresh token has to come before memory or store is changed.
    EXPECT_EQ(f.session.cached_access_token()->access_token.view(), "kept");
    EXPECT_EQ(f.stored(), "kept-r");

    // No user: an empty id and no e-mail.
    ASSERT_TRUE(f.session.store_session(json{{"access_token", "u"}, {"refresh_token", "r2"}}));
    // The answer before this one had set both values, so adoption must overwrite them and not keep
    // the last user it knew.
    EXPECT_EQ(f.session.session_user_id(), "");
    EXPECT_EQ(f.session.session_email(), std::nullopt);
}

TEST(Session, TenCallersWithAnExpiredTokenShareOneRenewal) {
    SessionFixture f;
    // The 300 ms give the callers time to overlap. One that comes later finds the new token
    // cached, so the count stays at one however the threads are scheduled.
    ScriptedReply renewed{200, {}, 300ms, token_answer("fresh", "r2").dump()};
    f.server.script(kTokenPath, {renewed});
    // 30 s is already within the 60 s margin, so the token needs renewal without the clock being
    // moved.
    ASSERT_TRUE(f.session.store_session(token_answer("stale", "r1", 30)));
    // Sized before the threads start: each writes only its own element and nothing reallocates, so
    // no lock is needed.
    std::vector<std::string> got(10);
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < got.size(); ++i)
        callers.emplace_back([&, i] {
            auto grant = f.session.valid_access_token();
            // A failure's text takes the token's place, so the comparison below prints the reason.
            got[i] = grant ? std::string(grant->access_token.view()) : grant.error();
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(f.refreshes(), 1u);
    for (const auto& g : got) EXPECT_EQ(g, "fresh");
    EXPECT_EQ(json::parse(f.server.log().at(0).body).at("refresh_token"), "r1");
    EXPECT_EQ(f.stored(), "r2");
}

// A renewal cut off after it was sent may have spent the old token: it is
// asked again with the key it went with, in this run or the next, and a new
// key goes with the next token's renewal.
TEST(Session, ARenewalCutOffIsAskedAgainWithItsKey) {
    SessionFixture f;
    // Answered in order. The 503 leaves it open whether r1 was spent; the second reply brings r2
    // with a lifetime of 0, so the next call has to renew again; the third brings r3.
    f.server.script(kTokenPath, {{503, {}, 0ms, R"({"msg":"no"})"},
                                 {200, {}, 0ms, token_answer("fresh", "r2", 0).dump()},
                                 {200, {}, 0ms, token_answer("fresh", "r3").dump()}});
    ASSERT_TRUE(f.session.store_session(token_answer("stale", "r1", 0)));
    EXPECT_EQ(f.session.valid_access_token().error(), "offline");
    EXPECT_TRUE(f.store.read(kRenewalKeyEntry).value().has_value());
    // Stands for the next run: it shares no memory with the first session and has only the stored
    // token and key to go by.
    Session next{*f.backend, RefreshTokenEntry(&f.store, false), f.clock};
    ASSERT_TRUE(next.valid_access_token());
    // Success removes the key. Left in the store, it would go with the renewal of r2 as well.
    EXPECT_FALSE(f.store.read(kRenewalKeyEntry).value().has_value());
    ASSERT_TRUE(next.valid_access_token());
    std::vector<json> bodies;
    for (const auto& r : f.server.log()) bodies.push_back(json::parse(r.body));
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].at("refresh_token"), "r1");
    EXPECT_EQ(bodies[1].at("refresh_token"), "r1");
    EXPECT_EQ(bodies[2].at("refresh_token"), "r2");
    EXPECT_EQ(bodies[0].at("retry_key").get<std::string>().size(), 64u);
    // These two requests come from different Session objects, so an equal key can only have
    // travelled through the store.
    EXPECT_EQ(bodies[1].at("retry_key"), bodies[0].at("retry_key"));
    EXPECT_NE(bodies[2].at("retry_key"), bodies[0].at("retry_key"));
    EXPECT_EQ(f.stored(), "r3");
}

// 408 and 429 are 4xx codes too, yet they count as offline and keep the sign-in, as 503 does.
// Splitting on 4xx against 5xx would sign people out over a timeout or a rate limit.
TEST(Session, RefusedAndFailedRenewals) {
    struct Case {
        int status;
        std::string error;
        bool entry_kept;
    } cases[] = {{400, "signed_out", false}, {401, "signed_out", false}, {403, "signed_out", false},
                 {408, "offline", true},     {429, "offline", true},     {503, "offline", true}};
    for (const auto& k : cases) {
        SessionFixture f;
        f.server.script(kTokenPath, {{k.status, {}, 0ms, R"({"msg":"no"})"}});
        ASSERT_TRUE(f.session.store_session(token_answer("stale", "r1", 0)));
        auto grant = f.session.valid_access_token();
        ASSERT_FALSE(grant);
        EXPECT_EQ(grant.error(), k.error) << k.status;
        EXPECT_EQ(f.stored().has_value(), k.entry_kept) << k.status;
        // A refused sign-in leaves no e-mail or user id behind.
        EXPECT_EQ(f.session.session_email().has_value(), k.entry_kept) << k.status;
        if (!k.entry_kept) {
            // With the log emptied, the zero below shows that the second call answers from the
            // session's own state and does not ask the backend again.
            f.server.clear_log();
            EXPECT_EQ(f.session.valid_access_token().error(), "signed_out");
            EXPECT_EQ(f.refreshes(), 0u);
        }
    }
}

TEST(Session, AnUnwritableStoreKeepsTheSignInForTheRun) {
    BackendFixture f;
    // Reads and removals succeed but nothing is ever found, so a token the session still holds can
    // only come from its memory.
    struct Refusing final : platform::CredentialStore {
        int writes = 0;
        base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view) override {
            return std::optional<base::SecretString>();
        }
        base::Result<void, base::Error> write(std::string_view name, std::string_view) override {
            // Counts attempts on the refresh token's entry alone; a write of any other name fails
            // too but is not counted.
            writes += name == kRefreshTokenEntry;
            return std::unexpected(base::Error::io("locked"));
        }
        base::Result<void, base::Error> remove(std::string_view) override { return {}; }
    } store;
    base::ManualClock clock{kStart};
    Session session(*f.backend, RefreshTokenEntry(&store, false), clock);
    ASSERT_TRUE(session.store_session(token_answer("a", "r")));
    EXPECT_TRUE(session.held_refresh_token());
    ASSERT_TRUE(session.valid_access_token());
    // The refused save is attempted a second time. The access token has 3600 s left, so no renewal
    // plays a part in the count.
    EXPECT_EQ(store.writes, 2);

    // The sandbox never writes: the token stays in memory only.
    Session sandboxed(*f.backend, RefreshTokenEntry(&store, true), clock);
    ASSERT_TRUE(sandboxed.store_session(token_answer("a", "r")));
    // Still the first session's two: both sessions use this one store, so an attempt by the
    // sandboxed one would raise the number.
    EXPECT_EQ(store.writes, 2);
}

// A store stuck in a call (a keyring that never answers) holds up only the
// saves after it: the sign-in's state is still read meanwhile.
TEST(Session, AStoreThatDoesNotAnswerHoldsUpNoReader) {
    BackendFixture f;
    // A gate in two steps: write sets inside, then waits for released. The test therefore knows
    // that the save is within the store before it starts to read.
    struct Stuck final : platform::CredentialStore {
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false, released = false;
        base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view) override {
            return std::optional<base::SecretString>();
        }
        base::Result<void, base::Error> write(std::string_view, std::string_view) override {
            std::unique_lock lock(mutex);
            inside = true;
            changed.notify_all();
            // Waiting gives up the mutex, so the test can take it to look at inside and to set
            // released. The predicate sends any earlier wake-up back to waiting.
            changed.wait(lock, [&] { return released; });
            return {};
        }
        base::Result<void, base::Error> remove(std::string_view) override { return {}; }
    } store;
    base::ManualClock clock{kStart};
    Session session(*f.backend, RefreshTokenEntry(&store, false), clock);
    std::thread saving([&] { (void)session.store_session(token_answer("a", "r")); });
    {
        std::unique_lock lock(store.mutex);
        ASSERT_TRUE(store.changed.wait_for(lock, 60s, [&] { return store.inside; }));
    }
    // Read on a thread of its own, so a blocked reader shows as a timeout. The three reads must
    // see the new sign-in while its write is still pending: the state is set before the store is
    // called, and no lock that readers need is held across that call.
    auto reading = std::async(std::launch::async, [&] {
        return session.held_refresh_token().has_value() && session.session_email() == "ada@example.org" &&
               session.cached_access_token().has_value();
    });
    // Only noted here and asserted after the join. Returning now would destroy a thread that is
    // still running, which ends the process.
    const bool answered = reading.wait_for(60s) == std::future_status::ready;
    {
        std::lock_guard lock(store.mutex);
        store.released = true;
    }
    store.changed.notify_all();
    saving.join();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(reading.get());
}

TEST(Session, EachSignInLeavesItsProofPastItsEnd) {
    SessionFixture f;
    const auto proof = [&](std::string_view email) {
        auto got = f.session.sign_in_proofs().read(email);
        return got ? std::optional<std::string>(got->view()) : std::nullopt;
    };
    ASSERT_TRUE(f.session.store_session(token_answer("a", "r1")));
    EXPECT_EQ(proof("ada@example.org"), "r1");
    EXPECT_EQ(proof(" Ada@Example.ORG "), "r1");  // the address as the backend matches it
    // Signed out: the sign-in goes, its proof stays.
    f.session.clear_session();
    // Sign-out is these two calls together, and neither may touch the proof.
    f.session.forget_refresh_token();
    EXPECT_EQ(f.stored(), std::nullopt);
    EXPECT_EQ(proof("ada@example.org"), "r1");
    // Each renewal's token replaces it, and stays when the backend ends the sign-in.
    ASSERT_TRUE(f.session.store_session(token_answer("b", "r2", 0)));
    // Both b and c have a lifetime of 0, so each valid_access_token call below has to renew: the
    // first receives r3, the second the 400.
    f.server.script(kTokenPath, {{200, {}, 0ms, token_answer("c", "r3", 0).dump()},
                                 {400, {}, 0ms, R"({"error_code":"refresh_token_not_found"})"}});
    // Succeeds although c has no lifetime left: a token just renewed is handed out without being
    // held against the margin.
    ASSERT_TRUE(f.session.valid_access_token());
    EXPECT_EQ(proof("ada@example.org"), "r3");
    EXPECT_EQ(f.session.valid_access_token().error(), "signed_out");
    EXPECT_EQ(f.stored(), std::nullopt);
    EXPECT_EQ(proof("ada@example.org"), "r3");
    // One an address; an answer without an address leaves none.
    json grace = token_answer("g", "rg");
    grace["user"]["email"] = "grace@example.org";
    ASSERT_TRUE(f.session.store_session(grace));
    ASSERT_TRUE(f.session.store_session(json{{"access_token", "u"}, {"refresh_token", "ru"}}));
    EXPECT_EQ(proof("grace@example.org"), "rg");
    EXPECT_EQ(proof("ada@example.org"), "r3");
    // The token of the answer without an address must not be filed under the empty string, where
    // the next such sign-in would find it.
    EXPECT_EQ(proof(""), std::nullopt);
    // All of them go together, and nothing else of the store.
    ASSERT_TRUE(f.store.write("agent-token.app.x", "kept"));
    // Two, one for each address: r1, r2 and r3 replaced one another in a single entry.
    EXPECT_EQ(f.session.sign_in_proofs().remove_all(), 2u);
    EXPECT_EQ(proof("grace@example.org"), std::nullopt);
    EXPECT_EQ(proof("ada@example.org"), std::nullopt);
    EXPECT_TRUE(f.store.read("agent-token.app.x").value().has_value());
    EXPECT_EQ(f.stored(), "ru");

    // The sandbox neither keeps nor reads one.
    Session sandboxed{*f.backend, RefreshTokenEntry(&f.store, true), f.clock};
    ASSERT_TRUE(sandboxed.store_session(token_answer("s", "rs")));
    // This reads through the unsandboxed session, so nullopt means that nothing reached the shared
    // store. The last check goes the other way: r4's proof is written there and the sandboxed
    // session does not see it.
    EXPECT_EQ(proof("ada@example.org"), std::nullopt);
    ASSERT_TRUE(f.session.store_session(token_answer("a", "r4")));
    EXPECT_EQ(sandboxed.sign_in_proofs().read("ada@example.org"), std::nullopt);
}

TEST(Session, EdgeFunctionRetriesOnceAfterA401) {
    SessionFixture f;
    f.server.script("/functions/v1/delete-account",
                    {{401, {}, 0ms, R"({"msg":"first"})"}, {401, {}, 0ms, R"({"msg":"second"})"}});
    f.server.script(kTokenPath, {{200, {}, 0ms, token_answer("renewed", "r2").dump()}});
    // The old token has its full 3600 s, so by the clock it is fine; only the 401 brings on the
    // renewal.
    ASSERT_TRUE(f.session.store_session(token_answer("old", "r1")));
    auto answer = f.session.call_edge_function("delete-account", {{"confirm", "ada@example.org"}});
    // The second 401's message is the one reported. The first is used up by the retry, and there
    // is no third attempt.
    EXPECT_EQ(answer.error(), "second");
    std::vector<std::string> auth;
    for (const auto& r : f.server.log())
        if (r.target == "/functions/v1/delete-account") auth.push_back(r.header("authorization"));
    EXPECT_EQ(auth, (std::vector<std::string>{"Bearer old", "Bearer renewed"}));
    EXPECT_EQ(f.refreshes(), 1u);
}

}  // namespace
}  // namespace orvane::sync
