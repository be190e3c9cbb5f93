// Rows a test writes beside the tools: list groups and the local share
// tables, as a sync of shared lists would leave them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/connection.hpp"

namespace orvane::bridge::ops::testing {

class ShareRows {
public:
    explicit ShareRows(const std::filesystem::path& file) : conn_(open(file)) {}

    template <class... Args>
    void sql(std::string_view text, const Args&... args) {
        auto r = conn_.execute(text, args...);
        ASSERT_TRUE(r) << text << ": " << db::to_string(r.error());
    }
    // The first column of the first row, empty when there is none.
    std::string text(std::string_view query) {
        auto r = conn_.query_optional_text(query);
        EXPECT_TRUE(r) << query;
        return r && *r ? **r : std::string();
    }
    void group(const std::string& id, const std::string& name) {
        sql("INSERT INTO list_groups (id, name, order_key, created_at, updated_at, hlc_timestamp) "
            "VALUES (?1, ?2, 'a0', '2025-12-01T00:00:00+00:00', '2025-12-01T00:00:00+00:00', '')",
            id, name);
    }
    // A share of `kind` `id` in which this install has `role`; members are
    // "user:role:name" texts, the owner among them.
    void share(const std::string& kind, const std::string& id, const std::string& role, const std::string& status,
               std::initializer_list<std::array<std::string, 3>> members, std::string owner = "me") {
        const std::string stream = "stream-" + kind + "-" + id;
        sql("INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, status, created_at, "
            "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, x'00', ?6, '2025-12-01', '2025-12-01')",
            stream, kind, id, role, owner, status);
        for (const auto& [user, r, name] : members) {
            if (name.empty())
                sql("INSERT INTO share_members (stream_id, user_id, role) VALUES (?1, ?2, ?3)", stream, user, r);
            else
                sql("INSERT INTO share_members (stream_id, user_id, role, display_name) VALUES (?1, ?2, ?3, ?4)",
                    stream, user, r, name);
        }
    }

private:
    static db::Connection open(const std::filesystem::path& file) {
        auto c = db::Connection::open(file);
        EXPECT_TRUE(c);
        EXPECT_TRUE(db::configure_connection(*c, db::DataKey(std::array<std::uint8_t, 32>{})));
        return std::move(*c);
    }
    db::Connection conn_;
};

}  // namespace orvane::bridge::ops::testing
