/*
 * Keeps the calendar's busy blocks as one complete set that is swapped as a whole and read back by
 * day or in full. Both reads extend kColumns and decode through read_block, which goes by column
 * position. Instants and days are stored as text, and the day filter compares that text.
 */
#include "store/calendar_blocks.hpp"

#include <algorithm>
#include <limits>

#include "json/json_columns.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "core/transaction.hpp"

namespace orvane::db {
namespace {

// read_block relies on this order. The closing line break lets a WHERE or ORDER BY clause be
// appended directly.
constexpr std::string_view kColumns =
    "SELECT id, title, start_at, end_at,\nstart_time_local, end_time_local, date_local, duration_minutes\n"
    "FROM calendar_busy_blocks\n";

DbResult<domain::CalendarBlock> read_block(const Statement& st) {
    domain::CalendarBlock b;
    b.id = TRY(st.text(0));
    b.title = TRY(st.text(1));
    b.start_at = TRY(read_timestamp_column(2, TRY(st.text(2))));
    b.end_at = TRY(read_timestamp_column(3, TRY(st.text(3))));
    b.start_time_local = TRY(st.text(4));
    b.end_time_local = TRY(st.text(5));
    const auto day_text = TRY(st.text(6));
    auto day = domain::parse_date_with_pattern(day_text, "%Y-%m-%d");
    // The error names column 6, date_local, so it must follow any change in the column order.
    if (!day)
        return std::unexpected(DbError::sql_layer(
            SqlDetail::conversion, "Conversion error from type Text at index: 6, " + std::string(day.error().message()),
            6));
    b.date_local = *day;
    const auto minutes = TRY(st.int64(7));
    // Clamped before narrowing, since the cast alone would wrap: -5 reads as 0 and 5,000,000,000
    // as 4,294,967,295.
    b.duration_minutes = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(minutes, 0, std::numeric_limits<std::uint32_t>::max()));
    return b;
}

}  // namespace

DbResult<void> replace_calendar_blocks(const DbHandle& db, std::span<const domain::CalendarBlock> blocks) {
    auto conn = TRY(db.pool->get());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<void> {
        // The delete shares the transaction with the inserts, so a failure below brings the old
        // rows back. An empty span leaves the table empty.
        TRY(conn->execute("DELETE FROM calendar_busy_blocks"));
        auto st = TRY(conn->prepare(
            "INSERT INTO calendar_busy_blocks (id, title, start_at, end_at, start_time_local, end_time_local, "
            "date_local, duration_minutes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
        for (const auto& b : blocks) {
            // One prepared statement serves all blocks; SQLite refuses new bindings on a statement
            // that has run until it is reset.
            st.reset();
            TRY(st.bind_all(b.id, b.title, domain::format_timestamp_rfc3339(b.start_at),
                            domain::format_timestamp_rfc3339(b.end_at), b.start_time_local, b.end_time_local,
                            domain::format_civil_date(b.date_local), static_cast<std::int64_t>(b.duration_minutes)));
            TRY(st.run());
        }
        return {};
    });
}

DbResult<std::vector<domain::CalendarBlock>> list_calendar_blocks(const DbHandle& db,
                                                                  std::optional<domain::CivilDate> day) {
    auto conn = TRY(db.pool->get());
    std::string sql(kColumns);
    Statement st;
    if (day) {
        sql += "WHERE date_local = ?1\nORDER BY start_at ASC";
        st = TRY(conn->prepare(sql));
        // A text comparison, so the day must be formatted by the same function that
        // replace_calendar_blocks stores it with.
        TRY(st.bind(1, domain::format_civil_date(*day)));
    } else {
        sql += "ORDER BY date_local ASC, start_at ASC";
        st = TRY(conn->prepare(sql));
    }
    std::vector<domain::CalendarBlock> out;
    while (TRY(st.step())) out.push_back(TRY(read_block(st)));
    return out;
}

}  // namespace orvane::db
