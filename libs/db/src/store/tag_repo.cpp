/*
 * Reads and writes rows of tags and their task_tags links. Name lookups load the tags oldest first
 * and compare name keys in C++, so when several rows share a key the oldest one answers. Recorded
 * writes snapshot the affected entities first, then change the rows, then take a clock stamp and
 * record the changes, all through the caller's unit of work. The plain row helpers record nothing
 * themselves, so a caller that wants a change to sync must wrap them in those steps.
 */
#include "store/tag_repo.hpp"

#include "orvane/base/unicode.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "capture/entity_snapshot.hpp"
#include "store/task_children.hpp"
#include "store/task_rows.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/name_key.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::Tag;

DbError tag_not_found(const base::Uuid& id) { return DbError::not_found("Tag with id " + id.to_string() + " not found"); }

namespace {

// The order is a contract: tag_from_row reads these by position, 0 to 4. A query that needs more
// columns appends them after created_at.
constexpr std::string_view kTagColumns = "id, name, color_hex, is_system, created_at";

bool blank(std::string_view s) { return base::trim_white_space(s).empty(); }

// The id breaks ties between equal created_at texts, so "oldest" is the same tag on each read. One
// unreadable row fails the whole call.
DbResult<std::vector<Tag>> all_tags_oldest_first(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT " + std::string(kTagColumns) + " FROM tags ORDER BY created_at ASC, id ASC"));
    std::vector<Tag> out;
    while (TRY(st.step())) out.push_back(TRY(tag_from_row(st)));
    return out;
}

// The tag and its tasks, captured before a write, in this order.
DbResult<std::vector<EntityChange>> capture_tag_and_tasks(UnitOfWork& uow, const std::string& tag_id,
                                                          const std::string& task_ids_json) {
    std::vector<EntityChange> changes;
    changes.push_back(TRY(snapshot_entity(uow, Entity::tag, kById, tag_id)));
    changes.push_back(TRY(snapshot_entity(uow, Entity::task, kByIdList, task_ids_json)));
    return changes;
}

// One stamp covers all the changes. Stamping must come first, because emit_changes takes the
// vector by move.
DbResult<void> stamp_and_record(UnitOfWork& uow, std::vector<EntityChange> changes) {
    const auto stamp = TRY(stamp_changes(uow, changes, now_millis(uow.env())));
    TRY(emit_changes(uow, std::move(changes), stamp));
    return {};
}

}  // namespace

DbResult<Tag> tag_from_row(const Statement& st) {
    // The columns are all read before the parsing starts, and a parse failure names the column it
    // came from, 0 or 4.
    const auto id = TRY(st.text(0));
    Tag t;
    t.name = TRY(st.text(1));
    t.color_hex = TRY(st.text(2));
    t.is_system = TRY(st.int64(3)) != 0;
    const auto created = TRY(st.text(4));
    auto u = base::Uuid::parse(id);
    if (!u) return std::unexpected(DbError::sql_layer(SqlDetail::conversion, "tag id is not a UUID", 0));
    t.id = *u;
    auto c = parse_stored_instant(created);
    if (!c) return std::unexpected(DbError::sql_layer(SqlDetail::conversion, "tag created_at is not an instant", 4));
    t.created_at = *c;
    return t;
}

// Leaves hlc_timestamp out of the insert and records no change; ensure_tag and restore_tag
// snapshot before calling it and stamp afterwards.
DbResult<void> insert_tag(Connection& conn, const Tag& t) {
    TRY(conn.execute("INSERT INTO tags (id, name, color_hex, is_system, created_at) VALUES (?1, ?2, ?3, ?4, ?5)",
                     t.id.to_string(), t.name, t.color_hex, static_cast<std::int64_t>(t.is_system),
                     instant_text(t.created_at)));
    return {};
}

// created_at is not written, so an edit can't change which tag counts as oldest for its name.
// SQLite counts matched rows even when the values stay the same, so 0 means that no row has this
// id.
DbResult<void> write_tag_row(Connection& conn, const Tag& t) {
    const auto n = TRY(conn.execute("UPDATE tags SET name = ?2, color_hex = ?3, is_system = ?4 WHERE id = ?1",
                                    t.id.to_string(), t.name, t.color_hex, static_cast<std::int64_t>(t.is_system)));
    if (n == 0) return std::unexpected(tag_not_found(t.id));
    return {};
}

// A missing row is an empty optional, not an error. deleted_at is not looked at, so a tombstoned
// tag is found too.
DbResult<std::optional<Tag>> get_tag(Connection& conn, const base::Uuid& id) {
    auto st = TRY(conn.prepare("SELECT " + std::string(kTagColumns) + " FROM tags WHERE id = ?1"));
    TRY(st.bind(1, id.to_string()));
    if (!TRY(st.step())) return std::optional<Tag>{};
    return std::optional<Tag>(TRY(tag_from_row(st)));
}

DbResult<std::optional<TagWithTasks>> get_tag_with_tasks(Connection& conn, const base::Uuid& id) {
    TagWithTasks out;
    {
        // The clock is column 5, just after the five that tag_from_row reads. The block ends this
        // statement before the next one is prepared.
        auto st = TRY(conn.prepare("SELECT " + std::string(kTagColumns) + ", hlc_timestamp FROM tags WHERE id = ?1"));
        TRY(st.bind(1, id.to_string()));
        if (!TRY(st.step())) return std::optional<TagWithTasks>{};
        out.tag = TRY(tag_from_row(st));
        out.hlc_timestamp = TRY(st.text(5));
    }
    auto st = TRY(conn.prepare("SELECT task_id FROM task_tags WHERE tag_id = ?1 ORDER BY task_id"));
    TRY(st.bind(1, id.to_string()));
    while (TRY(st.step())) {
        // A link whose task_id is not a UUID is left out without an error, while a failed column
        // read ends the call.
        if (auto u = base::Uuid::parse(TRY(st.text(0)))) out.task_ids.push_back(*u);
    }
    return std::optional<TagWithTasks>(std::move(out));
}

// Reads the whole table on each call, since the key is computed in C++ and not stored in a column
// the query could search.
DbResult<std::vector<Tag>> tags_with_name(Connection& conn, std::string_view name) {
    const auto key = domain::name_key(name);
    std::vector<Tag> out;
    for (auto& t : TRY(all_tags_oldest_first(conn)))
        if (domain::name_key(t.name) == key) out.push_back(std::move(t));
    return out;
}

DbResult<std::optional<Tag>> find_tag_by_name(Connection& conn, std::string_view name) {
    auto tags = TRY(tags_with_name(conn, name));
    if (tags.empty()) return std::optional<Tag>{};
    return std::optional<Tag>(std::move(tags.front()));
}

// `except` lets a tag keep its own name. If tags A and B share the key and A is excepted, the
// error names B; without an exception it names the older of the two.
DbResult<void> ensure_tag_name_free(Connection& conn, std::string_view name, const std::optional<base::Uuid>& except) {
    for (const auto& t : TRY(tags_with_name(conn, name))) {
        if (except && t.id == *except) continue;
        return std::unexpected(DbError::name_taken(t.name, t.id.to_string()));
    }
    return {};
}

DbResult<std::vector<std::pair<Tag, std::string>>> list_live_tags(Connection& conn,
                                                                  const std::optional<std::vector<base::Uuid>>& list_ids,
                                                                  const DbEnv& env) {
    // A tag is listed if no live task uses it, or if at least one live, unlocked task in the
    // wanted lists does. A tag used only by locked tasks meets neither condition and stays out. A
    // task with a null list_id counts under the fixed id in the COALESCE.
    auto st = TRY(conn.prepare(
        "SELECT g.id, g.name, g.color_hex, g.is_system, g.created_at, g.hlc_timestamp FROM tags g "
        "WHERE g.deleted_at IS NULL AND ("
        "NOT EXISTS (SELECT 1 FROM task_tags tt JOIN tasks t ON t.id = tt.task_id "
        "WHERE tt.tag_id = g.id AND tt.deleted_at IS NULL AND t.is_deleted = 0) "
        "OR EXISTS (SELECT 1 FROM task_tags tt JOIN tasks t ON t.id = tt.task_id "
        "WHERE tt.tag_id = g.id AND tt.deleted_at IS NULL AND t.is_deleted = 0 AND t.is_locked = 0 "
        "AND (?1 IS NULL OR COALESCE(t.list_id, '00000000-0000-4000-8000-000000000001') "
        "IN (SELECT value FROM json_each(?1))))) "
        "ORDER BY g.created_at ASC, g.id ASC"));
    // No filter and an empty filter differ: an absent list_ids binds null and admits tasks of any
    // list, while an empty vector binds "[]", which matches no task and leaves just the unused
    // tags.
    const SqlValue p[] = {list_ids ? SqlValue(uuid_array_json(*list_ids)) : SqlValue{}};
    TRY(st.bind_values(p));
    return read_rows(st, env, "tag", [](const Statement& row) -> DbResult<std::pair<Tag, std::string>> {
        auto tag = TRY(tag_from_row(row));
        auto clock = TRY(row.text(5));
        return std::pair(std::move(tag), std::move(clock));
    });
}

// The id texts go out as stored, without parsing, and a tag without links gives "[]".
DbResult<std::string> tag_task_ids_json(Connection& conn, const base::Uuid& tag_id) {
    auto st = TRY(conn.prepare("SELECT task_id FROM task_tags WHERE tag_id = ?1"));
    TRY(st.bind(1, tag_id.to_string()));
    nlohmann::json ids = nlohmann::json::array();
    while (TRY(st.step())) ids.push_back(TRY(st.text(0)));
    return ids.dump();
}

DbResult<Tag> ensure_tag(UnitOfWork& uow, std::string_view name, std::string_view color) {
    auto& conn = uow.connection();
    const std::string clean(base::trim_white_space(name));
    if (clean.empty()) return std::unexpected(DbError::validation("Tag name cannot be empty"));
    // An existing tag is returned unchanged: the given color is ignored and nothing is recorded.
    if (auto found = TRY(find_tag_by_name(conn, clean))) return std::move(*found);
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal("no random source for a tag id"));
    Tag t;
    t.id = *id;
    t.name = clean;
    // Blank input takes the default, so "  " becomes #94A3B8; other text is stored as given,
    // untrimmed.
    t.color_hex = blank(color) ? std::string(kDefaultTagColor) : std::string(color);
    t.created_at = now_instant(uow.env());
    // Taken before the insert, so that the change starts from the state without this tag.
    auto change = TRY(snapshot_entity(uow, Entity::tag, kById, t.id.to_string()));
    TRY(insert_tag(conn, t));
    const auto stamp = TRY(tick_hlc(conn, now_millis(uow.env()), uow.env()));
    TRY(record_one_change(uow, std::move(change), stamp));
    return t;
}

DbResult<void> update_tag(UnitOfWork& uow, const Tag& tag) {
    auto& conn = uow.connection();
    // The linked tasks are captured along with the tag, so their changes are recorded under the
    // same stamp.
    const auto ids = TRY(tag_task_ids_json(conn, tag.id));
    auto changes = TRY(capture_tag_and_tasks(uow, tag.id.to_string(), ids));
    if (auto current = TRY(get_tag(conn, tag.id))) {
        // The name is checked only when its key changes, so a recolor or a respelling with the
        // same key passes even if another row already shares that key. If the tag is missing the
        // check is skipped and write_tag_row reports not found.
        if (domain::name_key(current->name) != domain::name_key(tag.name))
            TRY(ensure_tag_name_free(conn, tag.name, tag.id));
    }
    TRY(write_tag_row(conn, tag));
    return stamp_and_record(uow, std::move(changes));
}

DbResult<void> remove_tag(UnitOfWork& uow, const base::Uuid& tag_id) {
    auto& conn = uow.connection();
    // Read before the delete, so the set of captured tasks doesn't depend on what the delete does
    // to the links.
    const auto ids = TRY(tag_task_ids_json(conn, tag_id));
    auto changes = TRY(capture_tag_and_tasks(uow, tag_id.to_string(), ids));
    // The row count is not checked here, unlike in write_tag_row.
    TRY(conn.execute("DELETE FROM tags WHERE id = ?1", tag_id.to_string()));
    return stamp_and_record(uow, std::move(changes));
}

DbResult<std::uint32_t> restore_tag(UnitOfWork& uow, const Tag& tag, std::span<const base::Uuid> task_ids) {
    auto& conn = uow.connection();
    // A tombstoned row with this id blocks the restore as well.
    if (TRY(get_tag(conn, tag.id)))
        return std::unexpected(DbError::invalid_state("Tag with id " + tag.id.to_string() + " already exists"));
    TRY(ensure_tag_name_free(conn, tag.name));
    std::vector<std::string> kept;
    {
        // Drops deleted and unknown tasks and collapses repeats: for ids A, A, B with B deleted,
        // `kept` is just A and the result is 1.
        auto st = TRY(conn.prepare(
            "SELECT id FROM tasks WHERE is_deleted = 0 AND id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
        TRY(st.bind(1, uuid_array_json(task_ids)));
        while (TRY(st.step())) kept.push_back(TRY(st.text(0)));
    }
    const std::string kept_json = nlohmann::json(kept).dump();
    auto changes = TRY(capture_tag_and_tasks(uow, tag.id.to_string(), kept_json));
    TRY(insert_tag(conn, tag));
    const std::string now = instant_text(now_instant(uow.env()));
    auto st = TRY(conn.prepare("INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at) VALUES (?1, ?2, ?3)"));
    for (const auto& id : kept) {
        // The one prepared statement is reused, and SQLite refuses new bindings on a statement
        // that has been stepped and not reset.
        st.reset();
        TRY(st.bind_all(id, tag.id.to_string(), now));
        TRY(st.run());
    }
    TRY(stamp_and_record(uow, std::move(changes)));
    // Counts the kept tasks, including one whose link already existed and was ignored by the
    // insert.
    return static_cast<std::uint32_t>(kept.size());
}

DbResult<std::map<std::string, base::Uuid>> load_tag_name_index(Connection& conn) {
    std::map<std::string, base::Uuid> out;
    // emplace keeps the first entry for a key, so the oldest tag wins, as in find_tag_by_name.
    for (const auto& t : TRY(all_tags_oldest_first(conn))) out.emplace(domain::name_key(t.name), t.id);
    return out;
}

DbResult<std::optional<base::Uuid>> cached_tag_id_by_name(ImportNameCache& cache, Connection& conn,
                                                          std::string_view name) {
    // Loaded on first use and not refreshed: a tag added later is found only after
    // remember_tag_name. If the load fails the cache stays unset, and the next call tries again.
    if (!cache.tags) cache.tags = TRY(load_tag_name_index(conn));
    const auto it = cache.tags->find(domain::name_key(name));
    if (it == cache.tags->end()) return std::optional<base::Uuid>{};
    return std::optional<base::Uuid>(it->second);
}

void remember_tag_name(ImportNameCache& cache, std::string_view name, const base::Uuid& id) {
    // Does nothing before the first load. Creating the map here would make it look loaded while it
    // held a single name. A key already present keeps its older id.
    if (cache.tags) cache.tags->emplace(domain::name_key(name), id);
}

void remember_list_name(ImportNameCache& cache, std::string_view name, const base::Uuid& id) {
    // Follows the same rule for lists: an unset map stays unset.
    if (cache.lists) cache.lists->emplace(domain::name_key(name), id);
}

}  // namespace orvane::db
