/*
 * Merges one page of a share stream into the local database. The page is reduced to shared fields,
 * the rest goes through the ordinary batch merge, and withdrawn items are then deleted on a
 * member's side. The authors and the stream's cursor are written in the same transaction, so an
 * error leaves the page unapplied and the cursor where it was.
 */
#include "sync/share_pull.hpp"

#include "capture/outbox.hpp"
#include "capture/share_scope.hpp"
#include "core/transaction.hpp"
#include "share/share_members.hpp"
#include "sync/pull_transactions.hpp"

namespace orvane::db::sync {
namespace {

bool carried(Entity kind, std::string_view field) { return share_field_scope(kind, field) == ShareScope::shared; }

// Deletes a task and its dependent rows, returning how many rows went. The subtasks' clocks go
// first because they are found through the subtasks table, which the next statement empties for
// this task.
DbResult<std::int64_t> remove_task(Connection& conn, std::string_view id) {
    std::int64_t n = 0;
    n += TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'subtask'\n"
                          "               AND entity_id IN (SELECT id FROM subtasks WHERE task_id = ?1)",
                          id));
    n += TRY(conn.execute("DELETE FROM subtasks WHERE task_id = ?1", id));
    n += TRY(conn.execute("DELETE FROM task_tags WHERE task_id = ?1", id));
    n += TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'task' AND entity_id = ?1", id));
    n += TRY(conn.execute("DELETE FROM tasks WHERE id = ?1", id));
    return n;
}

// No cursor row reads as nothing to read again.
DbResult<std::int64_t> stream_mark(Connection& conn, std::string_view stream_id) {
    auto st = TRY(conn.prepare("SELECT read_again_until FROM share_cursors WHERE stream_id = ?1"));
    TRY(st.bind_all(stream_id));
    if (!TRY(st.step())) return std::int64_t{0};
    return st.int64(0);
}

}  // namespace

// Sorts operations into those to merge and those that withdraw an item. Unknown kinds and fields
// that are not shared are dropped.
FilteredShareOps filter_share_ops(std::span<const RemoteOp> ops, bool is_owner) {
    FilteredShareOps out;
    for (const auto& op : ops) {
        const auto kind = entity_from_name(op.e);
        if (!kind) continue;
        // A whole-row operation is copied and trimmed, both its values and its field clocks. It is
        // kept even when nothing shared remains in it, since the operation itself still names the
        // row.
        if (!op.f) {
            RemoteOp kept = op;
            if (kept.val.is_object()) {
                nlohmann::json reduced = nlohmann::json::object();
                for (const auto& [name, value] : op.val.items())
                    if (carried(*kind, name)) reduced[name] = value;
                kept.val = std::move(reduced);
            }
            if (kept.fc) std::erase_if(*kept.fc, [&](const auto& entry) { return !carried(*kind, entry.first); });
            out.ops.push_back(std::move(kept));
        } else if (*op.f == "withdrawn") {
            // The owner's own computer ignores the marker, so withdrawing an item from the share
            // does not delete the owner's copy.
            if (!is_owner) out.withdrawn.emplace_back(*kind, op.id);
        } else if (carried(*kind, *op.f)) {
            out.ops.push_back(op);
        }
    }
    return out;
}

// Deletes rows outright and writes no tombstone, unlike merge_tag_into for a tag with an id of its
// own. Tags and list groups are left alone and give false.
DbResult<bool> remove_local_entity(Connection& conn, Entity kind, std::string_view id) {
    std::int64_t n = 0;
    switch (kind) {
        case Entity::list: {
            // The ids are collected and the query closed before any task is deleted, so the loop
            // does not delete from the table it is still reading.
            std::vector<std::string> tasks;
            {
                auto st = TRY(conn.prepare("SELECT id FROM tasks WHERE list_id = ?1"));
                TRY(st.bind_all(id));
                while (TRY(st.step())) tasks.push_back(TRY(st.text(0)));
            }
            for (const auto& t : tasks) n += TRY(remove_task(conn, t));
            n += TRY(conn.execute("DELETE FROM field_clocks WHERE entity = ?1 AND entity_id = ?2", "list", id));
            n += TRY(conn.execute("DELETE FROM lists WHERE id = ?1", id));
            break;
        }
        case Entity::task: n += TRY(remove_task(conn, id)); break;
        case Entity::subtask:
            n += TRY(conn.execute("DELETE FROM field_clocks WHERE entity = ?1 AND entity_id = ?2", "subtask", id));
            n += TRY(conn.execute("DELETE FROM subtasks WHERE id = ?1", id));
            break;
        case Entity::tag:
        case Entity::list_group: break;
    }
    return n > 0;
}

PullResult apply_share_pull(Connection& conn, std::string_view stream_id, std::span<const RemoteOp> ops,
                            std::int64_t new_last_seq, const BatchSetting& setting, bool is_owner,
                            const PageAuthors& authors) {
    // Checked before the transaction opens: a single operation with too high a version turns the
    // whole page down, and the cursor does not move past it.
    for (const auto& op : ops)
        if (op.v > kHighestOpVersion) return std::unexpected(PullFailure(OpTooNew{op.v, kHighestOpVersion}));
    auto merged = detail::in_transaction(conn, detail::TxMode::immediate, [&]() -> DbResult<ApplyReport> {
        // Read inside the write transaction, so the mark that filters the operations and the one
        // handed to the batch are the same.
        const std::int64_t mark = TRY(stream_mark(conn, stream_id));
        auto reread = TRY(filter_read_again(conn, ops, mark));
        auto filtered = filter_share_ops(reread, is_owner);
        BatchSetting batch = setting;
        batch.read_again_until = mark;
        auto report = TRY(apply_pulled_batch(conn, filtered.ops, batch));
        bool removed = false;
        // Withdrawals follow the merge, so an item that the page both writes and withdraws ends up
        // gone. The call stands left of the || so that it still runs after an earlier removal has
        // made `removed` true.
        for (const auto& [kind, id] : filtered.withdrawn) removed = TRY(remove_local_entity(conn, kind, id)) || removed;
        // With the page, as the page is not read again once the cursor moved.
        for (const auto& a : authors.authors)
            TRY(share::record_share_author(conn, a, authors.at));
        // The cursor only moves forward: with 40 stored, a page ending at 35 leaves 40.
        TRY(conn.execute("INSERT INTO share_cursors (stream_id, last_seq) VALUES (?1, ?2)\n"
                         "         ON CONFLICT (stream_id) DO UPDATE SET last_seq = max(last_seq, excluded.last_seq)",
                         stream_id, new_last_seq));
        // A removal counts as a change even if the batch applied nothing.
        report.changed = report.changed || report.applied > 0 || removed;
        return report;
    });
    if (!merged) return std::unexpected(PullFailure(std::move(merged).error()));
    return *merged;
}

}  // namespace orvane::db::sync
