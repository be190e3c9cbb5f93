/*
 * Feeds the row readers with SELECTs of literal values, so that each column can be set without
 * storing a row, and checks how lists with the same name key are grouped.
 */
#include "uow_fixture.hpp"
#include "store/row_readers.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::db::testing {
namespace {

using RowReaders = UowDb;

TEST_F(RowReaders, ListKeyEpochRangeAndMemberKey) {
    // The epoch must fit an unsigned 32-bit number: 4294967295 is the last that does. One more, or
    // -1, is refused, and the error names column 1, counted from zero.
    const struct {
        const char* epoch;
        bool ok;
    } cases[] = {{"0", true}, {"4294967295", true}, {"4294967296", false}, {"-1", false}};
    for (const auto& c : cases) {
        auto st = conn.prepare(std::string("SELECT 'l', ") + c.epoch + ", x'0102'");
        ASSERT_TRUE(*st->step());
        auto key = list_key_from_row(*st);
        EXPECT_EQ(key.has_value(), c.ok) << c.epoch;
        if (!c.ok) {
            EXPECT_EQ(key.error().column, 1);
        }
    }
    auto st = conn.prepare("SELECT 'u', NULL, 'owner', NULL, NULL");
    ASSERT_TRUE(*st->step());
    auto member = share_member_from_row(*st);
    ASSERT_TRUE(member);
    // A NULL key is allowed and read as absent.
    EXPECT_FALSE(member->public_key.has_value());
    auto bad = conn.prepare("SELECT 'id', NULL, 1, 'x', 0");
    ASSERT_TRUE(*bad->step());
    EXPECT_FALSE(imported_task_from_row(*bad));
}

TEST(ListNameGroups, SharedKeysOnlyOldestFirst) {
    auto list = [](const char* id, const char* name, std::int64_t created) {
        domain::List l;
        l.id = *base::Uuid::parse(id);
        l.name = name;
        l.created_at = *domain::Timestamp::from_unix(created);
        return l;
    };
    const auto groups = group_lists_by_name_key({list("00000000-0000-4000-8000-000000000009", "Groceries", 20),
                                                 list("00000000-0000-4000-8000-000000000003", "Work", 5),
                                                 list("00000000-0000-4000-8000-000000000002", "groceries ", 10),
                                                 list("00000000-0000-4000-8000-000000000001", "GROCERIES", 10)});
    // Work shares its key with no other list and forms no group. The other three differ by case or
    // a trailing blank.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].first, domain::name_key("Groceries"));
    ASSERT_EQ(groups[0].second.size(), 3u);
    // Two lists were created at 10, so the lower id goes first; the one from 20 is last.
    EXPECT_EQ(groups[0].second[0].name, "GROCERIES");
    EXPECT_EQ(groups[0].second[1].name, "groceries ");
    EXPECT_EQ(groups[0].second[2].name, "Groceries");
}

}  // namespace
}  // namespace orvane::db::testing
