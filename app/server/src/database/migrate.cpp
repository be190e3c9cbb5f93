/*
 * Lists and checks both sets of SQL files before touching the database, then works on one
 * connection under one lock. migrate_locked makes the record tables, asks them file by file what
 * has already run, and hands the rest to apply, which pairs a file's SQL with its row. Failures
 * travel up as text and the first one ends the run. Files committed before it stay recorded, so
 * the next run goes on from the one that failed.
 */
#include "database/migrate.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "auth/tokens.hpp"

namespace orvane::server {
namespace {

// Servers exclude each other only while they share this key: with a changed value, one still using
// the old key could migrate at the same time.
constexpr const char* kLockKey = "7207115001";

struct Migration {
    int version;
    std::filesystem::path file;
};

std::expected<std::vector<Migration>, std::string> list_migrations(const std::filesystem::path& dir) {
    static const std::regex name(R"(^(\d{4})_[a-z0-9_]+\.sql$)");
    std::vector<Migration> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // The match points into the string below, so that string must be a named local.
        // 0007_add_index.sql gives 7, while 7_add.sql and 0007_Add.sql are passed over silently.
        std::smatch m;
        std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back({std::stoi(m[1].str()), entry.path()});
    }
    if (ec) return std::unexpected("cannot list " + dir.string() + ": " + ec.message());
    std::ranges::sort(found, {}, &Migration::version);
    // Sorting puts equal numbers side by side. If 0003_a.sql and 0003_b.sql both went through, the
    // second would be skipped as already recorded, since the lookup goes by number.
    for (std::size_t i = 1; i < found.size(); ++i)
        if (found[i].version == found[i - 1].version)
            return std::unexpected("two migrations share the number " + std::to_string(found[i].version));
    return found;
}

// A tree without the folder (one made before it existed) has no function files.
std::expected<std::vector<std::filesystem::path>, std::string> list_functions(const std::filesystem::path& dir) {
    static const std::regex name(R"(^[a-z0-9_]+\.sql$)");
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    if (ec) return std::unexpected("cannot list " + dir.string() + ": " + ec.message());
    std::ranges::sort(found);
    return found;
}

std::expected<std::string, std::string> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::unexpected("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::unexpected("cannot read " + file.string());
    return text.str();
}

std::string fail(const std::string& what, const DbError& error) { return what + ": " + error.message; }

// The file's SQL and its record commit together or not at all.
std::expected<void, std::string> apply(PgConnection& admin, const std::string& label, const std::string& sql,
                                       const std::string& record, const std::vector<Param>& params) {
    if (auto r = admin.exec("BEGIN"); !r) return std::unexpected(fail("BEGIN", r.error()));
    // The file runs inside a transaction block, so it cannot hold statements PostgreSQL refuses
    // there, such as CREATE INDEX CONCURRENTLY. A file with no statement fails, as libpq's
    // empty-query status is not counted as success.
    auto ran = admin.exec_script(sql);
    if (ran) {
        auto noted = admin.exec(record, params);
        if (!noted) ran = std::unexpected(noted.error());
    }
    // A failed script and a failed record end up here alike. Without the rollback the session
    // would stay in an aborted transaction and refuse the unlock that migrate sends next.
    if (!ran) {
        (void)admin.exec("ROLLBACK");
        return std::unexpected(fail(label, ran.error()));
    }
    // Deferred constraints are checked only now, so a file whose statements all ran can still
    // fail.
    if (auto r = admin.exec("COMMIT"); !r) return std::unexpected(fail(label, r.error()));
    return {};
}

std::expected<Migrated, std::string> migrate_locked(PgConnection& admin, const std::vector<Migration>& migrations,
                                                    const std::vector<std::filesystem::path>& functions) {
    // Runs on each start, so every statement must be harmless when repeated.
    if (auto r = admin.exec_script(
            "CREATE TABLE IF NOT EXISTS orvane_schema_migrations ("
            " version int PRIMARY KEY, file text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now());"
            "ALTER TABLE orvane_schema_migrations ENABLE ROW LEVEL SECURITY;"
            "CREATE TABLE IF NOT EXISTS orvane_schema_functions ("
            " file text PRIMARY KEY, sha256 text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now());"
            "ALTER TABLE orvane_schema_functions ENABLE ROW LEVEL SECURITY;");
        !r)
        return std::unexpected(fail("cannot create the migration tables", r.error()));
    Migrated done;
    for (const auto& m : migrations) {
        auto seen = admin.exec("SELECT 1 FROM orvane_schema_migrations WHERE version = $1",
                               {std::to_string(m.version)});
        if (!seen) return std::unexpected(fail("cannot read the migration table", seen.error()));
        // Only the number counts: once 12 is recorded, editing or renaming the 0012 file has no
        // effect on this database.
        if (seen->rows() > 0) continue;
        auto sql = read_file(m.file);
        if (!sql) return std::unexpected(sql.error());
        std::string name = m.file.filename().string();
        if (auto r = apply(admin, name, *sql, "INSERT INTO orvane_schema_migrations (version, file) VALUES ($1, $2)",
                           {std::to_string(m.version), name});
            !r)
            return std::unexpected(r.error());
        ++done.numbered;
    }
    // After the numbered files, which make the tables these functions read
    // and drop what a signature change replaces.
    for (const auto& file : functions) {
        auto sql = read_file(file);
        if (!sql) return std::unexpected(sql.error());
        std::string name = "functions/" + file.filename().string();
        std::string digest = sha256_hex(*sql);
        // No row comes back for a new file or for a changed digest, so one query covers both. The
        // digest is taken over the raw bytes, so even a changed space runs the file again.
        auto seen = admin.exec("SELECT 1 FROM orvane_schema_functions WHERE file = $1 AND sha256 = $2", {name, digest});
        if (!seen) return std::unexpected(fail("cannot read the function table", seen.error()));
        if (seen->rows() > 0) continue;
        // The upsert keeps one row per file with its latest digest. Function files therefore have
        // to bear running again over their own earlier result.
        if (auto r = apply(admin, name, *sql,
                           "INSERT INTO orvane_schema_functions (file, sha256) VALUES ($1, $2) ON CONFLICT (file)"
                           " DO UPDATE SET sha256 = excluded.sha256, applied_at = now()",
                           {name, digest});
            !r)
            return std::unexpected(r.error());
        ++done.functions;
    }
    return done;
}

}  // namespace

std::expected<Migrated, std::string> migrate(PgConnection& admin, const std::filesystem::path& sql_dir) {
    auto migrations = list_migrations(sql_dir);
    if (!migrations) return std::unexpected(migrations.error());
    auto functions = list_functions(sql_dir / "functions");
    if (!functions) return std::unexpected(functions.error());
    // The lock belongs to the session, not to a transaction, so it lasts through the commits of
    // all the files. It waits while another server holds it.
    if (auto r = admin.exec(std::string("SELECT pg_advisory_lock(") + kLockKey + ")"); !r)
        return std::unexpected(fail("cannot take the migration lock", r.error()));
    // The result is kept rather than returned at once, so that the unlock follows a failure too.
    auto done = migrate_locked(admin, *migrations, *functions);
    (void)admin.exec(std::string("SELECT pg_advisory_unlock(") + kLockKey + ")");
    return done;
}

}  // namespace orvane::server
