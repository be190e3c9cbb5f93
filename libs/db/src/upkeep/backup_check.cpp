#include "upkeep/backup_check.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

#include "upkeep/backup_files.hpp"

namespace orvane::db {

namespace {

bool corrupt_code(const DbError& e) {
    return e.is_sqlite() && (e.sqlite_code == SQLITE_CORRUPT || e.sqlite_code == SQLITE_NOTADB);
}

}  // namespace

CompanionGuard::CompanionGuard(const std::filesystem::path& file) {
    for (const char* suffix : {"-wal", "-shm"}) {
        auto p = file;
        p += suffix;
        // Recorded only if absent now, so this has to run before SQLite opens the file; afterwards
        // its own companions would look like old ones.
        if (!path_present(p)) made_.push_back(std::move(p));
    }
}

CompanionGuard::~CompanionGuard() {
    std::error_code ec;
    // Errors are dropped: a companion that SQLite removed itself, or never made, is no problem.
    for (const auto& p : made_) std::filesystem::remove(p, ec);
}

DbError as_wrong_key(DbError e) { return corrupt_code(e) ? DbError::wrong_key_or_corrupt() : std::move(e); }

DbResult<Connection> open_keyed_read_only(const std::filesystem::path& path, const DataKey& key) {
    auto conn = TRY(Connection::open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX));
    TRY(key_main_database(conn, key));
    return conn;
}

DbResult<void> verify_backup_file(const std::filesystem::path& path, const DataKey& key) {
    {
        // Closed on every path before SQLite opens the file, since closing any descriptor of a
        // file drops the process's POSIX locks on it.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::unexpected(io_error_with_context("opening the backup", errno));
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            // Saved first, because close may overwrite errno.
            const int code = errno;
            ::close(fd);
            return std::unexpected(io_error_with_context("reading the backup's size", code));
        }
        // 511 bytes are refused, 512 go on to the header check.
        if (st.st_size <= 511) {
            ::close(fd);
            return std::unexpected(DbError::validation("the backup file is too short"));
        }
        char head[16]{};
        std::size_t got = 0;
        int code = 0;
        while (got < sizeof head) {
            ssize_t n = ::read(fd, head + got, sizeof head - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) code = errno;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        // A file that ends early leaves code at 0 with got below 16, so EIO stands in for the
        // missing errno.
        if (code != 0 || got < sizeof head)
            return std::unexpected(io_error_with_context("reading the backup header", code ? code : EIO));
        // SQLCipher normally keeps a random salt in these 16 bytes, so the plain header means the
        // copy was not encrypted. The comparison includes the closing NUL.
        if (std::memcmp(head, "SQLite format 3\0", 16) == 0)
            return std::unexpected(DbError::validation("the backup is a plaintext SQLite file"));
    }
    CompanionGuard guard(path);
    auto conn = TRY(open_keyed_read_only(path, key));
    // SQLCipher can accept a wrong key without complaint until a page is read; this query forces
    // that read.
    auto objects = conn.query_int64("SELECT count(*) FROM sqlite_master");
    if (!objects) return std::unexpected(as_wrong_key(std::move(objects).error()));
    if (*objects == 0) return std::unexpected(DbError::validation("the backup holds no schema"));
    std::int64_t damaged = 0;
    {
        auto st = TRY(conn.prepare_uncached("PRAGMA cipher_integrity_check"));
        while (TRY(st.step())) ++damaged;
    }
    if (damaged > 0)
        return std::unexpected(DbError::validation("cipher_integrity_check found " + std::to_string(damaged) +
                                                   " damaged page(s)"));
    // A sound file gives the single row "ok" and a damaged one starts with a problem, so the first
    // row decides.
    auto first = TRY(conn.query_optional_text("PRAGMA integrity_check"));
    if (!first || *first != "ok") return std::unexpected(DbError::validation("integrity_check did not report ok"));
    return {};
}

DbResult<bool> table_exists(Connection& conn, std::string_view table) {
    // Views and indexes do not count, and the name is compared with case.
    auto found = conn.query_int64("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1)",
                                  table);
    if (!found) return std::unexpected(as_wrong_key(std::move(found).error()));
    return *found != 0;
}

DbResult<bool> check_database_integrity(Connection& conn, const base::Logger& log) {
    // Wrapped in a lambda so that an error leaving through TRY at any step still reaches the
    // corruption test below.
    auto run = [&]() -> DbResult<bool> {
        std::int64_t pages = 0;
        {
            auto st = TRY(conn.prepare_uncached("PRAGMA cipher_integrity_check"));
            while (TRY(st.step())) ++pages;
        }
        if (pages > 0) {
            log.warn("cipher_integrity_check found damaged pages in the live database", {{"pages", pages}});
            return false;
        }
        std::vector<std::string> rows;
        {
            // quick_check skips matching index content against the tables, which makes it cheaper
            // than the integrity_check used on backups.
            auto st = TRY(conn.prepare_uncached("PRAGMA quick_check"));
            while (TRY(st.step())) rows.push_back(st.is_null(0) ? std::string() : TRY(st.text(0)));
        }
        // One "ok" row is the only healthy result; no rows at all also counts as damage.
        if (rows.size() == 1 && rows[0] == "ok") return true;
        log.warn("quick_check found damage in the live database", {{"problems", static_cast<std::int64_t>(rows.size())}});
        return false;
    };
    auto answer = run();
    if (!answer && corrupt_code(answer.error())) return false;
    return answer;
}

}  // namespace orvane::db
