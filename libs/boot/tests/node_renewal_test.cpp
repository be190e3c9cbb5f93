#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"
#include "orvane/boot/boot_runner.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::boot {
namespace {

using testing::make_encrypted_database;
using testing::TempFolder;
using testing::test_key;

// A database put in place gets a new node; the line, the database's own as
// after a restore, says whether this computer's sync keys went with the old
// one, which it had only if it synced.
TEST(NodeRenewal, SaysWhetherSyncKeysWereDeleted) {
    for (const bool synced : {false, true}) {
        TempFolder tmp;
        const auto path = tmp.path() / "orvane.db";
        const auto key = test_key();
        make_encrypted_database(path, key, 1);
        db::NullProgressSink quiet;
        orvane::testing::CapturedLogs logs;
        db::OpenOptions options;
        options.env.log = logs.logger();
        auto database = db::open_database(path, key, quiet, options);
        ASSERT_TRUE(database) << db::to_string(database.error());
        const auto old_id = database->get_meta("device_id");
        ASSERT_TRUE(old_id && *old_id);
        if (synced) {
            const std::uint8_t keys[] = {1, 2, 3};
            ASSERT_TRUE(database->put_secret("sync.device_keys", keys));
        }
        renew_node_after_swap(*database, logs.logger());
        std::size_t lines = 0;
        for (const auto& l : logs.sink->lines()) lines += l.message == "this install has a new HLC node";
        EXPECT_EQ(lines, 1u);
        const auto line = logs.sink->find("this install has a new HLC node", base::LogLevel::info);
        ASSERT_TRUE(line) << synced;
        EXPECT_EQ(line->target, "orvane_db::clock");
        EXPECT_EQ(line->field("had_keys"), synced ? "true" : "false");
        EXPECT_FALSE(line->field("sync_keys_deleted"));
        EXPECT_NE(database->get_meta("device_id").value(), *old_id);
        EXPECT_FALSE(database->get_secret("sync.device_keys").value().has_value());
    }
}

}  // namespace
}  // namespace orvane::boot
