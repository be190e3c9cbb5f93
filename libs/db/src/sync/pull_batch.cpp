#include "sync/pull_batch.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "capture/change_recorder.hpp"
#include "clock/now_text.hpp"
#include "orvane/base/log.hpp"
#include "repeat/rolled_store.hpp"
#include "repeat/sweep.hpp"
#include "sync/field_apply.hpp"
#include "sync/refused_ops.hpp"
#include "sync/remote_delete.hpp"
#include "sync/remote_write.hpp"
#include "sync/row_look.hpp"

namespace orvane::db::sync {

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > kMax - b) return kMax;
    if (b < 0 && a < kMin - b) return kMin;
    return a + b;
}

// The operation's latest wall time: its own clock and every readable field clock.
std::int64_t op_wall(const RemoteOp& op, const domain::Hlc& own) {
    std::int64_t wall = own.wall;
    if (op.fc)
        for (const auto& [_, text] : *op.fc)
            if (auto c = domain::parse_hlc(text)) wall = std::max(wall, c->wall);
    return wall;
}

// Whether a snapshot's member reads the task row, or writes it another way
// than a plain column write, where the writes held so far would matter.
bool needs_held_written(std::string_view member, const HeldWrites& held) {
    auto holds = [&](std::string_view column) {
        return std::any_of(held.columns.begin(), held.columns.end(), [&](const auto& c) { return c.first == column; });
    };
    if (member == "deleted" || member == "tags" || member == "list_id") return true;
    // A text conflict reads both texts; the status rule reads the status.
    if (member == "title" || member == "description") return holds("title") || holds("description");
    if (member == "status" || member == "completed_at" || member == "completed_by") return holds("status");
    return false;
}

DbResult<std::optional<std::string>> task_of(ApplyContext& ctx, OpOrder order, Entity e, const RemoteOp& op) {
    if (e == Entity::task) return std::optional<std::string>(op.id);
    if (e != Entity::subtask) return std::optional<std::string>{};
    if (auto stored = TRY(ctx.conn.query_optional_text("SELECT task_id FROM subtasks WHERE id = ?1", op.id)))
        return stored;
    if (auto v = batch_field_value(order, Entity::subtask, op.id, "task_id"); v && v->is_string())
        return std::optional<std::string>(v->get<std::string>());
    return std::optional<std::string>{};
}

// What one operation does once its savepoint is open; skips count and answer success.
DbResult<void> apply_one(ApplyContext& ctx, OpOrder order, const RemoteOp& op) {
    const auto parsed = domain::parse_hlc(op.hlc);
    if (!parsed) {
        ++ctx.report.bad_clock;
        return {};
    }
    const std::int64_t wall = op_wall(op, *parsed);
    if (wall > saturating_add(ctx.now_ms, domain::MAX_CLOCK_SKEW_MS)) {
        if (op.seq > ctx.read_again_until &&
            TRY(ctx.conn.query_int64("SELECT EXISTS (SELECT 1 FROM sync_clamped_ops WHERE device_id = ?1 AND op_id = ?2)",
                                     op.device_id, op.op_id)) != 0) {
            ++ctx.report.clamped_again;
            ctx.env.log.warn("a remote op with a clock far ahead came again; skipped", {{"seq", op.seq}});
            return {};
        }
        TRY(ctx.conn.execute("INSERT OR IGNORE INTO sync_clamped_ops (device_id, op_id, wall_ms) VALUES (?1, ?2, ?3)",
                             op.device_id, op.op_id, wall));
    }
    if (!ctx.newest_seen || domain::compare_hlc(*parsed, *ctx.newest_seen) > 0) ctx.newest_seen = *parsed;
    // Fields keep the clock as it was written; it counts limited where it decides.
    const domain::Hlc& clock = *parsed;
    const auto kind = parse_entity_kind(op.e);
    if (!kind) {
        ++ctx.report.unknown_field;
        return {};
    }
    if (!op.f || task_field_check(*kind, *op.f)) {
        if (auto task = TRY(task_of(ctx, order, *kind, op)); task && TRY(repeat_engine::clear_rolled_fields(ctx.conn, *task)))
            ctx.rolled_back_tasks.insert(*task);
    }
    if (op.f && *op.f == "deleted")
        return apply_remote_delete(ctx, *kind, op.id, domain::clamp_remote_hlc(clock, ctx.now_ms));
    if (op.f) return apply_remote_field(ctx, op, order, *kind, op.id, *op.f, op.val, clock);
    if (!op.val.is_object()) {
        ++ctx.report.unknown_field;
        return {};
    }
    // A task's plain columns are written together once its members are
    // through; a member that reads them, or writes the row another way,
    // first finds the writes held so far made.
    const bool hold = *kind == Entity::task;
    struct Release {
        ApplyContext& ctx;
        ~Release() { ctx.held.reset(); }
    } release{ctx};
    if (hold) ctx.held = HeldWrites{.task_id = op.id};
    RowLook look(*kind, op.id);
    // nlohmann's object keeps its members in name order.
    for (const auto& [name, value] : op.val.items()) {
        domain::Hlc member = clock;
        if (op.fc)
            if (auto it = op.fc->find(name); it != op.fc->end())
                if (auto c = domain::parse_hlc(it->second)) member = std::move(*c);
        if (hold && needs_held_written(name, *ctx.held)) TRY(write_held(ctx));
        TRY(apply_remote_field(ctx, op, order, *kind, op.id, name, value, member, &look));
    }
    TRY(look.write(ctx));
    if (hold) TRY(write_held(ctx));
    return {};
}

void bring_rolled_back_up_to_date(ApplyContext& ctx, const BatchSetting& setting) {
    if (ctx.rolled_back_tasks.empty()) return;
    // An instant out of range falls back to the clock's now.
    const std::int64_t secs = setting.now_ms >= 0 ? setting.now_ms / 1000 : -((-setting.now_ms + 999) / 1000);
    const auto nanos = static_cast<std::uint32_t>((setting.now_ms - secs * 1000) * 1000000);
    const domain::Timestamp now = domain::Timestamp::from_unix(secs, nanos)
                                      .value_or(detail::timestamp_of(detail::now_of(setting.env.clock)));
    const auto clock = repeat_engine::repeat_clock_at(now, setting.zone);
    for (const auto& task : ctx.rolled_back_tasks)
        if (auto id = base::Uuid::parse(task)) (void)repeat_engine::bring_series_up_to_date(ctx.conn, *id, clock, ctx.env);
}

}  // namespace

bool is_refusal(const DbError& e) {
    if (e.is_constraint()) return true;
    if (e.is_sqlite() && e.detail == SqlDetail::none && (e.sqlite_code & 0xff) == 20) return true;  // mismatch
    if (e.is_sqlite() && e.detail == SqlDetail::conversion) return true;
    return e.is_json() || e.is_uuid() || e.is_date_time() || e.is_validation() || e.is_invalid_state();
}

namespace {

// Operations are merged in groups, each under one savepoint. One savepoint
// per operation pays its bookkeeping and copies the pages every operation
// touches into the statement journal again; one for the whole batch makes
// the end of every statement walk SQLite's in-memory statement journal,
// which grows with the batch, and costs three times more.
constexpr std::size_t kGroupSize = 16;

// Each operation under its own savepoint: one the database refuses is
// rolled back alone, skipped and kept.
DbResult<void> apply_each(ApplyContext& ctx, OpOrder order, OpOrder group, const BatchSetting& setting) {
    auto& conn = ctx.conn;
    for (const RemoteOp* op : group) {
        auto point = restore_point(ctx);
        TRY(conn.execute("SAVEPOINT remote_op"));
        auto applied = apply_one(ctx, order, *op);
        if (!applied) {
            if (!is_refusal(applied.error())) return std::unexpected(std::move(applied).error());
            TRY(conn.execute_batch("ROLLBACK TO remote_op; RELEASE remote_op"));
            go_back_to(ctx, std::move(point));
            ++ctx.report.refused;
            const auto text = to_string(applied.error());
            ctx.env.log.warn("a remote op the database refused was skipped",
                             {{"entity", op->e}, {"field", op->f.value_or("(snapshot)")}, {"seq", op->seq}, {"error", text}});
            // Kept to try again once a newer build can take it.
            TRY(keep_refused_op(conn, *op, text, setting.now_ms));
            continue;
        }
        TRY(conn.execute("RELEASE remote_op"));
    }
    return {};
}

// A group in one go; when the database refuses one of its operations the
// group is taken back and merged again one operation at a time, so that
// only the refused ones are skipped.
DbResult<void> apply_group(ApplyContext& ctx, OpOrder order, OpOrder group, const BatchSetting& setting) {
    auto& conn = ctx.conn;
    auto point = restore_point(ctx);
    TRY(conn.execute("SAVEPOINT remote_ops"));
    auto whole = [&]() -> DbResult<void> {
        for (const RemoteOp* op : group) TRY(apply_one(ctx, order, *op));
        return {};
    }();
    if (whole) {
        TRY(conn.execute("RELEASE remote_ops"));
        return {};
    }
    if (!is_refusal(whole.error())) return std::unexpected(std::move(whole).error());
    TRY(conn.execute_batch("ROLLBACK TO remote_ops; RELEASE remote_ops"));
    go_back_to(ctx, std::move(point));
    return apply_each(ctx, order, group, setting);
}

// Step fields kept from earlier pages whose step this batch made (or
// deleted) go in after it, with their own clocks.
DbResult<void> apply_waiting_steps(ApplyContext& ctx, const BatchSetting& setting) {
    const auto waiting = TRY(take_placeable_step_ops(ctx.conn));
    if (waiting.empty()) return {};
    std::vector<const RemoteOp*> order;
    order.reserve(waiting.size());
    for (const auto& op : waiting) order.push_back(&op);
    std::stable_sort(order.begin(), order.end(), [](const RemoteOp* a, const RemoteOp* b) { return a->seq < b->seq; });
    // Seen before: never mistaken for a replay of a far-ahead one.
    const std::int64_t mark = std::exchange(ctx.read_again_until, kMax);
    const OpOrder all(order);
    for (std::size_t at = 0; at < all.size(); at += kGroupSize)
        TRY(apply_group(ctx, all, all.subspan(at, std::min(kGroupSize, all.size() - at)), setting));
    ctx.read_again_until = mark;
    return {};
}

}  // namespace

DbResult<ApplyReport> apply_pulled_batch(Connection& conn, std::span<const RemoteOp> ops, const BatchSetting& setting) {
    TRY(conn.execute("DELETE FROM sync_clamped_ops WHERE wall_ms < ?1", saturating_add(setting.now_ms, -kClampedKeepMs)));
    std::vector<const RemoteOp*> order;
    order.reserve(ops.size());
    for (const auto& op : ops) order.push_back(&op);
    std::stable_sort(order.begin(), order.end(), [](const RemoteOp* a, const RemoteOp* b) { return a->seq < b->seq; });

    ApplyContext ctx{.conn = conn, .env = setting.env};
    TRY(load_allowed_fields(ctx));
    ctx.now_text = detail::stored_now_text(setting.env.clock);
    ctx.now_ms = setting.now_ms;
    ctx.node = TRY(hlc_node_id(conn, setting.env));
    ctx.read_again_until = setting.read_again_until;

    const OpOrder all(order);
    for (std::size_t at = 0; at < all.size(); at += kGroupSize)
        TRY(apply_group(ctx, all, all.subspan(at, std::min(kGroupSize, all.size() - at)), setting));
    TRY(apply_waiting_steps(ctx, setting));
    if (ctx.newest_seen) TRY(observe_hlc(conn, domain::write_hlc(*ctx.newest_seen), setting.now_ms, setting.env));
    bring_rolled_back_up_to_date(ctx, setting);
    return ctx.report;
}

}  // namespace orvane::db::sync
