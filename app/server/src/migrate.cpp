/*
 * Brings a database up to date with a folder of SQL files. The files are listed, checked and
 * sorted before the connection is used; then, under a session-wide advisory lock, each version
 * missing from orvane_schema_migrations is run and recorded in one transaction. The first failure
 * ends the run, but files committed before it stay applied, so the next start goes on from there.
 */
#include "migrate.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace orvane::server {
namespace {

constexpr const char* kLockKey = "7207115001";

struct Migration {
    int version;
    std::filesystem::path file;
};

std::expected<std::vector<Migration>, std::string> list_migrations(const std::filesystem::path& dir) {
    // 0012_add_lists.sql matches and becomes version 12; 12_add.sql or 0012_Add.sql does not and
    // is passed over without an error.
    static const std::regex name(R"(^(\d{4})_[a-z0-9_]+\.sql$)");
    std::vector<Migration> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back({std::stoi(m[1].str()), entry.path()});
    }
    if (ec) return std::unexpected("cannot list " + dir.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting sets the order of running and puts equal versions
    // side by side for the check below.
    std::ranges::sort(found, {}, &Migration::version);
    for (std::size_t i = 1; i < found.size(); ++i)
        if (found[i].version == found[i - 1].version)
            return std::unexpected("two migrations share the number " + std::to_string(found[i].version));
    return found;
}

std::string fail(const std::string& what, const DbError& error) { return what + ": " + error.message; }

}  // namespace

std::expected<int, std::string> migrate(PgConnection& admin, const std::filesystem::path& sql_dir) {
    auto migrations = list_migrations(sql_dir);
    if (!migrations) return std::unexpected(migrations.error());
    if (auto r = admin.exec(std::string("SELECT pg_advisory_lock(") + kLockKey + ")"); !r)
        return std::unexpected(fail("cannot take the migration lock", r.error()));
    // A lambda, so that its early returns all pass through the unlock below.
    auto applied = [&]() -> std::expected<int, std::string> {
        if (auto r = admin.exec_script(
                "CREATE TABLE IF NOT EXISTS orvane_schema_migrations ("
                " version int PRIMARY KEY, file text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now());"
                "ALTER TABLE orvane_schema_migrations ENABLE ROW LEVEL SECURITY;");
            !r)
            return std::unexpected(fail("cannot create the migration table", r.error()));
        int count = 0;
        for (const auto& m : *migrations) {
            auto seen = admin.exec("SELECT 1 FROM orvane_schema_migrations WHERE version = $1",
                                   {std::to_string(m.version)});
            if (!seen) return std::unexpected(fail("cannot read the migration table", seen.error()));
            // Looked up under the lock, so a server that waited for another skips what that one
            // applied.
            if (seen->rows() > 0) continue;
            std::ifstream in(m.file, std::ios::binary);
            if (!in) return std::unexpected("cannot read " + m.file.string());
            std::stringstream sql;
            sql << in.rdbuf();
            if (auto r = admin.exec("BEGIN"); !r) return std::unexpected(fail("BEGIN", r.error()));
            auto ran = admin.exec_script(sql.str());
            // Recorded in the script's own transaction: both stay or neither does. A script must
            // therefore hold no COMMIT of its own and no statement that PostgreSQL refuses inside
            // a transaction.
            if (ran) {
                auto noted = admin.exec("INSERT INTO orvane_schema_migrations (version, file) VALUES ($1, $2)",
                                        {std::to_string(m.version), m.file.filename().string()});
                if (!noted) ran = std::unexpected(noted.error());
            }
            if (!ran) {
                (void)admin.exec("ROLLBACK");
                return std::unexpected(fail(m.file.filename().string(), ran.error()));
            }
            if (auto r = admin.exec("COMMIT"); !r)
                return std::unexpected(fail(m.file.filename().string(), r.error()));
            ++count;
        }
        return count;
    }();
    (void)admin.exec(std::string("SELECT pg_advisory_unlock(") + kLockKey + ")");
    // A failed unlock is ignored, as the lock ends with the connection's session anyway.
    return applied;
}

}  // namespace orvane::server
