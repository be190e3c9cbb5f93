/*
 * Reads a list of names from two keyed databases through one reader and checks the three outcomes:
 * equal lists are handed back, differing lists give an error, and a failed read gives an error
 * too.
 */
#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;

TEST(PlaintextMigration, BothDatabasesGiveTheSameList) {
    TempDir dir;
    auto a = testing::open_keyed(dir.path() / "a.db");
    auto b = testing::open_keyed(dir.path() / "b.db");
    ASSERT_OK(a.execute_batch("CREATE TABLE x (v); CREATE TABLE y (v);"));
    // Same tables, opposite order: by rowid a lists x, y and b lists y, x. The lists differ in
    // order alone, and that is enough to fail.
    ASSERT_OK(b.execute_batch("CREATE TABLE y (v); CREATE TABLE x (v);"));
    const TextListReader names_in_rowid_order = [](Connection& c) -> DbResult<std::vector<std::string>> {
        auto st = TRY(c.prepare("SELECT name FROM sqlite_master ORDER BY rowid"));
        std::vector<std::string> out;
        while (TRY(st.step())) out.push_back(TRY(st.text(0)));
        return out;
    };
    EXPECT_EQ(compare_in_both_databases(a, b, "the schema", names_in_rowid_order).error(), "the schema differs");
    EXPECT_EQ(compare_in_both_databases(a, a, "the schema", names_in_rowid_order).value(),
              (std::vector<std::string>{"x", "y"}));
    const TextListReader failing = [](Connection& c) -> DbResult<std::vector<std::string>> {
        TRY(c.query_int64("SELECT count(*) FROM missing_table"));
        return std::vector<std::string>{};
    };
    // The query fails in both databases, and the error names the plaintext one.
    EXPECT_TRUE(compare_in_both_databases(a, b, "t", failing).error().starts_with("reading t from the plaintext database: "));
}

}  // namespace
}  // namespace orvane::db
