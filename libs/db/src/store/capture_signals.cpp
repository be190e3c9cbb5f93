/*
 * Runs a caller's query over the capture signals and returns each row with its counts weakened to
 * the moment of reading. The stored rows aren't changed.
 */
#include "store/capture_signals.hpp"

#include <cmath>

#include "store/task_writes.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

DbResult<CaptureSignal> read_capture_signal_row(const Statement& st, domain::Timestamp read_time) {
    const auto updated_text = TRY(st.text(5));
    // An unreadable time is taken as the read time, which gives age zero and leaves the counts at
    // full weight.
    const auto updated = parse_stored_instant(updated_text).value_or(read_time);
    CaptureSignal s;
    s.feature = TRY(st.text(0));
    s.field = TRY(st.text(1));
    s.value = TRY(st.text(2));
    const auto number = [&](int col) -> DbResult<double> {
        if (st.storage_class(col) == 1) return static_cast<double>(TRY(st.int64(col)));
        return st.real(col);
    };
    const double accepted = TRY(number(3));
    const double rejected = TRY(number(4));
    // The difference of whole seconds is one too high when the later time has the smaller
    // fraction: 7.9 to 10.2 gives 3, and the step below makes it 2.
    std::int64_t age = read_time.unix_seconds() - updated.unix_seconds();
    // Whole seconds, truncated toward zero.
    if (read_time.subsec_nanos() < updated.subsec_nanos()) --age;
    if (age < 0) age = 0;
    const double days = static_cast<double>(age) / 86400.0;
    // After 45 days 6 accepted read as 3, while 6 rejected still read as about 4.24.
    s.accepted = static_cast<float>(accepted * std::exp2(-days / 45.0));
    s.rejected = static_cast<float>(rejected * std::exp2(-days / 90.0));
    return s;
}

DbResult<std::vector<CaptureSignal>> store_read_capture_signals(const DbHandle& db, std::string_view sql,
                                                                std::span<const std::string> params) {
    return with_pooled_connection(db, [&](Connection& conn) -> DbResult<std::vector<CaptureSignal>> {
        auto st = TRY(conn.prepare(sql));
        // Taken once before the first row, so all rows are weighed at the same instant and their
        // counts can be compared.
        const auto read_time = now_instant(db.uow.env);
        std::vector<SqlValue> values(params.begin(), params.end());
        TRY(st.bind_values(values));
        std::vector<CaptureSignal> out;
        while (TRY(st.step())) out.push_back(TRY(read_capture_signal_row(st, read_time)));
        return out;
    });
}

}  // namespace orvane::db
