#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;

TEST(FileChecks, SchemaIntegrityAndCheckpoint) {
    TempDir dir;
    Connection conn = testing::open_keyed(dir.path() / "x.db");
    ASSERT_OK(run_migrations(conn));
    EXPECT_GT(count_schema_objects(conn).value(), 30);
    EXPECT_EQ(read_integrity_check(conn).value(), "ok");
    EXPECT_EQ(checkpoint_wal_truncate(conn).value().busy, 0);
}

}  // namespace
}  // namespace orvane::db
