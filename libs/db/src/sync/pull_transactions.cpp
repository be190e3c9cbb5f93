#include "sync/pull_transactions.hpp"

#include <algorithm>

#include "core/transaction.hpp"
#include "settings/meta_store.hpp"
#include "sync/refused_ops.hpp"

namespace orvane::db::sync {

namespace {

bool is_added(std::string_view field) {
    return std::find(kAddedFields.begin(), kAddedFields.end(), field) != kAddedFields.end();
}

// A page is merged in units of about this many operations, each in a write
// transaction of its own that moves the cursor up to it: a whole page of
// thousands held the write lock for seconds on a loaded computer, and a save
// waiting behind it gave up.
constexpr std::size_t kUnitOps = 500;

// The end of the unit that starts at `from`; one sender's operations of one
// clock stay in one unit, as they stay in one page.
std::size_t unit_end(std::span<const RemoteOp> ops, std::size_t from) {
    std::size_t end = std::min(ops.size(), from + kUnitOps);
    while (end < ops.size() && ops[end].device_id == ops[end - 1].device_id && ops[end].hlc == ops[end - 1].hlc) ++end;
    return end;
}

void add_to(ApplyReport& total, const ApplyReport& unit) {
    total.applied += unit.applied;
    total.unknown_field += unit.unknown_field;
    total.bad_clock += unit.bad_clock;
    total.not_created += unit.not_created;
    total.tombstoned += unit.tombstoned;
    total.clamped_again += unit.clamped_again;
    total.refused += unit.refused;
    total.conflicts += unit.conflicts;
    total.changed = total.changed || unit.changed;
}

}  // namespace

DbResult<std::vector<RemoteOp>> filter_read_again(Connection& conn, std::span<const RemoteOp> ops, std::int64_t mark) {
    std::vector<RemoteOp> out;
    out.reserve(ops.size());
    for (const auto& op : ops) {
        if (op.seq > mark) {
            out.push_back(op);
            continue;
        }
        if (op.e != "task") continue;
        RemoteOp kept = op;
        if (op.f) {
            if (!is_added(*op.f)) continue;
        } else {
            if (!op.val.is_object()) continue;
            nlohmann::json reduced = nlohmann::json::object();
            for (const auto& [name, value] : op.val.items())
                if (is_added(name)) reduced[name] = value;
            if (reduced.empty()) continue;
            kept.val = std::move(reduced);
        }
        if (TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM tasks WHERE id = ?1)", op.id)) == 0) continue;
        out.push_back(std::move(kept));
    }
    return out;
}

PullResult apply_own_pull(Connection& conn, std::span<const RemoteOp> ops, std::int64_t new_cursor,
                          const BatchSetting& setting) {
    for (const auto& op : ops)
        if (op.v > kHighestOpVersion) return std::unexpected(PullFailure(OpTooNew{op.v, kHighestOpVersion}));
    // Units need the page in the order of its rows, as the server sends it.
    const bool in_order =
        std::is_sorted(ops.begin(), ops.end(), [](const RemoteOp& a, const RemoteOp& b) { return a.seq < b.seq; });
    ApplyReport total;
    std::size_t from = 0;
    do {
        const std::size_t end = in_order ? unit_end(ops, from) : ops.size();
        const auto unit = ops.subspan(from, end - from);
        const std::int64_t cursor = end == ops.size() ? new_cursor : unit.back().seq;
        auto merged = detail::in_transaction(conn, detail::TxMode::immediate, [&]() -> DbResult<ApplyReport> {
            const std::int64_t mark = TRY(read_sync_read_again_until(conn));
            auto kept = TRY(filter_read_again(conn, unit, mark));
            BatchSetting batch = setting;
            batch.read_again_until = mark;
            auto report = TRY(apply_pulled_batch(conn, kept, batch));
            const std::int64_t stored = TRY(read_sync_cursor(conn));
            TRY(write_sync_cursor(conn, std::max(stored, cursor)));
            if (mark >= 1 && cursor >= mark) TRY(clear_sync_read_again_until(conn));
            report.changed = report.changed || report.applied > 0;
            return report;
        });
        if (!merged) return std::unexpected(PullFailure(std::move(merged).error()));
        add_to(total, *merged);
        from = end;
    } while (from < ops.size());
    return total;
}

DbResult<ApplyReport> retry_refused_ops(Connection& conn, const BatchSetting& setting) {
    return detail::in_transaction(conn, detail::TxMode::immediate, [&]() -> DbResult<ApplyReport> {
        auto ops = TRY(load_refused_ops(conn));
        if (ops.empty()) return ApplyReport{};
        // The batch keeps again what it still refuses.
        TRY(forget_refused_ops(conn));
        BatchSetting batch = setting;
        // A kept operation was seen before: never mistaken for a replay of a far-ahead one.
        batch.read_again_until = std::numeric_limits<std::int64_t>::max();
        auto report = TRY(apply_pulled_batch(conn, ops, batch));
        report.changed = report.changed || report.applied > 0;
        return report;
    });
}

}  // namespace orvane::db::sync
