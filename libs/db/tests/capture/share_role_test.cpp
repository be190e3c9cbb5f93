/*
 * Pins the stored text of the share roles in both directions: the three roles map to their texts
 * and back, and other texts fail with a conversion error.
 */
#include "db_test_support.hpp"

#include "orvane/db/share/share_records.hpp"

namespace orvane::db {
namespace {

TEST(ShareRoles, StoredTextsReadBackAndAnyOtherIsAConversionErrorNamingIt) {
    const std::pair<ShareRole, std::string_view> stored[] = {
        {ShareRole::owner, "owner"}, {ShareRole::collaborator, "collaborator"}, {ShareRole::viewer, "viewer"}};
    for (const auto& [role, text] : stored) {
        EXPECT_EQ(share_role_text(role), text);
        auto read = parse_share_role(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, role);
    }
    // The roster's "member" and the old lenient readings are no role of a share here.
    for (std::string_view text : {"", "Owner", "owner ", "member", "editor"}) {
        // Matching is exact, so a capital letter or a trailing space is enough to fail. The
        // message quotes the text, which keeps an empty one visible as a pair of quotes.
        auto read = parse_share_role(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error().detail, SqlDetail::conversion) << text;
        EXPECT_NE(to_string(read.error()).find("\"" + std::string(text) + "\""), std::string::npos)
            << to_string(read.error());
    }
}

}  // namespace
}  // namespace orvane::db
