// A real database with agent clients, and the context of one tool call on
// it: a clock the test sets, a fixed zone and a sink that keeps what it
// hears.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "ops/dispatcher.hpp"
#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::bridge::ops::testing {

// Records what operations announce, so tests can check that a change was signalled, or that a
// refusal or no-op stayed silent.
class KeptSink final : public ChangeSink {
public:
    void wake() override { ++wakes; }
    // Keeps the id alone; the number of ids tells how many requests were put before the user.
    void confirmation_waiting(const db::AgentConfirmation& r) override { waiting.push_back(r.id); }
    bool is_live() const override { return true; }
    void push_changes(std::vector<ChangeEntry> e) override { pushes.push_back(std::move(e)); }
    int wakes = 0;
    std::vector<std::string> waiting;
    // One inner vector per push, so a test can tell a single batch of changes from several.
    std::vector<std::vector<ChangeEntry>> pushes;
};

inline constexpr std::string_view kInbox = "00000000-0000-4000-8000-000000000001";
inline constexpr std::int64_t kNow = 1'767'009'600;  // 2025-12-29T12:00:00Z

// One fixed export identity, as an open vault would give it.
class FixedKeys final : public ExportKeys {
public:
    // The same fill gives the same 32-byte identity on each call, so results made under one
    // instance can be matched later.
    explicit FixedKeys(std::uint8_t fill) : fill_(fill) {}
    std::vector<base::SecretBuffer> identities() const override {
        std::vector<base::SecretBuffer> out;
        out.emplace_back(32);
        std::fill_n(out.back().data(), 32, fill_);
        return out;
    }

private:
    std::uint8_t fill_;
};

// Each test gets its own directory, database and clients. call() is the common path into the
// dispatcher, and ok() and refused() wrap it for the outcome a test expects.
class OpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart and the test name separates tests
        // within one.
        dir = std::filesystem::temp_directory_path() /
              ("orvane-ops-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same name may have left, so the database
        // starts new.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(std::array<std::uint8_t, 32>{}), progress);
        ASSERT_TRUE(opened);
        database.emplace(std::move(*opened));
        writer = add_client("writer", {db::AgentScope::read, db::AgentScope::write}, std::nullopt);
        reader = add_client("reader", {db::AgentScope::read}, std::nullopt);
        // The allow list holds the Inbox alone; the two clients above pass nullopt and aren't
        // limited to certain lists.
        inbox_only = add_client("inbox-only", {db::AgentScope::read, db::AgentScope::write},
                                std::vector{*base::Uuid::parse(kInbox)});
    }
    void TearDown() override {
        // The database has to be closed before its files are deleted; as a member it would
        // otherwise stay open past this point.
        database.reset();
        std::filesystem::remove_all(dir);
    }

    db::ApiClient add_client(std::string id, std::set<db::AgentScope> scopes,
                             std::optional<std::vector<base::Uuid>> lists) {
        db::ApiClient c;
        c.id = id;
        c.name = "Agent " + id;
        // Derived from the id's length and first letter: "writer" gives 6 + 119 = 125 and "reader"
        // 6 + 114 = 120. Ids that agree in both sum and fill get equal hashes, so choose new ids
        // with a different sum.
        c.token_hash.fill(static_cast<std::uint8_t>(id.size() + id[0]));
        c.permissions = std::move(scopes);
        c.list_allow_list = std::move(lists);
        c.created_at = *domain::Timestamp::from_unix(kNow - 1000);
        // An EXPECT, since gtest's ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(database->insert_api_client(c));
        return c;
    }

    // Takes effect from the next call(), which reads the clock anew.
    void at(std::int64_t unix_seconds) { clock.set(std::chrono::system_clock::from_time_t(unix_seconds)); }

    OpResult call(const db::ApiClient& client, std::string_view tool, const nlohmann::json& args) {
        // The tool name must be in the catalogue, as the lookup result is used unchecked.
        const auto op = *tools::find_tool(tool);
        const auto now = domain::timestamp_now(clock);
        // The date is the local one in the fixed zone, not UTC: at 23:30Z on 29 December it is
        // already the 30th in Amsterdam. keys is read here, so a test sets it before the call.
        OpContext ctx{database->acting_as(db::agent_actor(client.name)), client, sink, now,
                      domain::local_now(clock, zones).date, zones, clock, {}, {}, keys};
        return dispatch_agent_operation(ctx, op.operation(), args);
    }
    nlohmann::json ok(const db::ApiClient& client, std::string_view tool, const nlohmann::json& args) {
        auto r = call(client, tool, args);
        if (auto* e = std::get_if<BridgeError>(&r)) {
            // Records the failure without stopping the test; the caller gets null and carries on.
            ADD_FAILURE() << tool << ": " << bridge_error_to_json(*e).dump();
            return nullptr;
        }
        return std::get<nlohmann::json>(r);
    }
    BridgeError refused(const db::ApiClient& client, std::string_view tool, const nlohmann::json& args) {
        auto r = call(client, tool, args);
        if (auto* e = std::get_if<BridgeError>(&r)) return *e;
        // The mirror of ok(): an unexpected success is a failure, and the caller gets a
        // default-built error.
        ADD_FAILURE() << tool << " answered " << std::get<nlohmann::json>(r).dump();
        return {};
    }
    std::size_t live_tasks() { return database->live_tasks()->size(); }
    std::vector<db::ApiActivity> activity(const std::vector<std::int64_t>& ids) {
        std::vector<db::ApiActivity> out;
        // The rows leave through out because the callback returns no value; if the read fails, the
        // test fails and the result is empty.
        EXPECT_TRUE(database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
            out = TRY(w.activity_rows(ids));
            return {};
        }));
        return out;
    }

    std::filesystem::path dir;
    // Optional because it can only be opened in SetUp and must be closed early in TearDown.
    std::optional<db::Database> database;
    base::ManualClock clock{std::chrono::system_clock::from_time_t(kNow)};
    base::FixedTimeZoneProvider zones{std::string("Europe/Amsterdam")};
    KeptSink sink;
    db::ApiClient writer, reader, inbox_only;
    const ExportKeys* keys = nullptr;  // none: no .orvane files
};

}  // namespace orvane::bridge::ops::testing
