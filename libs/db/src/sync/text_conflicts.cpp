/*
 * Keeps both texts when a remote title or description meets a local one its sender had not seen,
 * and closes conflicts that a later value settles. record_text_conflict weighs the clocks first,
 * then closes, creates or updates rows in sync_conflicts. One row covers both title and notes, and
 * a field is in conflict only while its two sides differ. The local side is read from the task's
 * row, so the check has to run before the remote value is written there.
 */
#include "sync/text_conflicts.hpp"

#include <vector>

#include "orvane/base/uuid.hpp"

namespace orvane::db::sync {

namespace {

struct OpenConflict {
    std::string id;
    std::optional<std::string> local;   // this field's local side
    std::optional<std::string> remote;  // this field's remote side
    // One clock for the whole conflict, shared by title and notes.
    std::string local_hlc;
};

// The newest open conflict this sending device has on the task. Conflicts
// are kept per sending device so that a third computer's edit never
// overwrites the text an earlier conflict keeps.
DbResult<std::optional<OpenConflict>> open_conflict(Connection& conn, std::string_view task_id, std::string_view device,
                                                    bool title) {
    // The two leading parts of the clock are compared as numbers. As text, a clock starting 9:
    // would sort above one starting 10:, and the older conflict would be picked.
    auto st = TRY(conn.prepare(
        "SELECT conflict_id, local_title, remote_title, local_notes, remote_notes, local_hlc FROM sync_conflicts "
        "WHERE task_id = ?1 AND resolved = 0 AND remote_device_id = ?2 "
        "ORDER BY CAST(substr(remote_hlc, 1, instr(remote_hlc, ':') - 1) AS INTEGER) DESC, "
        "CAST(substr(remote_hlc, instr(remote_hlc, ':') + 1) AS INTEGER) DESC, remote_hlc DESC LIMIT 1"));
    TRY(st.bind_all(task_id, device));
    if (!TRY(st.step())) return std::optional<OpenConflict>{};
    OpenConflict c{.id = TRY(st.text(0)), .local_hlc = TRY(st.text(5))};
    c.local = TRY(st.optional_text(title ? 1 : 3));
    c.remote = TRY(st.optional_text(title ? 2 : 4));
    return c;
}

struct TaskTexts {
    std::string title;
    std::optional<std::string> notes;
};

// A missing task is an error here, not an empty text.
DbResult<TaskTexts> task_texts(Connection& conn, std::string_view task_id) {
    auto st = TRY(conn.prepare("SELECT title, description FROM tasks WHERE id = ?1"));
    TRY(st.bind_all(task_id));
    if (!TRY(st.step())) return std::unexpected(DbError::no_rows());
    return TaskTexts{TRY(st.text(0)), TRY(st.optional_text(1))};
}

// Null stays absent, text is taken as it is, and anything else becomes its JSON form, so the
// number 12 gives the text 12.
std::optional<std::string> remote_text(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// A value written with both sides of an open conflict in view settles that
// conflict here too: the computer that sent it settled it, or wrote over
// both texts knowingly. The field's two sides become that value, and a
// conflict left with no field apart is closed.
DbResult<void> close_seen_conflicts(ApplyContext& ctx, std::string_view task_id, bool title,
                                    const std::optional<std::string>& value, std::string_view seen) {
    auto& conn = ctx.conn;
    auto st = TRY(conn.prepare(
        "SELECT conflict_id, local_title, remote_title, local_notes, remote_notes, local_hlc, remote_hlc "
        "FROM sync_conflicts WHERE task_id = ?1 AND resolved = 0"));
    TRY(st.bind_all(task_id));
    struct Seen {
        std::string id;
        bool other_apart = false;
    };
    std::vector<Seen> settled;
    while (TRY(st.step())) {
        const auto lt = TRY(st.text(1)), rt = TRY(st.text(2));
        const auto ln = TRY(st.optional_text(3)), rn = TRY(st.optional_text(4));
        const bool apart = title ? lt != rt : ln != rn;
        // A field whose sides already agree has nothing to settle. This also skips conflicts that
        // concern the other field only.
        if (!apart) continue;
        // `seen` must reach both clocks. If either side is later than what the sender had seen,
        // the conflict stays open.
        if (domain::compare_hlc_text(TRY(st.text(5)), seen) > 0 || domain::compare_hlc_text(TRY(st.text(6)), seen) > 0)
            continue;
        settled.push_back(Seen{TRY(st.text(0)), title ? ln != rn : lt != rt});
    }
    // Ends the query before the loop below updates the table it was reading.
    st = Statement();
    for (const auto& c : settled) {
        // If title and notes both differ, settling the title leaves resolved at 0, and settling
        // the notes later sets it to 1. A null title is stored as empty text, whereas null notes
        // stay null.
        if (title)
            TRY(conn.execute("UPDATE sync_conflicts SET local_title = ?1, remote_title = ?1, resolved = ?2 "
                             "WHERE conflict_id = ?3",
                             value.value_or(std::string{}), c.other_apart ? 0 : 1, c.id));
        else
            TRY(conn.execute("UPDATE sync_conflicts SET local_notes = ?1, remote_notes = ?1, resolved = ?2 "
                             "WHERE conflict_id = ?3",
                             value, c.other_apart ? 0 : 1, c.id));
        ctx.report.changed = true;
    }
    return {};
}

}  // namespace

// Decides by who wrote the local value. If that was another node than the sender, the local text
// is the one in the task's row. If it was the sender itself, the row holds the sender's earlier
// text, and the only local text left to protect is the one kept in an open conflict.
DbResult<void> record_text_conflict(ApplyContext& ctx, const RemoteOp& op, std::string_view task_id,
                                    std::string_view field, const nlohmann::json& value,
                                    const std::optional<domain::Hlc>& local_clock,
                                    const std::optional<std::string>& local_base, const domain::Hlc& remote_clock) {
    // An echo of this computer's own change is no conflict.
    if (!local_clock || remote_clock.node == ctx.node) return {};
    // A placeholder's text was nobody's: known before anything is read.
    if (local_clock->node != remote_clock.node && domain::write_hlc(*local_clock) == kZeroClock) return {};
    auto& conn = ctx.conn;
    const bool title = field == "title";
    const auto open = TRY(open_conflict(conn, task_id, op.device_id, title));

    std::optional<std::string> local;
    std::optional<TaskTexts> texts;
    domain::Hlc local_at = *local_clock;
    if (local_clock->node != remote_clock.node) {
        texts = TRY(task_texts(conn, task_id));
        local = title ? std::optional<std::string>(texts->title) : texts->notes;
    } else {
        // With no open conflict, or none for this field, the sender is just following up on its
        // own edit.
        if (!open || open->local == open->remote) return {};
        auto parsed = domain::parse_hlc(open->local_hlc);
        if (!parsed) return {};
        local = open->local;
        local_at = *parsed;
    }
    const std::string local_text = domain::write_hlc(local_at);
    if (local_text == kZeroClock) return {};
    // A whole-row operation names no base of its own, so the stored one is used: a local clock not
    // above it means there is no local edit since that base. For a single field, a base `op.b` at
    // or above the local clock means the sender wrote with the local text in view, which settles
    // the conflict instead of opening one.
    if (!op.f) {
        if (local_base && domain::compare_hlc_text(local_text, *local_base) <= 0) return {};
    } else if (op.b && domain::compare_hlc_text(*op.b, local_text) >= 0) {
        return close_seen_conflicts(ctx, task_id, title, remote_text(value), *op.b);
    }
    const auto remote = remote_text(value);
    // The same text on both sides leaves nothing to choose between, even if the clocks are apart.
    if (local == remote) return {};
    const std::string remote_clock_text = domain::write_hlc(remote_clock);
    const std::string_view local_col = title ? "local_title" : "local_notes";
    const std::string_view remote_col = title ? "remote_title" : "remote_notes";

    if (!open) {
        if (!texts) texts = TRY(task_texts(conn, task_id));
        auto fresh = base::Uuid::new_v4();
        if (!fresh) return std::unexpected(DbError::uuid(fresh.error().message));
        const auto id = fresh->to_string();
        // Both remote sides start as the local texts and only the field at hand is replaced. A
        // title conflict therefore stores equal notes on both sides, and the notes do not count as
        // differing.
        std::optional<std::string> remote_title = texts->title;
        std::optional<std::string> remote_notes = texts->notes;
        if (title)
            remote_title = remote.value_or(std::string{});
        else
            remote_notes = remote;
        TRY(conn.execute("INSERT INTO sync_conflicts (conflict_id, task_id, local_title, remote_title, local_notes, "
                         "remote_notes, local_hlc, remote_hlc, remote_device_id, resolved) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0)",
                         id, task_id, texts->title, remote_title, texts->notes, remote_notes, local_text,
                         remote_clock_text, op.device_id));
        // Only a new conflict is counted; a later edit that updates an open one just marks the
        // report as changed.
        ++ctx.report.conflicts;
    } else if (local_clock->node != remote_clock.node) {
        // The local text may have changed since the conflict was opened, so both sides and both
        // clocks are refreshed. The other field's columns keep what they hold.
        TRY(conn.execute("UPDATE sync_conflicts SET " + std::string(local_col) + " = ?1, " + std::string(remote_col) +
                             " = ?2, local_hlc = ?3, remote_hlc = ?4, remote_device_id = ?5 WHERE conflict_id = ?6",
                         local, remote, local_text, remote_clock_text, op.device_id, open->id));
    } else {
        // The row's text came from this sender, so only the remote side moves on. The local text
        // and its clock stay as first kept. If the sender writes B and then C over a local A, the
        // conflict still offers A against C.
        TRY(conn.execute("UPDATE sync_conflicts SET " + std::string(remote_col) +
                             " = ?1, remote_hlc = ?2, remote_device_id = ?3 WHERE conflict_id = ?4",
                         remote, remote_clock_text, op.device_id, open->id));
    }
    ctx.report.changed = true;
    return {};
}

}  // namespace orvane::db::sync
