#include "db_test_support.hpp"

namespace orvane::db {
namespace {

TEST(ShareRoles, RolesAndStreamsFromTheirTexts) {
    EXPECT_EQ(parse_share_role("owner"), ShareRole::owner);
    EXPECT_EQ(parse_share_role("collaborator"), ShareRole::collaborator);
    EXPECT_EQ(parse_share_role("Owner"), ShareRole::viewer);
    EXPECT_EQ(parse_share_role(""), ShareRole::viewer);
    EXPECT_EQ(parse_stream_id("global"), std::nullopt);
    EXPECT_EQ(parse_stream_id("Global"), "Global");
}

}  // namespace
}  // namespace orvane::db
