#include "store/task_digest.hpp"

#include <charconv>
#include <limits>
#include <tuple>

#include "store/row_values.hpp"

namespace orvane::db {
namespace {

// A field as "<bytes>:<text>", or "~" for a null; integers are written as
// their decimal text.
std::string field(std::string_view column) {
    const std::string c(column);
    return "(CASE WHEN " + c + " IS NULL THEN '~' ELSE length(CAST(" + c + " AS BLOB)) || ':' || " + c + " END)";
}

// A child row's digest, and whether it holds a storage class the reader
// does not take (a task with such a row has a null digest). Steps carry
// their rowid so that the reader sees rows that tie on their order come in
// the order the index gives them.
std::string tag_row() { return field("tag_id") + " || " + field("assigned_at"); }
constexpr std::string_view kTagBad = "(typeof(tag_id) <> 'text' OR typeof(assigned_at) <> 'text')";
constexpr std::string_view kTagOrder = "assigned_at, tag_id";
// `of` names the row ("NEW." in a trigger), empty for the table's own.
std::string step_row(std::string_view of = "") {
    const auto f = [&](std::string_view c) { return field(std::string(of) + std::string(c)); };
    return f("rowid") + " || " + f("id") + " || " + f("title") + " || " + f("is_completed") + " || " +
           f("source_type") + " || " + f("source_metadata_json") + " || " + f("order_index") + " || " +
           f("created_at") + " || " + f("completed_at");
}
std::string step_bad(std::string_view of = "") {
    const std::string o(of);
    return "NOT (typeof(" + o + "id) = 'text' AND typeof(" + o + "title) = 'text' AND typeof(" + o +
           "is_completed) = 'integer' AND typeof(" + o + "source_type) = 'text' AND typeof(" + o +
           "source_metadata_json) IN ('text', 'null') AND typeof(" + o + "order_index) = 'integer' AND typeof(" + o +
           "created_at) = 'text' AND typeof(" + o + "completed_at) IN ('text', 'null'))";
}
const std::string kStepBad = step_bad();
constexpr std::string_view kStepOrder = "order_index, created_at, rowid";

// The digest of the task `who` names, in the order the readers sort into.
std::string digest_of(std::string_view table, std::string_view who, const std::string& row, std::string_view bad,
                      std::string_view order) {
    const std::string t(table), w(who);
    return "(CASE WHEN EXISTS (SELECT 1 FROM " + t + " WHERE task_id = " + w + " AND " + std::string(bad) +
           ") THEN NULL ELSE coalesce((SELECT group_concat(f, '') FROM (SELECT " + row + " AS f FROM " + t +
           " WHERE task_id = " + w + " ORDER BY " + std::string(order) + ")), '') END)";
}
std::string tags_of(std::string_view who) { return digest_of("task_tags", who, tag_row(), kTagBad, kTagOrder); }
std::string steps_of(std::string_view who) { return digest_of("subtasks", who, step_row(), kStepBad, kStepOrder); }

// Every task's digest of one table in one ordered pass, for the build.
std::string all_digests(std::string_view table, const std::string& row, std::string_view bad, std::string_view order) {
    return "SELECT task_id, CASE WHEN max(bad) THEN NULL ELSE group_concat(f, '') END AS d FROM (SELECT task_id, " +
           row + " AS f, " + std::string(bad) + " AS bad FROM " + std::string(table) + " ORDER BY task_id, " +
           std::string(order) + ") WHERE true GROUP BY task_id";
}

// A missing row stands for a task with no children, so a new row takes an
// empty digest for the other table.
// `when`, if given, limits the refresh to rows it holds for.
std::string refresh_tags(std::string_view who, std::string_view when = "1") {
    return "INSERT INTO task_children_digest (task_id, tags, steps) SELECT " + std::string(who) + ", " +
           tags_of(who) + ", '' WHERE " + std::string(when) + " ON CONFLICT (task_id) DO UPDATE SET tags = excluded.tags;";
}

std::string refresh_steps(std::string_view who, std::string_view when = "1") {
    return "INSERT INTO task_children_digest (task_id, tags, steps) SELECT " + std::string(who) + ", '', " +
           steps_of(who) + " WHERE " + std::string(when) + " ON CONFLICT (task_id) DO UPDATE SET steps = excluded.steps;";
}

// Only writes to what the digest holds refresh it: a sync mark or a clock
// on a child row changes nothing the views read.
constexpr std::string_view kTagColumns = "task_id, tag_id, assigned_at";
constexpr std::string_view kStepColumns =
    "id, task_id, title, is_completed, source_type, source_metadata_json, order_index, created_at, completed_at";
constexpr std::string_view kMoved = "OLD.task_id IS NOT NEW.task_id";

std::string schema_sql() {
    std::string sql =
        "CREATE TABLE task_children_digest (task_id TEXT NOT NULL PRIMARY KEY, tags TEXT, steps TEXT) WITHOUT ROWID;";
    const auto trigger = [&](std::string_view name, const std::string& when, const std::string& body) {
        sql += "CREATE TRIGGER ";
        sql += name;
        sql += ' ';
        sql += when;
        sql += " BEGIN ";
        sql += body;
        sql += " END;";
    };
    trigger("task_digest_tag_insert", "AFTER INSERT ON task_tags", refresh_tags("NEW.task_id"));
    trigger("task_digest_tag_update", "AFTER UPDATE OF " + std::string(kTagColumns) + " ON task_tags",
            refresh_tags("OLD.task_id", kMoved) + refresh_tags("NEW.task_id"));
    trigger("task_digest_tag_delete", "AFTER DELETE ON task_tags", refresh_tags("OLD.task_id"));
    // A step added after every other step of its task (the usual add) is
    // appended to the digest it has; any other one rebuilds the digest,
    // which for a task with hundreds of steps costs far more.
    trigger("task_digest_step_added", "AFTER INSERT ON subtasks",
            "UPDATE task_children_digest SET steps = steps || " + step_row("NEW.") +
                " WHERE task_id = NEW.task_id AND steps IS NOT NULL AND NOT " + step_bad("NEW.") +
                " AND NOT EXISTS (SELECT 1 FROM subtasks s WHERE s.task_id = NEW.task_id AND s.rowid <> NEW.rowid "
                "AND (s.order_index > NEW.order_index OR (s.order_index = NEW.order_index AND (s.created_at > "
                "NEW.created_at OR (s.created_at = NEW.created_at AND s.rowid > NEW.rowid)))));" +
                refresh_steps("NEW.task_id", "changes() = 0"));
    trigger("task_digest_step_update", "AFTER UPDATE OF " + std::string(kStepColumns) + " ON subtasks",
            refresh_steps("OLD.task_id", kMoved) + refresh_steps("NEW.task_id"));
    trigger("task_digest_step_delete", "AFTER DELETE ON subtasks", refresh_steps("OLD.task_id"));
    // A REPLACE that takes another task's step fires no delete trigger: that
    // task's steps are then read from the table until they change again.
    const std::string taken =
        "UPDATE task_children_digest SET steps = NULL WHERE task_id IN (SELECT task_id FROM subtasks WHERE id = "
        "NEW.id);";
    trigger("task_digest_step_taken", "BEFORE INSERT ON subtasks", taken);
    trigger("task_digest_step_renamed", "BEFORE UPDATE OF id ON subtasks WHEN NEW.id IS NOT OLD.id", taken);
    return sql;
}

constexpr const char* kPieces =
    "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = 'task_children_digest') OR "
    "(type = 'trigger' AND tbl_name = 'task_tags' AND name IN ('task_digest_tag_insert', 'task_digest_tag_update', "
    "'task_digest_tag_delete')) OR (type = 'trigger' AND tbl_name = 'subtasks' AND name IN "
    "('task_digest_step_added', 'task_digest_step_update', 'task_digest_step_delete', 'task_digest_step_taken', "
    "'task_digest_step_renamed'))";
constexpr std::int64_t kPieceCount = 9;

constexpr const char* kDrop =
    "DROP TRIGGER IF EXISTS task_digest_tag_insert; DROP TRIGGER IF EXISTS task_digest_tag_update;"
    "DROP TRIGGER IF EXISTS task_digest_tag_delete; DROP TRIGGER IF EXISTS task_digest_step_insert;"
    "DROP TRIGGER IF EXISTS task_digest_step_added;"
    "DROP TRIGGER IF EXISTS task_digest_step_update; DROP TRIGGER IF EXISTS task_digest_step_delete;"
    "DROP TRIGGER IF EXISTS task_digest_step_taken; DROP TRIGGER IF EXISTS task_digest_step_renamed;"
    "DROP TABLE IF EXISTS task_children_digest;";

// Reads the fields of a digest from its front, each a view into the text.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool done() const { return at_ == end_; }

    // False when no field starts here; `null` tells a "~" apart.
    bool field(std::string_view& out, bool& null) {
        if (at_ == end_) return false;
        if (*at_ == '~') {
            ++at_;
            null = true;
            return true;
        }
        null = false;
        const auto left = static_cast<std::size_t>(end_ - at_);
        const char* p = at_;
        std::size_t size = 0;
        // A size past the text's end is refused as it is read, before it
        // could overflow.
        for (; p != end_ && *p >= '0' && *p <= '9'; ++p) {
            size = size * 10 + static_cast<std::size_t>(*p - '0');
            if (size > left) return false;
        }
        if (p == at_ || p == end_ || *p != ':') return false;
        ++p;
        if (static_cast<std::size_t>(end_ - p) < size) return false;
        out = std::string_view(p, size);
        at_ = p + size;
        return true;
    }

    bool text(std::string_view& out) {
        bool null = false;
        return field(out, null) && !null;
    }

    bool integer(std::int64_t& out) {
        std::string_view t;
        if (!text(t) || t.empty()) return false;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        return ec == std::errc{} && end == t.data() + t.size();
    }

private:
    const char* at_;
    const char* end_;
};

}  // namespace

DbResult<bool> task_digest_ready(Connection& conn) { return TRY(conn.query_int64(kPieces)) == kPieceCount; }

DbResult<void> build_task_digest(Connection& conn) {
    TRY(conn.execute_batch("SAVEPOINT task_digest_build"));
    auto made = [&]() -> DbResult<void> {
        TRY(conn.execute_batch(kDrop));
        TRY(conn.execute_batch(schema_sql()));
        TRY(conn.execute_batch("INSERT INTO task_children_digest (task_id, tags, steps) SELECT task_id, d, '' FROM (" +
                               all_digests("task_tags", tag_row(), kTagBad, kTagOrder) + ") WHERE true;"
                               "INSERT INTO task_children_digest (task_id, tags, steps) SELECT task_id, '', d FROM (" +
                               all_digests("subtasks", step_row(), kStepBad, kStepOrder) +
                               ") WHERE true ON CONFLICT (task_id) DO UPDATE SET steps = excluded.steps;"));
        return {};
    }();
    if (!made) {
        (void)conn.execute_batch("ROLLBACK TO task_digest_build; RELEASE task_digest_build");
        return made;
    }
    return conn.execute_batch("RELEASE task_digest_build");
}

DbResult<bool> ensure_task_digest(Connection& conn) {
    if (TRY(task_digest_ready(conn))) return true;
    // A connection that cannot write here (read-only, or busy past its
    // timeout) reads the child tables instead.
    return build_task_digest(conn).has_value();
}

DbResult<void> make_task_digest_at_open(Connection& conn) {
    if (TRY(task_digest_ready(conn))) return {};
    auto built = build_task_digest(conn);
    if (!built) (void)conn.execute_batch(kDrop);
    return built;
}

bool is_digest_key(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

bool read_tag_digest(std::string_view digest, domain::Task& task) {
    const auto before = task.tag_ids.size();
    FieldReader in(digest);
    std::string_view last_assigned, last_tag;
    while (!in.done()) {
        std::string_view tag, assigned;
        const auto id = in.text(tag) && in.text(assigned) ? parse_stored_uuid(tag) : std::nullopt;
        const bool in_order =
            id && (task.tag_ids.size() == before || std::pair(last_assigned, last_tag) < std::pair(assigned, tag));
        if (!in_order) {
            task.tag_ids.resize(before);
            return false;
        }
        last_assigned = assigned;
        last_tag = tag;
        if (task.tag_ids.capacity() == 0) task.tag_ids.reserve(2);
        task.tag_ids.push_back(*id);
    }
    return true;
}

bool read_step_digest(std::string_view digest, domain::Task& task) {
    const auto before = task.subtasks.size();
    const auto fail = [&] {
        task.subtasks.resize(before);
        return false;
    };
    FieldReader in(digest);
    std::int64_t last_order = 0, last_rowid = 0;
    std::string_view last_created;
    while (!in.done()) {
        std::int64_t rowid = 0, completed_flag = 0, order = 0;
        std::string_view id, title, source_type, meta, created, completed;
        bool no_meta = false, not_completed = false;
        if (!(in.integer(rowid) && in.text(id) && in.text(title) && in.integer(completed_flag) &&
              in.text(source_type) && in.field(meta, no_meta) && in.integer(order) && in.text(created) &&
              in.field(completed, not_completed)))
            return fail();
        if (order < std::numeric_limits<std::int32_t>::min() || order > std::numeric_limits<std::int32_t>::max())
            return fail();
        if (task.subtasks.size() != before &&
            !(std::tuple(last_order, last_created, last_rowid) < std::tuple(order, created, rowid)))
            return fail();
        const auto pid = parse_stored_uuid(id);
        const auto made = parse_stored_instant(created);
        std::optional<domain::Timestamp> done;
        if (!not_completed) {
            done = parse_stored_instant(completed);
            if (!done) return fail();
        }
        if (!pid || !made) return fail();
        if (task.subtasks.capacity() == 0) task.subtasks.reserve(2);
        auto& s = task.subtasks.emplace_back();
        s.id = *pid;
        s.task_id = task.id;
        s.title.assign(title);
        s.is_completed = completed_flag != 0;
        s.order_index = static_cast<std::int32_t>(order);
        s.created_at = *made;
        if (done) s.completed_at = *done;
        std::optional<std::string> detail;
        if (!no_meta) detail.emplace(meta);
        s.source = domain::subtask_source_from_columns(source_type, detail);
        last_order = order;
        last_created = created;
        last_rowid = rowid;
    }
    return true;
}

}  // namespace orvane::db
