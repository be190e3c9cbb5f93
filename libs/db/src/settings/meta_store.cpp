/*
 * Reads and writes text values in the meta table by key, and keeps two sync positions there as
 * decimal text. The position readers go through get_meta and parse_position, so a missing row, a
 * malformed value and a stored 0 all look the same to callers.
 */
#include "settings/meta_store.hpp"

#include <charconv>

#include "orvane/base/unicode.hpp"
#include "core/transaction.hpp"

namespace orvane::db {

DbResult<std::optional<std::string>> get_meta(Connection& conn, std::string_view key) {
    return conn.query_optional_text("SELECT value FROM meta WHERE key = ?1", key);
}

DbResult<void> set_meta(Connection& conn, std::string_view key, std::string_view value) {
    TRY(conn.execute("INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     key, value));
    return {};
}

// " 42 " gives 42, "-5" gives -5, and "12x" or a number beyond 64 bits gives 0.
std::int64_t parse_position(std::string_view text) {
    text = base::trim_white_space(text);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. The second check
    // keeps "+-5" from then reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return 0;
    }
    if (text.empty()) return 0;
    std::int64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Stopping before the end means trailing characters, which make the whole value unreadable
    // rather than a shorter number.
    if (ec != std::errc{} || p != text.data() + text.size()) return 0;
    return v;
}

static DbResult<std::int64_t> read_position(Connection& conn, std::string_view key) {
    const auto v = TRY(get_meta(conn, key));
    return v ? parse_position(*v) : 0;
}

DbResult<std::int64_t> read_sync_cursor(Connection& conn) { return read_position(conn, "sync_cursor"); }
DbResult<std::int64_t> read_sync_read_again_until(Connection& conn) {
    return read_position(conn, "sync_read_again_until");
}

DbResult<void> write_sync_cursor(Connection& conn, std::int64_t position) {
    return set_meta(conn, "sync_cursor", std::to_string(position));
}

DbResult<void> clear_sync_read_again_until(Connection& conn) {
    TRY(conn.execute("DELETE FROM meta WHERE key = ?1", "sync_read_again_until"));
    return {};
}

DbResult<void> save_sync_cursor(const DbHandle& db, std::int64_t position) {
    auto conn = TRY(db.connection());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<void> {
        // Both changes share the transaction, so no reader finds the new position beside the old
        // mark.
        TRY(clear_sync_read_again_until(*conn));
        return write_sync_cursor(*conn, position);
    });
}

DbResult<bool> sync_cursors_unset(const DbHandle& db) {
    auto conn = TRY(db.connection());
    if (TRY(read_sync_cursor(*conn)) != 0) return false;
    return TRY(read_sync_read_again_until(*conn)) == 0;
}

}  // namespace orvane::db
