/*
 * Writes one import into the database: its lists, list groups, tags, tasks and completion history,
 * in that order, since the later steps lean on the id maps and name caches the earlier ones
 * filled. Writer holds that state for the length of one batch, and write_batch sets it up, runs
 * the steps and settles the counts. The rows added are noted in import_batch_rows under the batch
 * id. commit_import_batch tries a quick pass without savepoints first, and if a row fails it turns
 * to write_import_batch, which skips bad rows and reports them as problems.
 */
#include "store/import_store.hpp"

#include <limits>
#include <map>
#include <set>

#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/name_key.hpp"
#include "orvane/domain/word_enum.hpp"
#include "settings/settings_store.hpp"
#include "store/cache_room.hpp"
#include "store/group_repo.hpp"
#include "store/list_repo.hpp"
#include "store/row_values.hpp"
#include "store/tag_repo.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {
namespace {

// The fixed id of the Inbox. lists() maps an archive list with this id or the name inbox to it,
// and task_row() falls back to it when a task has no usable list.
constexpr std::string_view kInboxId = "00000000-0000-4000-8000-000000000001";
// Lists and tags made for a name no look is known for.
constexpr std::string_view kNamedListColor = "#b38865";
constexpr std::string_view kNamedTagColor = "#7c8c74";

// SQLite integers are signed 64-bit, so a count above 9223372036854775807 is held at that value
// instead of turning negative in the cast.
std::int64_t clamp_count(std::uint64_t n) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(n > kMax ? kMax : n);
}

// Folds A to Z only, by adding 32: 'I' (73) becomes 'i' (105), so INBOX equals inbox. Other bytes
// must match as they are. The size check first keeps the loop from reading past the end of b.
bool ascii_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (low(a[i]) != low(b[i])) return false;
    }
    return true;
}

DbResult<base::Uuid> fresh_id() {
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal("no random source for an import id"));
    return *id;
}

// The table name is pasted into the SQL, since a name can't be a bound parameter, so pass literals
// only. A soft-deleted row counts as existing too: its id is still taken.
DbResult<bool> row_exists(Connection& conn, std::string_view table, const std::string& id) {
    auto st = TRY(conn.prepare("SELECT 1 FROM " + std::string(table) + " WHERE id = ?1"));
    TRY(st.bind(1, id));
    return st.step();
}

// Notes a row under the batch. written holds a text kept with the note: updated_at for a task, the
// old deleted_at for a revived tag, and null for the other kinds. OR IGNORE lets the first note
// stand when a second one clashes with it.
DbResult<void> record_batch_row(Connection& conn, std::string_view batch_id, std::string_view entity,
                                std::string_view row_id, const std::optional<std::string>& written = std::nullopt) {
    TRY(conn.execute("INSERT OR IGNORE INTO import_batch_rows (batch_id, entity, row_id, written) "
                     "VALUES (?1, ?2, ?3, ?4)",
                     batch_id, entity, row_id, written));
    return {};
}

// The working state of one batch. uow, conn and in are references, and the look maps point into
// in, so all of them must outlive the Writer. A savepoint doesn't undo this state: after a failed
// row, the code that follows has to put it right.
struct Writer {
    UnitOfWork& uow;
    Connection& conn;
    const ImportBatchWrite& in;
    std::string batch_id;
    std::map<base::Uuid, base::Uuid> list_map;
    std::set<base::Uuid> created_lists;
    std::vector<std::pair<std::string, base::Uuid>> existing_lists;
    std::map<base::Uuid, base::Uuid> task_map;
    // The ids of all tasks given, written or not. Once tasks() is done, an id that is here but not
    // in task_map is a task that failed, which is how history() knows to drop its entries.
    std::set<base::Uuid> batch_tasks;
    ImportNameCache names;
    std::set<base::Uuid> live_tags;
    std::map<std::string, const domain::List*> list_looks;
    std::map<std::string, const domain::Tag*> tag_looks;
    base::Uuid user;
    BatchWriteOutcome out;

    std::int64_t now_ms() const { return now_millis(uow.env()); }

    // Off for a first try with no savepoints, which costs far less: a row's
    // savepoint copies every page the row touches. The first failed row
    // ends that try, and the batch is written again with them.
    bool savepoints = true;
    // Set just in the mode without savepoints. It tells commit_import_batch that a row was the
    // cause, so that a second, slower try is worth making.
    bool row_failed = false;

    // Runs one row under its savepoint; a failed row is undone and noted.
    template <class F>
    DbResult<bool> row(const std::string& label, F&& body) {
        // Without a savepoint the row's partial writes can't be taken back alone, so the error
        // goes up and the whole unit of work has to be dropped.
        if (!savepoints) {
            DbResult<void> done = body();
            if (done) return true;
            row_failed = true;
            return std::unexpected(std::move(done.error()));
        }
        TRY(conn.execute("SAVEPOINT import_row"));
        DbResult<void> done = body();
        if (done) {
            TRY(conn.execute("RELEASE import_row"));
            return true;
        }
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE has to follow;
        // otherwise each failed row would leave one more nested level behind.
        TRY(conn.execute("ROLLBACK TO import_row"));
        TRY(conn.execute("RELEASE import_row"));
        out.problems.push_back(label + ": " + to_string(done.error()));
        return false;
    }

    DbResult<void> write_list(domain::List l) {
        const std::string id = l.id.to_string();
        // The snapshot comes before the insert so that the change is recorded against the state
        // before it. The recorded change uses the stamp the caller put in hlc_timestamp.
        auto change = TRY(snapshot_entity(uow, Entity::list, kById, id));
        TRY(insert_list(conn, l));
        TRY(record_one_change(uow, std::move(change), l.hlc_timestamp));
        return record_batch_row(conn, batch_id, "list", id);
    }

    DbResult<void> write_tag(const domain::Tag& t) {
        const std::string id = t.id.to_string();
        auto change = TRY(snapshot_entity(uow, Entity::tag, kById, id));
        TRY(insert_tag(conn, t));
        const auto stamp = TRY(tick_hlc(conn, now_ms(), uow.env()));
        TRY(record_one_change(uow, std::move(change), stamp));
        return record_batch_row(conn, batch_id, "tag", id);
    }

    // A tag found by name may be a tombstone that no view shows; it is
    // brought back, and noted so that an undo can put it back to rest.
    DbResult<void> revive_if_tombstoned(const base::Uuid& tag_id) {
        const std::string id = tag_id.to_string();
        auto deleted = TRY(conn.query_optional_text("SELECT deleted_at FROM tags WHERE id = ?1 AND deleted_at IS NOT NULL", id));
        if (!deleted) return {};
        auto change = TRY(snapshot_entity(uow, Entity::tag, kById, id));
        TRY(conn.execute("UPDATE tags SET deleted_at = NULL WHERE id = ?1", id));
        const auto stamp = TRY(tick_hlc(conn, now_ms(), uow.env()));
        TRY(record_one_change(uow, std::move(change), stamp));
        return record_batch_row(conn, batch_id, "revived_tag", id, *deleted);
    }

    DbResult<void> lists() {
        for (const auto& l : in.lists) {
            const std::string name(base::trim_white_space(l.name));
            if (l.id.to_string() == kInboxId || ascii_equal(name, "inbox")) {
                list_map[l.id] = *base::Uuid::parse(kInboxId);
                continue;
            }
            const std::string key = domain::name_key(name);
            // existing_lists was read before the batch wrote any list, so two archive lists with
            // one name key don't merge with each other; but if the store already has that name,
            // both map to the same stored list.
            if (auto it = std::ranges::find(existing_lists, key, &std::pair<std::string, base::Uuid>::first);
                it != existing_lists.end()) {
                list_map[l.id] = it->second;
                continue;
            }
            domain::List copy = l;
            const bool ok = TRY(row("List (" + name + ")", [&]() -> DbResult<void> {
                // An id already in use may belong to a different list, or to a deleted one, so the
                // import takes a new id. That is why list_map is given copy.id below, not l.id.
                if (TRY(row_exists(conn, "lists", copy.id.to_string()))) copy.id = TRY(fresh_id());
                copy.owner_id = user;
                copy.group_id.reset();
                // Another person's shared list comes in as the user's own; its
                // members are not brought along.
                copy.kind = domain::ListKind::personal;
                copy.order_key = TRY(next_order_key(conn));
                copy.hlc_timestamp = TRY(tick_hlc(conn, now_ms(), uow.env()));
                return write_list(copy);
            }));
            // A failed list gets no mapping, so its tasks are placed by list name, by a live
            // stored list with the same id, or in the Inbox.
            if (!ok) continue;
            list_map[l.id] = copy.id;
            created_lists.insert(copy.id);
        }
        return {};
    }

    DbResult<void> groups() {
        for (const auto& g : in.list_groups) {
            const std::string name(base::trim_white_space(g.name));
            if (g.is_deleted || name.empty()) continue;
            std::vector<base::Uuid> members;
            bool had_lists = false;
            for (const auto& l : in.lists) {
                if (l.group_id != g.id) continue;
                had_lists = true;
                if (auto it = list_map.find(l.id); it != list_map.end() && created_lists.contains(it->second))
                    members.push_back(it->second);
            }
            // A group whose lists were all merged or failed would come in empty, so it is left
            // out. A group that had no lists in the archive either is still brought in.
            if (had_lists && members.empty()) continue;
            std::optional<base::Uuid> match;
            // Read again for each archive group, so a group made earlier in this loop is found
            // too: two archive groups with the same key end as one.
            for (const auto& live : TRY(query_list_groups(conn, uow.env())))
                if (domain::name_key(live.name) == domain::name_key(name)) {
                    match = live.id;
                    break;
                }
            TRY(row("List group (" + name + ")", [&]() -> DbResult<void> {
                if (match) {
                    TRY(set_lists_group(uow, members, match));
                    return {};
                }
                auto made = TRY(insert_list_group(uow, name, members));
                return record_batch_row(conn, batch_id, "list_group", made.id.to_string());
            }));
        }
        return {};
    }

    DbResult<void> tags() {
        for (const auto& t : in.tags) {
            const std::string name(base::trim_white_space(t.name));
            if (name.empty()) continue;
            // A known name is skipped, tombstone or not; tag_for_name() brings a tombstone back
            // once a task uses it.
            if (TRY(cached_tag_id_by_name(names, conn, name))) continue;
            domain::Tag copy = t;
            copy.name = name;
            const bool ok = TRY(row("Tag (" + name + ")", [&]() -> DbResult<void> {
                if (TRY(row_exists(conn, "tags", copy.id.to_string()))) copy.id = TRY(fresh_id());
                return write_tag(copy);
            }));
            if (ok) remember_tag_name(names, name, copy.id);
        }
        return {};
    }

    DbResult<base::Uuid> list_for_name(const std::string& name) {
        // Loaded on first need, which is after lists() has run, so it holds the batch's new lists
        // as well. tasks() empties the cache after a failed row, and the next call loads it again.
        if (!names.lists) names.lists = TRY(list_ids_by_name(conn));
        const std::string key = domain::name_key(name);
        if (auto it = names.lists->find(key); it != names.lists->end()) return it->second;
        domain::List l;
        l.id = TRY(fresh_id());
        l.name = name;
        l.color_hex = std::string(kNamedListColor);
        if (auto look = list_looks.find(key); look != list_looks.end()) l.color_hex = look->second->color_hex;
        l.kind = domain::ListKind::personal;
        l.owner_id = TRY(local_user_id(conn, uow.env()));
        l.order_key = TRY(next_order_key(conn));
        l.created_at = l.updated_at = now_instant(uow.env());
        l.hlc_timestamp = TRY(tick_hlc(conn, now_ms(), uow.env()));
        TRY(write_list(l));
        remember_list_name(names, name, l.id);
        return l.id;
    }

    DbResult<base::Uuid> tag_for_name(const std::string& name) {
        if (auto found = TRY(cached_tag_id_by_name(names, conn, name))) {
            // Once looked at, a tag stays live for the rest of the batch.
            if (live_tags.insert(*found).second) TRY(revive_if_tombstoned(*found));
            return *found;
        }
        domain::Tag t;
        t.id = TRY(fresh_id());
        t.name = name;
        t.color_hex = std::string(kNamedTagColor);
        if (auto look = tag_looks.find(domain::name_key(name)); look != tag_looks.end()) {
            t.color_hex = look->second->color_hex;
            t.is_system = look->second->is_system;
        }
        t.created_at = now_instant(uow.env());
        TRY(write_tag(t));
        remember_tag_name(names, name, t.id);
        return t.id;
    }

    DbResult<void> task_row(const ImportTaskRow& given, domain::Task& copy) {
        // A stored task is not overwritten: if the id is taken, the task goes in as a copy under a
        // new id, and so do its steps, whose ids may be in use as well.
        if (TRY(row_exists(conn, "tasks", copy.id.to_string()))) {
            auto locked = TRY(conn.query_optional_text("SELECT CAST(is_locked AS TEXT) FROM tasks WHERE id = ?1",
                                                       copy.id.to_string()));
            // The copy of a locked task is locked too, even if the archive has it open, so its
            // content doesn't come back unlocked beside the original.
            if (locked && *locked != "0") copy.is_locked = true;
            copy.id = TRY(fresh_id());
            for (auto& s : copy.subtasks) s.id = TRY(fresh_id());
            ++out.copied_count;
        }
        for (auto& s : copy.subtasks) s.task_id = copy.id;
        bool mapped = false;
        // Places the task by the first rule that fits: the archive's list map, then the list name,
        // then the given id if that list is live, then the Inbox. With archive list A merged into
        // stored list B, a task in A gets B and its list_name is ignored.
        if (copy.list_id)
            if (auto it = list_map.find(*copy.list_id); it != list_map.end()) {
                copy.list_id = it->second;
                mapped = true;
            }
        const std::string list_name = given.list_name ? std::string(base::trim_white_space(*given.list_name)) : "";
        // A list the archive's own list map placed is not looked up again by
        // name: "Work" and "work" stay two lists.
        if (!mapped && !list_name.empty()) {
            copy.list_id = TRY(list_for_name(list_name));
        } else if (!mapped && copy.list_id) {
            auto st = TRY(conn.prepare("SELECT 1 FROM lists WHERE id = ?1 AND is_deleted = 0"));
            TRY(st.bind(1, copy.list_id->to_string()));
            if (!TRY(st.step())) copy.list_id = *base::Uuid::parse(kInboxId);
        } else if (!mapped) {
            copy.list_id = *base::Uuid::parse(kInboxId);
        }
        std::vector<base::Uuid> tag_ids;
        for (const auto& raw : given.tag_names) {
            const std::string name(base::trim_white_space(raw));
            if (name.empty()) continue;
            const auto id = TRY(tag_for_name(name));
            if (std::ranges::find(tag_ids, id) == tag_ids.end()) tag_ids.push_back(id);
        }
        copy.hlc_timestamp = TRY(tick_hlc(conn, now_ms(), uow.env()));
        // The id is free (checked above, or fresh), so nothing of the task or
        // its steps is there to be read before the insert.
        const std::string task_id = copy.id.to_string();
        std::vector<EntityChange> changes;
        changes.push_back(EntityChange{task_id, std::string(kById), {}, Entity::task});
        // A task with no steps has none after its insert either.
        if (!copy.subtasks.empty())
            changes.push_back(EntityChange{task_id, std::string(kByTaskId), {}, Entity::subtask});
        // The tags were found or made above, so the row's own insert links
        // them; a new task has no other links to clear first.
        copy.tag_ids = std::move(tag_ids);
        TRY(insert_task_row(conn, copy, uow.env()));
        TRY(emit_changes(uow, std::move(changes), copy.hlc_timestamp));
        // What the import wrote is what "changed since" is judged by; the
        // insert stores the text as given.
        return record_batch_row(conn, batch_id, "task", task_id, instant_text(copy.updated_at));
    }

    DbResult<void> tasks() {
        std::size_t number = 0;
        for (const auto& given : in.tasks) {
            ++number;
            domain::Task copy = given.task;
            copy.import_batch_id = batch_id;
            copy.tag_ids.clear();
            const std::string label =
                "Row " + std::to_string(number) + " (" + std::string(base::truncate_scalars(given.task.title, 40)) + ")";
            const bool ok = TRY(row(label, [&] { return task_row(given, copy); }));
            if (ok) {
                ++out.imported_count;
                // Filled after the row has gone in, so history() doesn't link an entry to a task
                // that was rolled back.
                task_map[given.task.id] = copy.id;
            } else {
                // The savepoint also took back the lists and tags the row made
                // or brought back.
                names = {};
                live_tags.clear();
            }
        }
        return {};
    }

    DbResult<void> history() {
        std::size_t number = 0;
        for (const auto& given : in.completion_log) {
            ++number;
            domain::CompletionLogEntry e = given;
            bool moved = false;
            // Three cases: a task that went in gives the entry its stored id, a task of this batch
            // that failed loses the entry, and a task outside the batch leaves the entry's id as
            // given.
            if (auto it = task_map.find(e.task_id); it != task_map.end()) {
                moved = it->second != e.task_id;
                e.task_id = it->second;
            } else if (batch_tasks.contains(e.task_id)) {
                continue;
            }
            TRY(row("History entry " + std::to_string(number), [&]() -> DbResult<void> {
                if (TRY(row_exists(conn, "completion_log", e.id.to_string()))) {
                    // If the task kept its id, this entry is already in the history and is left
                    // alone. If the task became a copy, the entry goes in again under a new id:
                    // bring in the same archive twice, and entry H of task T is written as H2 for
                    // the copy T2.
                    if (!moved) return {};
                    e.id = TRY(fresh_id());
                }
                if (e.list_id)
                    if (auto it = list_map.find(*e.list_id); it != list_map.end()) e.list_id = it->second;
                TRY(conn.execute(
                    "INSERT INTO completion_log (id, task_id, list_id, title, status, completed_at, estimated_minutes, "
                    "actual_minutes, emotional_weight, reflection_note) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                    e.id.to_string(), e.task_id.to_string(),
                    e.list_id ? std::optional(e.list_id->to_string()) : std::nullopt, e.title,
                    std::string(domain::enum_text(e.status)), instant_text(e.completed_at),
                    e.estimated_minutes ? SqlValue(std::int64_t{*e.estimated_minutes}) : SqlValue{},
                    e.actual_minutes ? SqlValue(std::int64_t{*e.actual_minutes}) : SqlValue{},
                    e.emotional_weight ? std::optional(std::string(domain::enum_text(*e.emotional_weight)))
                                       : std::nullopt,
                    e.reflection_note));
                return record_batch_row(conn, batch_id, "completion_log", e.id.to_string());
            }));
        }
        return {};
    }
};

DbResult<BatchWriteOutcome> write_batch(UnitOfWork& uow, const ImportBatchWrite& in, bool savepoints,
                                        bool& row_failed) {
    auto& conn = uow.connection();
    auto room = TRY(CacheRoom::widen(conn, in.tasks.size(), uow.sync_capture()));
    Writer w{uow, conn, in, in.header.id};
    w.savepoints = savepoints;
    // The number of tasks isn't known until the rows are in, so it starts at 0 and the UPDATE at
    // the end sets it. list_count is taken from the header.
    TRY(conn.execute("INSERT INTO import_batches (id, provider, imported_at, task_count, list_count, is_rolled_back) "
                     "VALUES (?1, ?2, ?3, 0, ?4, 0)",
                     in.header.id, in.header.provider, instant_text(in.header.imported_at),
                     clamp_count(in.header.list_count)));
    // julianday counts in days, so notes from a batch three days old go and yesterday's stay,
    // which covers the 24 hours an undo is allowed. The import_batches rows themselves are kept.
    TRY(conn.execute("DELETE FROM import_batch_rows WHERE batch_id IN (SELECT id FROM import_batches "
                     "WHERE julianday(imported_at) < julianday('now') - 2)"));
    {
        auto st = TRY(conn.prepare("SELECT id, name FROM lists WHERE is_deleted = 0"));
        while (TRY(st.step())) {
            auto id = base::Uuid::parse(TRY(st.text(0)));
            if (!id) continue;
            w.existing_lists.emplace_back(domain::name_key(TRY(st.text(1))), *id);
        }
    }
    w.user = TRY(local_user_id(conn, uow.env()));
    for (const auto& t : in.tasks) w.batch_tasks.insert(t.task.id);
    for (const auto& l : in.list_looks) w.list_looks.emplace(domain::name_key(base::trim_white_space(l.name)), &l);
    for (const auto& t : in.tag_looks) w.tag_looks.emplace(domain::name_key(base::trim_white_space(t.name)), &t);
    // A lambda, so that a TRY inside it returns here and not from write_batch: row_failed has to
    // be handed to the caller before the error is returned.
    auto rows = [&]() -> DbResult<void> {
        TRY(w.lists());
        TRY(w.groups());
        TRY(w.tags());
        TRY(w.tasks());
        TRY(w.history());
        return {};
    }();
    row_failed = w.row_failed;
    if (!rows) return std::unexpected(std::move(rows.error()));
    TRY(conn.execute("UPDATE import_batches SET task_count = ?1 WHERE id = ?2", clamp_count(w.out.imported_count),
                     in.header.id));
    TRY(room.restore());
    return std::move(w.out);
}

}  // namespace

DbResult<BatchWriteOutcome> write_import_batch(UnitOfWork& uow, const ImportBatchWrite& in) {
    bool row_failed = false;
    return write_batch(uow, in, true, row_failed);
}

DbResult<BatchWriteOutcome> commit_import_batch(const DbHandle& db, const ImportBatchWrite& write) {
    auto conn = TRY(db.pool->get());
    {
        // The whole unit is this batch, so a failed row can take all of it
        // back, and the careful write below runs in a fresh unit.
        auto uow = TRY(begin_unit_of_work(*conn, db.uow));
        bool row_failed = false;
        auto outcome = write_batch(uow, write, false, row_failed);
        if (outcome) {
            TRY(commit_unit_of_work(std::move(uow)));
            return outcome;
        }
        // An error outside a row, such as a failed insert of the batch header, would not be cured
        // by savepoints, so it goes straight to the caller.
        if (!row_failed) return std::unexpected(std::move(outcome.error()));
    }
    auto uow = TRY(begin_unit_of_work(*conn, db.uow));
    auto outcome = TRY(write_import_batch(uow, write));
    TRY(commit_unit_of_work(std::move(uow)));
    return outcome;
}

}  // namespace orvane::db
