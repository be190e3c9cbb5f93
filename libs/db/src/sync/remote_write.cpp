/*
 * Puts a remote field value into its row, taking one of several routes by kind and field: a tag
 * rename, a task's tag set, a task's list, or a plain column. A plain column of the task named in
 * ctx.held is only queued, and reaches the row when write_held runs. Tags are matched by a key
 * computed from their name, and tags whose keys clash are merged into one survivor picked from the
 * ids alone. Name keys are cached in ctx across calls. An error returns at once with the earlier
 * statements already run, so the caller's savepoint has to undo them.
 */
#include "sync/remote_write.hpp"


#include "json/json_columns.hpp"
#include "orvane/domain/name_key.hpp"
#include "repeat/rolled_store.hpp"

namespace orvane::db::sync {

namespace {

std::string id_list_json(const std::vector<std::string>& ids) { return nlohmann::json(ids).dump(); }

// Makes the task's links equal to the set of tag names in `value`, creating tags that do not exist
// yet. Two names with the same key resolve to one id, which is linked once. A value that is not an
// array leaves `ids` empty, so every link of the task is removed.
DbResult<void> write_task_tags(ApplyContext& ctx, std::string_view task_id, const nlohmann::json& value,
                               std::string_view clock) {
    std::vector<std::string> ids;
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!element.is_string()) continue;
            auto tag = TRY(resolve_tag_by_name(ctx, element.get_ref<const std::string&>(), clock));
            if (std::find(ids.begin(), ids.end(), tag) == ids.end()) ids.push_back(std::move(tag));
        }
    }
    // Only links outside the new set are deleted, and the insert below ignores those still there,
    // so a tag that stays keeps its first assigned_at and clock. The ids travel as one JSON
    // parameter, whatever their number.
    TRY(ctx.conn.execute("DELETE FROM task_tags WHERE task_id = ?1 AND tag_id NOT IN (SELECT value FROM json_each(?2))",
                         task_id, id_list_json(ids)));
    auto link = TRY(ctx.conn.prepare("INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at, hlc_timestamp) "
                                     "VALUES (?1, ?2, ?3, ?4)"));
    for (const auto& tag : ids) {
        TRY(link.bind_all(task_id, tag, ctx.now_text, clock));
        TRY(link.run());
        // The one prepared statement is reset so that the next tag can be bound to it.
        link.reset();
    }
    return {};
}

DbResult<void> write_task_list(ApplyContext& ctx, std::string_view task_id, const nlohmann::json& value) {
    // The Inbox is the fallback: a null, a value that is not text, or a list that list_takes_tasks
    // turns down puts the task there instead of failing the operation.
    std::string list(kInboxId);
    if (value.is_string()) {
        const auto& wanted = value.get_ref<const std::string&>();
        if (TRY(list_takes_tasks(ctx.conn, wanted))) list = wanted;
    }
    TRY(ctx.conn.execute("UPDATE OR FAIL tasks SET list_id = ?1 WHERE id = ?2", list, task_id));
    return {};
}

// Folds the ids pairwise down to one. `ids` must not be empty, as front() is read first; both
// callers check that.
std::string survivor_of(const std::vector<std::string>& ids) {
    std::string survivor = ids.front();
    for (std::size_t i = 1; i < ids.size(); ++i) survivor = surviving_tag_id(survivor, ids[i]);
    return survivor;
}

// Renames the tag, first merging the others whose names have the same key. Say b takes a name held
// by a and c, none of them name-derived: a survives, c and then b are merged into it, and the
// result is false because b's row is gone. Had b been the smallest id, a and c would go into b and
// b would take the name.
DbResult<bool> rename_tag(ApplyContext& ctx, const std::string& tag, const std::string& name, std::string_view clock) {
    auto clashing = TRY(find_tags_named(ctx, name, tag));
    if (!clashing.empty()) {
        const std::string survivor = surviving_tag_id(survivor_of(clashing), tag);
        for (const auto& other : clashing)
            if (other != survivor) TRY(merge_tag_into(ctx, other, survivor, clock));
        if (survivor != tag) {
            TRY(merge_tag_into(ctx, tag, survivor, clock));
            return false;
        }
    }
    // Written after the merges, so the clashing rows are already gone when this one takes the
    // name.
    TRY(ctx.conn.execute("UPDATE tags SET name = ?1 WHERE id = ?2", name, tag));
    ctx.tag_name_keys[name] = domain::name_key(name);
    return true;
}

}  // namespace

SqlValue json_to_sql_value(const nlohmann::json& value) { return repeat_engine::sql_value_of_json(value); }

DbResult<void> touch_row(ApplyContext& ctx, Entity e, std::string_view id) {
    switch (e) {
        case Entity::task:
            TRY(ctx.conn.execute("UPDATE OR FAIL tasks SET updated_at = ?1, version = version + 1 WHERE id = ?2",
                                 ctx.now_text, id));
            break;
        case Entity::list:
            TRY(ctx.conn.execute("UPDATE lists SET updated_at = ?1 WHERE id = ?2", ctx.now_text, id));
            break;
        case Entity::list_group:
            TRY(ctx.conn.execute("UPDATE list_groups SET updated_at = ?1 WHERE id = ?2", ctx.now_text, id));
            break;
        // Subtasks and tags get no update time here; write_remote_field leaves it out for them
        // too.
        case Entity::subtask:
        case Entity::tag:
            break;
    }
    return {};
}

DbResult<bool> write_remote_field(ApplyContext& ctx, Entity e, std::string_view id, std::string_view field,
                                  const nlohmann::json& value, std::string_view clock,
                                  const std::optional<std::string>& row_clock) {
    // For the routes that write through a helper: the row's clock needs a statement of its own
    // there, while the plain column route sets it along with the value.
    auto raise = [&]() -> DbResult<void> {
        if (row_clock)
            TRY(ctx.conn.execute("UPDATE " + std::string(entity_table(e)) + " SET hlc_timestamp = ?1 WHERE id = ?2",
                                 *row_clock, id));
        return {};
    };
    if (e == Entity::tag && field == "name" && value.is_string()) {
        // A merged tag has no row left to raise, so this returns before the clock is written.
        if (!TRY(rename_tag(ctx, std::string(id), value.get_ref<const std::string&>(), clock))) return false;
        TRY(raise());
        return true;
    }
    if (e == Entity::task && field == "tags") {
        TRY(write_task_tags(ctx, id, value, clock));
    } else if (e == Entity::task && field == "list_id") {
        TRY(write_task_list(ctx, id, value));
    } else if (ctx.held && e == Entity::task && id == ctx.held->task_id) {
        // Only the address of the value is kept, and `field` may be held as a view too, so the
        // caller's data must outlive the queue until write_held has run. True here means accepted,
        // not yet written.
        ctx.held->columns.emplace_back(field, &value);
        if (row_clock) ctx.held->row_clock = *row_clock;
        return true;
    } else {
        // The field name is one of the kind's own columns (allowed_fields),
        // never outside text. The row is touched in the same statement: one
        // write, one run of its triggers. OR FAIL, as in the other task
        // writes here: a statement whose triggers may abort it first copies
        // each page it touches into a journal of its own; the operation's
        // savepoint undoes a failure whole.
        std::string sql = "UPDATE OR FAIL " + std::string(entity_table(e)) + " SET " + std::string(field) + " = ?1";
        // Parameter numbers are fixed whatever parts are added: for a subtask or tag ?3 is simply
        // absent, and the clock is still bound at ?4.
        const bool touched = e == Entity::task || e == Entity::list || e == Entity::list_group;
        if (e == Entity::task) sql += ", updated_at = ?3, version = version + 1";
        else if (touched) sql += ", updated_at = ?3";
        if (row_clock) sql += ", hlc_timestamp = ?4";
        sql += " WHERE id = ?2";
        auto st = TRY(ctx.conn.prepare(sql));
        TRY(st.bind(1, json_to_sql_value(value)));
        TRY(st.bind(2, id));
        if (touched) TRY(st.bind(3, ctx.now_text));
        if (row_clock) TRY(st.bind(4, *row_clock));
        TRY(st.run());
        // Marking a list deleted also has to deal with the tasks in it, which follows once the
        // flag is in the row.
        if (e == Entity::list && field == "is_deleted" && json_truthy(value)) TRY(empty_deleted_list(ctx, id));
        return true;
    }
    TRY(touch_row(ctx, e, id));
    TRY(raise());
    return true;
}

// Builds one UPDATE from the queue, numbering columns first, then the time, the id and the clock.
// With two columns held these are ?1 and ?2, ?3, ?4 and ?5, and version rises by 2. With only a
// clock held, version rises by 0. The binding below must follow the same numbers.
DbResult<void> write_held(ApplyContext& ctx) {
    if (!ctx.held || (ctx.held->columns.empty() && !ctx.held->row_clock)) return {};
    HeldWrites& held = *ctx.held;
    // As the writes one by one would leave the row: each counted in its
    // version, the row's clock at the highest of them.
    std::string sql = "UPDATE OR FAIL tasks SET ";
    int n = 0;
    for (const auto& [column, value] : held.columns) sql += std::string(column) + " = ?" + std::to_string(++n) + ", ";
    sql += "updated_at = ?" + std::to_string(n + 1) + ", version = version + " + std::to_string(held.columns.size());
    if (held.row_clock) sql += ", hlc_timestamp = ?" + std::to_string(n + 3);
    sql += " WHERE id = ?" + std::to_string(n + 2);
    auto st = TRY(ctx.conn.prepare(sql));
    n = 0;
    for (const auto& [column, value] : held.columns) TRY(st.bind(++n, json_to_sql_value(*value)));
    TRY(st.bind(n + 1, ctx.now_text));
    TRY(st.bind(n + 2, held.task_id));
    if (held.row_clock) TRY(st.bind(n + 3, *held.row_clock));
    TRY(st.run());
    // Emptied only after the statement succeeded, so a second call finds nothing to write and
    // cannot count the same columns twice in the version.
    held.columns.clear();
    held.row_clock.reset();
    return {};
}

// Compares keys in C++ by walking every tag but `excluded`. The cache goes from a name's text to
// its key, not from a tag to its key, so renaming or deleting a tag leaves no stale entry.
DbResult<std::vector<std::string>> find_tags_named(ApplyContext& ctx, std::string_view name,
                                                   std::string_view excluded) {
    const std::string key = domain::name_key(name);
    auto st = TRY(ctx.conn.prepare("SELECT id, name FROM tags WHERE id <> ?1 ORDER BY id"));
    TRY(st.bind_all(excluded));
    std::vector<std::string> out;
    while (TRY(st.step())) {
        auto tag_name = TRY(st.text(1));
        auto it = ctx.tag_name_keys.find(tag_name);
        if (it == ctx.tag_name_keys.end()) it = ctx.tag_name_keys.emplace(tag_name, domain::name_key(tag_name)).first;
        if (it->second == key) out.push_back(TRY(st.text(0)));
    }
    return out;
}

// An id not derived from a name beats a derived one; between two of the same sort the smaller text
// wins. The order of the arguments does not change the answer, so computers that meet the same
// clash in a different order still settle on the same tag.
std::string surviving_tag_id(const std::string& first, const std::string& second) {
    const bool a = is_name_derived_id(first);
    const bool b = is_name_derived_id(second);
    if (a != b) return a ? second : first;
    return first < second ? first : second;
}

DbResult<std::string> resolve_tag_by_name(ApplyContext& ctx, std::string_view name, std::string_view clock) {
    auto clashing = TRY(find_tags_named(ctx, name, ""));
    if (!clashing.empty()) return survivor_of(clashing);
    auto id = TRY(stable_row_uuid(name));
    // The derived id can already be taken although no name matched, as when that tag was since
    // renamed. The existing tag is then used under its present name, since an insert would collide
    // with its id.
    if (TRY(read_row_clock(ctx.conn, Entity::tag, id))) return id;
    TRY(ctx.conn.execute("INSERT INTO tags (id, name, created_at, hlc_timestamp) VALUES (?1, ?2, ?3, ?4)", id, name,
                         ctx.now_text, clock));
    ctx.tag_name_keys[std::string(name)] = domain::name_key(name);
    TRY(stamp_all_field_clocks(ctx, Entity::tag, id, clock));
    return id;
}

// Moves the task links of `from` to `to` and deletes `from` with its field clocks. The name of
// `to` is left as it is.
DbResult<void> merge_tag_into(ApplyContext& ctx, const std::string& from, const std::string& to, std::string_view clock) {
    auto& conn = ctx.conn;
    // Tasks that have both tags lose the link to `from` first; otherwise the update below would
    // give them the same link twice.
    TRY(conn.execute("DELETE FROM task_tags WHERE tag_id = ?1 AND task_id IN (SELECT task_id FROM task_tags WHERE tag_id = ?2)",
                     from, to));
    TRY(conn.execute("UPDATE task_tags SET tag_id = ?2 WHERE tag_id = ?1", from, to));
    TRY(conn.execute("DELETE FROM tags WHERE id = ?1", from));
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'tag' AND entity_id = ?1", from));
    // The field clocks were just deleted, so the mark that they had been seeded must go as well.
    ctx.seeded.erase({Entity::tag, from});
    // A name-derived id may come back under the same name; any other is gone for good.
    if (!is_name_derived_id(from)) TRY(write_tombstone(conn, Entity::tag, from, clock));
    return {};
}

}  // namespace orvane::db::sync
