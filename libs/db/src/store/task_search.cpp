#include "store/task_search.hpp"

namespace orvane::db {
namespace {

// Task ids map to the index's own row numbers: tasks has no integer key of
// its own, so its rowids may change under VACUUM. A task with any text
// beyond ASCII is marked "wide": case folding and white space beyond ASCII
// are not what the trigram table folds, so such a task is always a
// candidate.
constexpr const char* kWide =
    "(length(NEW.title) <> length(CAST(NEW.title AS BLOB)) OR "
    "coalesce(length(NEW.description) <> length(CAST(NEW.description AS BLOB)), 0))";

std::string schema_sql() {
    const std::string wide = kWide;
    const std::string add =
        "INSERT INTO task_search_docs (task_id, doc, wide) VALUES (NEW.id, "
        "(SELECT coalesce(max(doc), 0) + 1 FROM task_search_docs), " + wide + ");"
        "INSERT INTO task_search (rowid, title, description) "
        "SELECT doc, NEW.title, NEW.description FROM task_search_docs WHERE task_id = NEW.id;";
    const auto drop = [](const char* who) {
        return std::string("DELETE FROM task_search WHERE rowid IN (SELECT doc FROM task_search_docs WHERE task_id = ") +
               who + ".id);DELETE FROM task_search_docs WHERE task_id = " + who + ".id;";
    };
    return "CREATE VIRTUAL TABLE task_search USING fts5(title, description, tokenize = 'trigram');"
           "CREATE TABLE task_search_docs (task_id TEXT NOT NULL PRIMARY KEY, doc INTEGER NOT NULL UNIQUE, "
           "wide INTEGER NOT NULL DEFAULT 0);"
           "CREATE INDEX task_search_docs_wide ON task_search_docs (task_id) WHERE wide <> 0;"
           // A REPLACE that overwrote a task fires no delete trigger: its old entry goes here.
           "CREATE TRIGGER task_search_insert AFTER INSERT ON tasks BEGIN " +
           drop("NEW") + add +
           " END;"
           "CREATE TRIGGER task_search_update AFTER UPDATE OF id, title, description ON tasks "
           "WHEN OLD.id IS NOT NEW.id OR OLD.title IS NOT NEW.title OR OLD.description IS NOT NEW.description BEGIN " +
           drop("OLD") + drop("NEW") + add +
           " END;"
           "CREATE TRIGGER task_search_delete AFTER DELETE ON tasks BEGIN " +
           drop("OLD") + " END;";
}

constexpr const char* kPieces =
    "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name IN ('task_search', 'task_search_docs')) OR "
    "(type = 'index' AND name = 'task_search_docs_wide') OR "
    "(type = 'trigger' AND tbl_name = 'tasks' AND name IN ('task_search_insert', 'task_search_update', "
    "'task_search_delete'))";

bool is_ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Each word of three letters or more as a quoted trigram phrase; a row
// holding the key holds every word of it in one of its two texts.
std::optional<std::string> match_expression(std::string_view key) {
    std::string out;
    std::size_t at = 0;
    while (at < key.size()) {
        std::size_t end = key.find(' ', at);
        if (end == std::string_view::npos) end = key.size();
        const auto word = key.substr(at, end - at);
        if (word.size() >= 3) {
            if (!out.empty()) out += " AND ";
            out += '"';
            for (char c : word) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        at = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace

DbResult<bool> task_search_index_ready(Connection& conn) { return TRY(conn.query_int64(kPieces)) == 6; }

DbResult<void> build_task_search_index(Connection& conn) {
    TRY(conn.execute_batch("SAVEPOINT task_search_build"));
    auto made = [&]() -> DbResult<void> {
        TRY(conn.execute_batch(
            "DROP TRIGGER IF EXISTS task_search_insert; DROP TRIGGER IF EXISTS task_search_update;"
            "DROP TRIGGER IF EXISTS task_search_delete; DROP TABLE IF EXISTS task_search;"
            "DROP TABLE IF EXISTS task_search_docs;"));
        TRY(conn.execute_batch(schema_sql()));
        std::string wide = kWide;
        for (auto at = wide.find("NEW."); at != std::string::npos; at = wide.find("NEW.", at)) wide.erase(at, 4);
        TRY(conn.execute_batch("INSERT INTO task_search_docs (task_id, doc, wide) "
                               "SELECT id, row_number() OVER (ORDER BY rowid), " + wide + " FROM tasks;"
                               "INSERT INTO task_search (rowid, title, description) "
                               "SELECT d.doc, t.title, t.description FROM task_search_docs d "
                               "JOIN tasks t ON t.id = d.task_id;"));
        return {};
    }();
    if (!made) {
        (void)conn.execute_batch("ROLLBACK TO task_search_build; RELEASE task_search_build");
        return made;
    }
    return conn.execute_batch("RELEASE task_search_build");
}

DbResult<std::optional<TaskSearchClause>> task_search_clause(Connection& conn, std::string_view key,
                                                            std::int64_t most) {
    using Out = std::optional<TaskSearchClause>;
    std::optional<std::string> match;
    // A key beyond ASCII is in no ASCII task's key: only wide tasks can hold it.
    if (is_ascii(key)) {
        match = match_expression(key);
        if (!match) return Out{};
    }
    if (!TRY(task_search_index_ready(conn))) {
        // Nothing to index yet: the plain read costs nothing, and an empty
        // file keeps no tables of ours.
        if (!TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM tasks)"))) return Out{};
        // A connection that cannot write here (read-only, or busy past its
        // timeout) reads every row instead.
        if (!build_task_search_index(conn)) return Out{};
    }
    const auto wide = TRY(conn.query_int64(
        "SELECT count(*) FROM (SELECT 1 FROM task_search_docs WHERE wide <> 0 LIMIT ?1)", most + 1));
    const auto matched =
        match ? TRY(conn.query_int64("SELECT count(*) FROM (SELECT 1 FROM task_search WHERE task_search MATCH ?1 "
                                     "LIMIT ?2)",
                                     *match, most + 1))
              : 0;
    if (wide + matched > most) return Out{};
    if (!match)
        return Out(TaskSearchClause{" AND id IN (SELECT task_id FROM task_search_docs WHERE wide <> ?)",
                                    std::int64_t{0}});
    return Out(TaskSearchClause{" AND id IN (SELECT d.task_id FROM task_search s JOIN task_search_docs d ON d.doc = "
                                "s.rowid WHERE task_search MATCH ? UNION SELECT task_id FROM task_search_docs "
                                "WHERE wide <> 0)",
                                std::move(*match)});
}

}  // namespace orvane::db
