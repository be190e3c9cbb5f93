/*
 * Turns sync capture on and fills the outbox with what the database already holds.
 * enable_sync_capture opens one unit of work, stores the flag, takes one clock stamp and writes
 * the rows kind by kind, then leaves deletions to seed_outbox_deletions. Deletions come from two
 * places: rows still present but marked deleted, and field clocks whose row is gone. With sharing
 * on, the share scope of a row decides whether it is skipped, goes to the personal stream, or goes
 * to the share's stream as well. The commit comes after the last operation.
 */
#include "capture/sync_seeding.hpp"

#include <chrono>

#include "schema/planner_statistics.hpp"
#include "settings/meta_store.hpp"
#include "capture/outbox.hpp"
#include "capture/share_scope.hpp"
#include "capture/snapshot_filters.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {
namespace {

// Used as the list of a task or step whose row is gone: its clock row does not say which list held
// it.
constexpr const char* kInboxId = "00000000-0000-4000-8000-000000000001";

std::int64_t now_ms(const DbEnv& env) {
    const auto now = env.clock ? env.clock->now() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// Judges by the clock of the row's is_deleted field. A row without such a clock counts as unseen,
// so its deletion is sent.
DbResult<bool> seen_by_server(Connection& conn, std::string_view entity, std::string_view id) {
    auto st = TRY(conn.prepare("SELECT hlc, base_hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3"));
    TRY(st.bind_all(entity, id, "is_deleted"));
    if (!TRY(st.step())) return false;
    auto hlc = TRY(st.text(0));
    auto base = TRY(st.optional_text(1));
    return clock_seen_by_server(hlc, base);
}

}  // namespace

bool clock_seen_by_server(std::string_view hlc, const std::optional<std::string>& base_hlc) {
    return base_hlc && domain::compare_hlc_text(hlc, *base_hlc) <= 0;
}

// Reads by position, so a SELECT feeding this must give entity, entity_id, hlc and base_hlc in
// that order. Only base_hlc may be NULL; a NULL elsewhere is an error.
DbResult<FieldClockRow> field_clock_from_row(const Statement& st) {
    FieldClockRow row;
    row.entity = TRY(st.text(0));
    row.entity_id = TRY(st.text(1));
    row.hlc = TRY(st.text(2));
    row.base_hlc = TRY(st.optional_text(3));
    return row;
}

DbResult<void> seed_row_change(UnitOfWork& uow, Entity kind, std::string_view id, Snapshot row, std::string_view hlc) {
    // Must be read before the row is moved into seed_fields below.
    auto list_id = snapshot_text(row, "sync_list_id");
    OutboxOp op{std::string(id), std::string(hlc), std::move(list_id), std::nullopt, seed_fields(std::move(row)), kind};
    return write_outbox_op(uow, op, std::nullopt);
}

DbResult<std::int64_t> seed_outbox_deletions(UnitOfWork& uow, std::string_view hlc, bool after_restore) {
    Connection& conn = uow.connection();
    std::int64_t count = 0;
    // Steps and tags are not looked for here; their deletions come only from the field clocks
    // further down.
    for (Entity kind : {Entity::task, Entity::list, Entity::list_group}) {
        auto rows = TRY(load_entity_json(conn, kind, kDeletedRows));
        for (auto& [id, row] : rows) {
            // A restored server may have lost what it had seen: a computer
            // joined since would show the item again.
            const bool seen = TRY(seen_by_server(conn, entity_name(kind), id));
            if (seen && !after_restore) continue;
            if (after_restore && uow.sharing()) {
                auto scope = TRY(share_scope_of_change(conn, kind, row));
                // A member's copy of another's item: its owner gives it back.
                if (scope.stream && scope.stream->role != StreamRole::owner && seen) continue;
                // An owned share gets the deletion on its own stream as well as on the personal
                // one. This write comes first because the next call moves the row away.
                if (scope.stream && scope.stream->role == StreamRole::owner)
                    TRY(write_entity_op(uow, kind, id, row, hlc, scope.stream->id));
            }
            TRY(seed_row_change(uow, kind, id, std::move(row), hlc));
            ++count;
        }
    }
    // Clocks sort by number, not as text: 9:0 comes before 10:0, while a text order would put 10:0
    // first. The second cast reads the leading digits after the first colon and stops at the next
    // one.
    auto st = TRY(conn.prepare(
        "SELECT entity, entity_id, hlc, base_hlc FROM field_clocks WHERE field = ?1 ORDER BY "
        "CAST(substr(hlc, 1, instr(hlc, ':') - 1) AS INTEGER), CAST(substr(hlc, instr(hlc, ':') + 1) AS INTEGER), "
        "hlc, entity_id"));
    TRY(st.bind_all("deleted"));
    std::vector<FieldClockRow> clocks;
    while (TRY(st.step())) clocks.push_back(TRY(field_clock_from_row(st)));
    for (const auto& c : clocks) {
        auto kind = entity_from_name(c.entity);
        // Passes over unknown kinds, clocks the server has seen (unless after a restore) and clock
        // texts that do not parse.
        if (!kind || (!after_restore && clock_seen_by_server(c.hlc, c.base_hlc)) || !domain::parse_hlc(c.hlc)) continue;
        auto back = TRY(conn.prepare(std::string("SELECT 1 FROM ") + std::string(entity_table(*kind)) + " WHERE id = ?1"));
        TRY(back.bind_all(c.entity_id));
        // A row under this id, live or marked deleted, means the item was not removed outright, so
        // no deletion is written from the clock.
        if (TRY(back.step())) continue;
        std::optional<std::string> list_id;
        if (*kind == Entity::task || *kind == Entity::subtask) list_id = kInboxId;
        if (*kind == Entity::list) list_id = c.entity_id;
        // Carries the deletion's own clock, not the new stamp, so it does not order after edits
        // that were made later than it.
        TRY(write_outbox_op(uow, OutboxOp{c.entity_id, c.hlc, list_id, std::string("deleted"), true, *kind},
                            std::nullopt));
        ++count;
    }
    return count;
}

DbResult<std::optional<std::int64_t>> enable_sync_capture(Connection& conn, const UowContext& ctx,
                                                          bool unless_switched_off, bool after_restore) {
    auto uow = TRY(begin_unit_of_work(conn, ctx));
    if (uow.sync_capture()) return std::int64_t{0};  // dropped: nothing was written
    // Read inside the write transaction, so a switch-off that lands first is seen.
    if (unless_switched_off && TRY(get_meta(conn, "sync_off_by_user")) == std::optional<std::string>("1"))
        return std::nullopt;
    TRY(set_meta(conn, "sync_enabled", "1"));
    const bool sharing = TRY(sharing_active(conn));
    uow.enable_sync_capture(sharing);
    const auto hlc = TRY(tick_hlc(conn, now_ms(ctx.env), ctx.env));
    std::int64_t count = 0;
    // Containers come before their contents: groups, lists, tasks, then steps. Steps have a filter
    // of their own, which ties them to live tasks.
    const std::pair<Entity, std::string_view> kinds[] = {{Entity::list_group, kLiveRows},
                                                         {Entity::list, kLiveRows},
                                                         {Entity::task, kLiveRows},
                                                         {Entity::subtask, kStepsOfLiveTasks},
                                                         {Entity::tag, kAllRows}};
    for (const auto& [kind, filter] : kinds) {
        auto rows = TRY(load_entity_json(conn, kind, filter));
        for (auto& [id, row] : rows) {
            if (sharing) {
                auto scope = TRY(share_scope_of_change(conn, kind, row));
                if (scope.stream && scope.stream->role != StreamRole::owner) continue;
                // A server that lost the share's operations gets the shared fields back on the stream.
                if (scope.stream && after_restore)
                    TRY(write_entity_op(uow, kind, id, row, hlc, scope.stream->id));
            }
            TRY(seed_row_change(uow, kind, id, std::move(row), hlc));
            // Counts items: one written to both a share stream and the personal stream adds 1, not
            // 2.
            ++count;
        }
    }
    count += TRY(seed_outbox_deletions(uow, hlc, after_restore));
    TRY(commit_unit_of_work(std::move(uow)));
    return count;
}

DbResult<std::optional<std::int64_t>> enable_sync_capture_pooled(const DbHandle& db, bool unless_switched_off,
                                                                 bool after_restore) {
    auto conn = TRY(db.connection());
    const auto written = TRY(enable_sync_capture(conn.get(), db.uow, unless_switched_off, after_restore));
    // The outbox took a row per item at once; a failure only leaves older statistics.
    if (written.value_or(0) > 0) (void)optimize_after_bulk_change(conn.get());
    return written;
}

DbResult<std::int64_t> enable_sync_capture_seeded(const DbHandle& db, bool after_restore) {
    auto written = TRY(enable_sync_capture_pooled(db, false, after_restore));
    // The switch-off check is not asked for here, so the empty result cannot occur and 0 means
    // capture was already on.
    return written.value_or(0);
}

}  // namespace orvane::db
