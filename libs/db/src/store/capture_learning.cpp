/*
 * Keeps accepted and rejected counts for each feature, field and value, and lets them fade with
 * age. A stored count holds as of its updated_at: recording first weakens the old count to the
 * present, then adds the new one and stamps the row. Loading only builds the query and leaves the
 * weakening to store_read_capture_signals.
 */
#include "store/capture_learning.hpp"

#include <cmath>

#include "clock/now_text.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "core/transaction.hpp"

namespace orvane::db {
namespace {

// read_capture_signal_row uses the same 45 and 90 days. If the two differed, a count's fading
// would depend on how often its row was rewritten.
constexpr double kAcceptedHalfLifeDays = 45;
constexpr double kRejectedHalfLifeDays = 90;

std::int64_t age_seconds(std::string_view updated_at, domain::Timestamp now) {
    auto at = domain::parse_rfc3339_timestamp(updated_at);
    // A time that doesn't parse counts as age zero, so the old count is kept in full.
    if (!at) return 0;
    // Whole seconds toward zero; a time in the future is no age at all.
    const auto age = domain::nanos_between(*at, now) / 1'000'000'000;
    return age < 0 ? 0 : age;
}

// The columns are declared INTEGER, so a whole count reads back as one.
DbResult<double> count_column(const Statement& st, int col) {
    // Storage class 1 is SQLite's integer. A faded count such as 2.5 can't become an integer
    // without loss, so SQLite keeps it as a real even in an INTEGER column.
    if (st.storage_class(col) == 1) return static_cast<double>(TRY(st.int64(col)));
    return st.real(col);
}

}  // namespace

// Halves the count once per half-life: 8 at an age of 7,776,000 seconds (90 days) becomes 2 with a
// half-life of 45 days and 4 with one of 90. A negative age would enlarge the count, which is why
// age_seconds stops at zero.
double decayed_count(double count, std::int64_t age, double half_life_days) {
    return count * std::exp2(-static_cast<double>(age) / 86'400.0 / half_life_days);
}

DbResult<std::vector<CaptureSignal>> load_capture_learning(const DbHandle& db,
                                                           std::span<const std::string> features) {
    if (features.empty()) return std::vector<CaptureSignal>{};
    std::string sql = "SELECT feature, field, value, accepted, rejected, updated_at FROM capture_signals\n"
                      "WHERE feature IN (";
    // One placeholder per feature, "?, ?, ?" for three, so the words are bound and never become
    // part of the SQL. SQLite's limit on parameters bounds the number of features.
    for (std::size_t i = 0; i < features.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    return store_read_capture_signals(db, sql, features);
}

DbResult<std::vector<CaptureSignal>> load_all_capture_signals(const DbHandle& db) {
    // The order is that of the stored counts; weakening by age comes later, as each row is read.
    return store_read_capture_signals(db,
                                      "SELECT feature, field, value, accepted, rejected, updated_at FROM capture_signals\n"
                                      "             ORDER BY feature, field, accepted DESC",
                                      {});
}

DbResult<void> store_record_capture_signal(const DbHandle& db, std::span<const std::string> features,
                                           std::string_view field, std::string_view value, std::uint32_t accepted,
                                           std::uint32_t rejected) {
    // With nothing to add the rows stay untouched, updated_at included.
    if (features.empty() || (accepted == 0 && rejected == 0)) return {};
    auto conn = TRY(db.pool->get());
    // The new count depends on the one read, so the write lock is taken before reading; otherwise
    // another connection could change the row in between and its count would be lost.
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<void> {
        // Read once inside the transaction, so a wait for the lock is already over and all
        // features get the same time.
        const auto now = detail::timestamp_of(detail::now_of(db.uow.env.clock));
        const auto now_text = domain::format_timestamp_rfc3339(now);
        auto read = TRY(conn->prepare("SELECT accepted, rejected, updated_at FROM capture_signals\n"
                                      "WHERE feature = ?1 AND field = ?2 AND value = ?3"));
        // The conflict branch overwrites and doesn't add, because the values bound below already
        // include the faded old counts.
        auto write = TRY(conn->prepare(
            "INSERT INTO capture_signals (feature, field, value, accepted, rejected, updated_at)\n"
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)\n"
            "ON CONFLICT (feature, field, value) DO UPDATE SET accepted = excluded.accepted, "
            "rejected = excluded.rejected, updated_at = excluded.updated_at"));
        // A feature listed twice is counted twice: the second pass reads the row the first one
        // wrote.
        for (const auto& feature : features) {
            read.reset();
            TRY(read.bind_all(feature, field, value));
            double acc = 0;
            double rej = 0;
            if (TRY(read.step())) {
                // With 4 accepted and 2 rejected stored 90 days ago, both fade to 1; recording one
                // acceptance then stores 2 and 1. A pairing without a row starts from zero.
                const auto age = age_seconds(TRY(read.text(2)), now);
                acc = decayed_count(TRY(count_column(read, 0)), age, kAcceptedHalfLifeDays);
                rej = decayed_count(TRY(count_column(read, 1)), age, kRejectedHalfLifeDays);
            }
            write.reset();
            TRY(write.bind_all(feature, field, value, acc + accepted, rej + rejected, now_text));
            TRY(write.run());
        }
        return {};
    });
}

DbResult<void> store_forget_capture_signal(const DbHandle& db, std::string_view feature, std::string_view field,
                                           std::string_view value) {
    auto conn = TRY(db.pool->get());
    // Deleting a pairing that isn't stored succeeds too, as the number of rows isn't looked at.
    TRY(conn->execute("DELETE FROM capture_signals WHERE feature = ?1 AND field = ?2 AND value = ?3", feature, field,
                      value));
    return {};
}

DbResult<void> delete_capture_signals(const DbHandle& db) {
    auto conn = TRY(db.pool->get());
    TRY(conn->execute("DELETE FROM capture_signals"));
    return {};
}

}  // namespace orvane::db
