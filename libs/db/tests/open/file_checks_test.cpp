/*
 * A truncating WAL checkpoint on a migrated database with no other connection must not report
 * busy.
 */
#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;

TEST(FileChecks, Checkpoint) {
    TempDir dir;
    Connection conn = testing::open_keyed(dir.path() / "x.db");
    ASSERT_OK(run_migrations(conn));
    EXPECT_EQ(checkpoint_wal_truncate(conn).value().busy, 0);
}

}  // namespace
}  // namespace orvane::db
