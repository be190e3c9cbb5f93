/*
 * Drives the gate that admits agent calls, against a real database in a temporary folder. The
 * host's callbacks read the fixture's members, so a test turns a switch or moves the clock and the
 * next call sees it. The bad-token count, the request windows and the last-used touches live
 * through a whole test, which makes the order of calls inside it part of what is checked. The zone
 * tests try the one-second memory alone first, then its way into the status answer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/agent_token.hpp"
#include "orvane/db/database_files.hpp"
#include "meta_tools.hpp"

namespace orvane::bridge {
namespace {

// A real database with two clients, one suspended, a clock the test moves,
// and the database as the host gives it: none while it is closed.
struct Gate : ::testing::Test {
    // The process id and the test's name keep test processes running side by side out of each
    // other's database.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("orvane-gate-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::optional<db::Database> database;
    BadTokenState bad;
    RequestWindows windows;
    LastUsedTouches touches;
    // Holds plain pointers to the three records above; declared after them, it is destroyed before
    // they are.
    AgentHost host;
    SteadyTime now{};
    bool on = true, lock_on = false, db_closed = false;
    std::string good, paused_client;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(std::array<std::uint8_t, 32>{}), progress);
        ASSERT_TRUE(opened);
        database.emplace(std::move(*opened));
        // The returned texts are the only copies of the tokens; the rows hold just their digests.
        good = add("good", std::nullopt);
        paused_client = add("held", "restored");
        host.connections_on = [this] { return on; };
        // Hands out a copy of the handle at each call. The copies reach the same stored rows: a
        // client deleted through the fixture's own handle is gone for the gate too.
        host.database = [this]() -> std::optional<db::Database> {
            if (db_closed) return std::nullopt;
            return database;
        };
        host.app_lock_on = [this] { return lock_on; };
        host.now = [this] { return now; };
        host.bad_tokens = &bad;
        host.windows = &windows;
        host.touches = &touches;
        host.tools = &testing::meta_tool_catalogue();
    }
    void TearDown() override {
        // Closes the fixture's handle before the files under it are deleted.
        database.reset();
        std::filesystem::remove_all(dir);
    }
    std::string add(std::string id, std::optional<std::string> suspended) {
        // The view points into a temporary that ends with this statement, so the text is copied
        // out at once.
        auto token = std::string(new_agent_token()->view());
        db::ApiClient c;
        c.id = std::move(id);
        c.name = "n";
        c.token_hash = token_digest(token);
        c.permissions = {db::AgentScope::read};
        c.created_at = domain::Timestamp::from_time_point(std::chrono::system_clock::now());
        c.suspended_reason = std::move(suspended);
        // The reason and the time of a suspension are set together or not at all.
        if (c.suspended_reason) c.suspended_at = c.created_at;
        EXPECT_TRUE(database->insert_api_client(c));
        return token;
    }
    // Gives the code of the refusal, or nothing when the call is admitted. With proven set, the
    // call counts as one on a connection already let in.
    std::optional<BridgeErrorCode> call(std::optional<std::string> token, bool proven = false,
                                        std::string_view op = "status") {
        auto r = check_agent_access(host, AgentCaller{std::move(token), BridgeTransport::pipe, proven}, op);
        if (auto* e = std::get_if<BridgeError>(&r)) return e->code;
        return std::nullopt;
    }
};

// The conditions pile up, so each answer shows which one wins: with the app lock still on, a
// closed database gives orvane_locked, and a bridge turned off gives bridge_off.
TEST_F(Gate, RefusalsInTheirOrder) {
    EXPECT_EQ(call(good), std::nullopt);
    lock_on = true;
    EXPECT_EQ(call(good), BridgeErrorCode::orvane_ui_locked);
    EXPECT_EQ(call(good, false, "connect"), std::nullopt);  // a connection opens; its calls are refused
    db_closed = true;
    EXPECT_EQ(call(good), BridgeErrorCode::orvane_locked);
    db_closed = false;
    on = false;
    EXPECT_EQ(call(good), BridgeErrorCode::bridge_off);
}

TEST_F(Gate, OnlyATokenTheGateJustProvedIsKnownWithoutWaiting) {
    EXPECT_EQ(kept_agent_client(host, good), std::nullopt);  // never checked yet
    EXPECT_EQ(call(good), std::nullopt);
    // This refusal comes between the proof and the look: it must neither push out the good
    // client's record nor leave one for the suspended client.
    EXPECT_EQ(call(paused_client), BridgeErrorCode::unauthorized);
    EXPECT_EQ(kept_agent_client(host, good), "good");
    EXPECT_EQ(kept_agent_client(host, paused_client), std::nullopt);
    EXPECT_EQ(kept_agent_client(host, std::nullopt), std::nullopt);
    on = false;
    EXPECT_EQ(kept_agent_client(host, good), std::nullopt);
    on = true;
    // The row goes without a check in between, so the next look must notice by itself that the
    // client behind the kept proof is gone.
    ASSERT_TRUE(database->delete_api_client("good"));
    EXPECT_EQ(kept_agent_client(host, good), std::nullopt);
    EXPECT_EQ(call(good), BridgeErrorCode::unauthorized);
}

// The listeners' loops look a token up side by side, while the pool's calls
// check theirs: a proved token is known to each of them every time, never
// taken for an unknown one because another look held the record just then.
TEST_F(Gate, AProvedTokenIsKnownToLooksSideBySide) {
    // Proved before the threads start; otherwise an early look could rightly find nothing.
    EXPECT_EQ(call(good), std::nullopt);
    std::atomic<bool> stop{false};
    std::thread checks([&] {
        while (!stop.load()) (void)check_agent_access(host, AgentCaller{good, BridgeTransport::http, false});
    });
    std::atomic<int> unknown{0};
    std::vector<std::thread> looks;
    for (int t = 0; t < 3; ++t)
        looks.emplace_back([&] {
            // Three threads make 6000 looks in all; misses are counted here and judged after the
            // joins.
            for (int i = 0; i < 2000; ++i)
                if (kept_agent_client(host, good) != "good") ++unknown;
        });
    for (auto& t : looks) t.join();
    // The checks stop only once the looks are done, so they compete to the end.
    stop.store(true);
    checks.join();
    EXPECT_EQ(unknown.load(), 0);
}

TEST_F(Gate, TenBadTokensPauseTheTransportForWrongTokensOnly) {
    // Right in prefix, length and alphabet but belonging to no client, while the other one has a
    // character no token may hold. Both kinds count as bad.
    std::string shaped_wrong = "otk_" + std::string(43, 'A');
    std::string bad_shape = good;
    bad_shape[10] = '+';
    // A suspended client's own token is refused but isn't counted.
    EXPECT_EQ(call(paused_client), BridgeErrorCode::unauthorized);
    // Five badly shaped and four well shaped tokens make nine; the missing token after them counts
    // as well and starts the pause.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(call(i % 2 ? shaped_wrong : bad_shape), BridgeErrorCode::unauthorized);
    EXPECT_EQ(call(std::nullopt), BridgeErrorCode::unauthorized);  // the tenth
    // Leaves 59.8 seconds of the pause, which the answer rounds up to 60.
    now += std::chrono::milliseconds(200);
    auto r = check_agent_access(host, AgentCaller{shaped_wrong, BridgeTransport::pipe, false}, "status");
    ASSERT_TRUE(std::holds_alternative<BridgeError>(r));
    EXPECT_EQ(std::get<BridgeError>(r).code, BridgeErrorCode::rate_limited);
    EXPECT_EQ(std::get<BridgeError>(r).retry_after, 60u);
    // Though never counted, a suspended client's token is held back by the pause like a wrong one.
    EXPECT_EQ(call(paused_client), BridgeErrorCode::rate_limited);
    EXPECT_EQ(call(good), std::nullopt);                         // a good token passes the pause
    EXPECT_EQ(call(shaped_wrong, true), BridgeErrorCode::unauthorized);  // an admitted connection's call
    // Neither the admitted call nor any before the good token counts now:
    // once the pause is over, nine more wrong ones do not pause again.
    now += std::chrono::seconds(60);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(call(shaped_wrong), BridgeErrorCode::unauthorized);
    EXPECT_FALSE(bad.paused_for(BridgeTransport::pipe, now));
    // The other transport never paused.
    auto http = check_agent_access(host, AgentCaller{shaped_wrong, BridgeTransport::http, false}, "status");
    EXPECT_EQ(std::get<BridgeError>(http).code, BridgeErrorCode::unauthorized);
    now += std::chrono::seconds(60);
    // Even as the tenth in a row on the pipe, this call is answered as unauthorized, as the tenth
    // above was: a pause meets the calls after the one that starts it.
    EXPECT_EQ(call(shaped_wrong), BridgeErrorCode::unauthorized);
}

TEST_F(Gate, StatusCountsItselfAndWritesLastUsedOnceAMinute) {
    auto status = [&] {
        auto out = handle_agent_request(host, AgentCaller{good, BridgeTransport::pipe, true}, {"status", 0, 255}, {});
        return std::get<nlohmann::json>(out.result);
    };
    auto first = status();
    // 120 requests a minute, less this one.
    EXPECT_EQ(first["requests_left_this_minute"], 119);
    EXPECT_EQ(first["operations"], nlohmann::json::array({"status", "help"}));
    auto used = (*database->get_api_client("good"))->last_used_at;
    ASSERT_TRUE(used);
    // Still inside the same minute: the second call takes another slot but leaves the stored time
    // alone.
    now += std::chrono::seconds(30);
    EXPECT_EQ(status()["requests_left_this_minute"], 118);
    EXPECT_EQ((*database->get_api_client("good"))->last_used_at, used);
}

// A zone change shows on the first call a second after the last look, and
// calls in between make no look of their own.
TEST(RecentZoneName, LooksAgainASecondAfterItsLastLook) {
    std::optional<std::string> system = "Europe/Berlin";
    int looks = 0;
    RecentZoneName zone([&] {
        ++looks;
        return system;
    });
    // The time counts from the start, not from the row before, and looks is the total so far.
    struct Step {
        int at_ms;
        std::optional<std::string> system, seen;
        int looks;
    };
    // The second runs from the last look, not the last call: after the look at 1000 the call at
    // 1500 gets the kept name, and the one at 2100 looks again. An empty result is kept like a
    // name, so 2200 still gives none.
    const Step steps[] = {
        {0, "Europe/Berlin", "Europe/Berlin", 1},
        {400, "Asia/Tokyo", "Europe/Berlin", 1},
        {999, "Asia/Tokyo", "Europe/Berlin", 1},
        {1000, "Asia/Tokyo", "Asia/Tokyo", 2},
        {1500, std::nullopt, "Asia/Tokyo", 2},
        {2100, std::nullopt, std::nullopt, 3},
        {2200, "UTC", std::nullopt, 3},
        {5000, "UTC", "UTC", 4},
    };
    // The rows share one object and must run in order.
    for (const auto& s : steps) {
        system = s.system;
        EXPECT_EQ(zone.at(SteadyTime{} + std::chrono::milliseconds(s.at_ms)), s.seen) << s.at_ms;
        EXPECT_EQ(looks, s.looks) << s.at_ms;
    }
}

TEST_F(Gate, StatusGivesTheHostsZone) {
    RecentZoneName zone([] { return std::optional<std::string>("Pacific/Auckland"); });
    auto status = [&] {
        auto out = handle_agent_request(host, AgentCaller{good, BridgeTransport::pipe, true}, {"status", 0, 255}, {});
        return std::get<nlohmann::json>(out.result)["time_zone"];
    };
    // Without a zone callback the status says null.
    EXPECT_EQ(status(), nullptr);
    host.time_zone = [&] { return zone.at(now); };
    EXPECT_EQ(status(), "Pacific/Auckland");
}

}  // namespace
}  // namespace orvane::bridge
