// A database whose share store is driven through the façade's share_work,
// with builders for share rows and SQL reads for checking.
#pragma once

#include <functional>

#include "db_test_support.hpp"
#include "database_access.hpp"
#include "orvane/db/database.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::db::testing {

inline constexpr std::string_view kT0 = "2026-01-01T00:00:00+00:00";
inline constexpr std::string_view kT1 = "2026-01-02T00:00:00+00:00";

inline ShareState share_row(std::string stream, std::string kind, std::string local, ShareRole role,
                            std::string_view status = "active") {
    ShareState s;
    s.stream_id = std::move(stream);
    s.kind = parse_share_kind(kind).value();  // the stored text
    s.local_id = std::move(local);
    s.role = role;
    s.owner_id = "owner-user";
    s.owner_public = {1, 2, 3};
    s.status = parse_share_status(status).value();  // the stored text
    return s;
}

class ShareDbTest : public DatabaseTest {
protected:
    // Runs `body` in one committed unit of work; a failure fails the test.
    void work(const std::function<DbResult<void>(ShareWork&)>& body) {
        auto r = db->share_work([&](ShareWork& w) -> DbResult<bool> {
            TRY(body(w));
            return true;
        });
        ASSERT_TRUE(r) << to_string(r.error());
    }
    // The same, for the store's own writers below the share store.
    void store_work(const std::function<DbResult<void>(UnitOfWork&)>& body) {
        auto r = in_own_unit_of_work(DatabaseAccess::handle(*db), body);
        ASSERT_TRUE(r) << to_string(r.error());
    }
    template <class T>
    T read(const std::function<DbResult<T>(ShareWork&)>& body) {
        T out{};
        auto r = db->share_read([&](ShareWork& w) -> DbResult<void> {
            out = TRY(body(w));
            return {};
        });
        EXPECT_TRUE(r) << to_string(r.error());
        return out;
    }
    void add_share(const ShareState& s) {
        work([&](ShareWork& w) -> DbResult<void> {
            TRY(w.insert_share_state(s, kT0));
            return {};
        });
    }
    std::string text(std::string_view sql) { return text_of(connection().get(), sql); }
    std::string meta(std::string_view key) {
        return text_of(connection().get(), "SELECT value FROM meta WHERE key = '" + std::string(key) + "'");
    }
    void set_meta_text(std::string_view key, std::string_view value) {
        ASSERT_TRUE(db->set_meta(key, value));
    }
    std::string list(std::string_view name) {
        auto l = orvane::testing::make_list(*db, name, "#123456");
        EXPECT_TRUE(l) << to_string(l.error());
        return l ? l->id.to_string() : "";
    }
};

}  // namespace orvane::db::testing
