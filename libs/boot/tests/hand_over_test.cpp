// What the boot does to a database that came in from elsewhere: its agent
// clients are suspended as restored, those already suspended kept as they were.
#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/boot/boot_runner.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::boot {
namespace {

// Builds a client whose id doubles as its name. With nullopt it is active; with a reason it counts
// as suspended from the moment it was created. The id must not be empty, since its first character
// is read below.
db::ApiClient client(std::string id, std::optional<std::string> suspended) {
    db::ApiClient c;
    c.id = id;
    c.name = id;
    // The first letter of the id goes into the hash, so "writer" and "reader" get different
    // hashes.
    c.token_hash[0] = static_cast<std::uint8_t>(id.front());
    c.created_at = *domain::Timestamp::from_unix(1'700'000'000);
    c.suspended_reason = std::move(suspended);
    if (c.suspended_reason) c.suspended_at = c.created_at;
    return c;
}

TEST(HandOver, AnArrivedDatabaseSuspendsItsAgentClientsAndSaysHowMany) {
    testing::TempFolder tmp;
    const auto key = testing::test_key();
    db::NullProgressSink quiet;
    auto database = db::open_database(tmp.path() / "orvane.db", key, quiet);
    ASSERT_TRUE(database) << db::to_string(database.error());
    ASSERT_TRUE(database->insert_api_client(client("writer", std::nullopt)));
    ASSERT_TRUE(database->insert_api_client(client("reader", "revoked")));
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    const base::Logger log(router, "orvane_app_lib");
    const auto now = *domain::Timestamp::from_unix(1'800'000'000);

    suspend_restored_agent_clients(*database, now, log);
    auto clients = database->list_api_clients();
    ASSERT_TRUE(clients);
    std::map<std::string, std::optional<std::string>> reasons;
    // Keyed by id, so the comparison does not depend on the order in which the clients are listed.
    for (const auto& c : *clients) reasons[c.id] = c.suspended_reason;
    // The writer was active and gets "restored"; the reader was suspended before the call and
    // keeps "revoked", so an earlier reason is not overwritten.
    EXPECT_EQ(reasons, (std::map<std::string, std::optional<std::string>>{{"reader", "revoked"}, {"writer", "restored"}}));
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(sink->lines().size(), 1u);
    EXPECT_EQ(sink->lines()[0].message, "another database was put in place; its agent clients are suspended until reviewed");

    suspend_restored_agent_clients(*database, now, log);  // nothing left to suspend: nothing said
    EXPECT_EQ(sink->lines().size(), 1u);
}

}  // namespace
}  // namespace orvane::boot
