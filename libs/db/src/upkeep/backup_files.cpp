/*
 * Provides the file steps under backup, restore and migration, and moves a damaged database aside
 * as one set. Low-level steps give 0 or an errno, and the two io_error functions turn that code
 * into a DbError at the point where the caller knows what it was doing. quarantine_files finds the
 * existing companions, picks one stamp free for all of them and renames them in turn; if a rename
 * fails, it passes the finished moves to move_back_from_quarantine, so the set is not knowingly
 * left split.
 */
#include "upkeep/backup_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ctime>
#include <thread>

#include "orvane/base/io_kind.hpp"
#include "orvane/base/files.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::db {

namespace {

int errno_of(const base::Result<void, base::Error>& r) {
    if (r) return 0;
    // An error without an OS code becomes EIO, because 0 would read as success.
    return r.error().os_code != 0 ? r.error().os_code : EIO;
}

// Doubles the wait between attempts up to the longest delay and gives the last code. With 4
// attempts, a first delay of 100 ms and a longest of 300 ms, it sleeps 100, 200 and 300 ms, and
// does not sleep after the fourth failure.
int retry_any(const base::RetryPolicy& policy, const std::function<int()>& step) {
    auto delay = policy.first_delay;
    // A policy of 0 attempts still runs the step once; otherwise code would stay 0 and report a
    // success that never happened.
    const std::uint32_t attempts = policy.attempts == 0 ? 1 : policy.attempts;
    int code = 0;
    for (std::uint32_t i = 0; i < attempts; ++i) {
        code = step();
        if (code == 0) return 0;
        if (i + 1 < attempts) {
            std::this_thread::sleep_for(delay);
            delay = std::min(delay * 2, policy.longest_delay);
        }
    }
    return code;
}

}  // namespace

std::string utc_file_stamp(std::chrono::system_clock::time_point now) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Division rounds toward zero, so times before 1970 need one second less. For -1 ms, secs
    // becomes -1 and millis 999, which prints as 19691231T235959.999Z.
    std::time_t secs = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    const int millis = static_cast<int>(((ms % 1000) + 1000) % 1000);
    std::tm utc{};
    ::gmtime_r(&secs, &utc);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return buf;
}


std::string io_kind_description(int os_code) {
    switch (os_code) {
        case EACCES:
        case EPERM: return "permission denied";
        case ENOENT: return "entity not found";
        case EEXIST: return "entity already exists";
        case ENOSPC:
        case EDQUOT: return "no storage space";
        case EBUSY:
        case ETXTBSY: return "resource busy";
        case EAGAIN: return "operation would block";
        case EXDEV: return "cross-device link";
        case EISDIR: return "is a directory";
        case ENOTDIR: return "not a directory";
        case EROFS: return "read-only filesystem";
        case EINVAL: return "invalid input parameter";
        case EINTR: return "operation interrupted";
        default: return "other error";
    }
}

std::string io_kind_name(int os_code) { return std::string(base::io_kind_name(os_code)); }

DbError io_error_with_context(std::string_view label, int os_code) {
    // A full disk keeps its own error kind and loses the label, so callers can tell it from other
    // failures.
    if (os_code == ENOSPC || os_code == EDQUOT) return DbError::disk_full();
    return DbError::internal(std::string(label) + ": " + io_kind_description(os_code));
}

DbError io_error_named(std::string_view phrase, int os_code) {
    // Unlike io_error_with_context, a full disk stays an internal error here.
    return DbError::internal(std::string(phrase) + ": " + io_kind_name(os_code));
}

int remove_retrying(const fs::path& path, const base::RetryPolicy& policy) {
    return errno_of(base::remove_file_retrying(path, policy));
}

int rename_retrying(const fs::path& from, const fs::path& to, const base::RetryPolicy& policy) {
    return errno_of(base::rename_file_retrying(from, to, policy));
}

int remove_retrying_any(const fs::path& path, const base::RetryPolicy& policy) {
    // ENOENT counts as success, since the file is gone either way; this also covers a retry after
    // another process removed it.
    return retry_any(policy, [&] { return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno; });
}

int rename_retrying_any(const fs::path& from, const fs::path& to, const base::RetryPolicy& policy) {
    // An existing target is replaced. Nothing is copied between filesystems: EXDEV is retried like
    // any other failure and then returned.
    return retry_any(policy, [&] { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; });
}

int sync_file_to_disk(const fs::path& path, const base::RetryPolicy& policy) {
    int fd = -1;
    const int opened = base::retry_file_step(policy, [&] {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return fd < 0 ? errno : 0;
    });
    if (opened != 0) return opened;
    // Run once, not retried: on Linux a second fsync after a failure can succeed although the data
    // was lost.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0) return synced;
    // The folder too, so that the file's name survives a power cut.
    const auto folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    (void)base::sync_folder(folder);
    // A folder that could not be synced does not change the result; 0 vouches only for the file's
    // contents.
    return 0;
}

std::vector<fs::path> database_companions(const fs::path& database) {
    // The database comes first, and quarantine_files relies on this order: moving back in reverse
    // returns the database last, after its write-ahead log.
    std::vector<fs::path> out{database};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        auto p = database;
        // Appended to the whole name, as SQLite does: "data.db" gives "data.db-wal".
        p += suffix;
        out.push_back(std::move(p));
    }
    return out;
}

bool path_present(const fs::path& path) {
    struct stat st {};
    // A dangling link counts as present, and any lstat failure reads as absent.
    return ::lstat(path.c_str(), &st) == 0;
}

bool has_plaintext_header(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[16]{};
    std::size_t got = 0;
    while (got < sizeof head) {
        ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file shorter than 16 bytes also gives false, so false does not prove that the file is
    // encrypted.
    return got == sizeof head && std::memcmp(head, "SQLite format 3\0", 16) == 0;
}

// The text may differ from the name on disk when that is not valid UTF-8, so use it for display
// and not to open the file.
std::string file_name_text(const fs::path& path) { return base::to_valid_utf8(path.filename().string()); }

DbResult<std::vector<FileMove>> quarantine_files(const fs::path& database, const fs::path& folder,
                                                 std::chrono::system_clock::time_point now, const base::Logger& log,
                                                 const base::RetryPolicy& policy) {
    std::vector<fs::path> present;
    for (auto& p : database_companions(database))
        if (path_present(p)) present.push_back(std::move(p));
    // Returns before the folder is made, so a call with nothing to move leaves no trace.
    if (present.empty()) return std::vector<FileMove>{};
    if (auto made = base::create_folders(folder); !made)
        return std::unexpected(io_error_with_context("creating the quarantine folder", errno_of(made)));

    const std::string stamp = utc_file_stamp(now);
    std::string chosen;
    // One stamp serves the whole set, so a database and its log can be matched later. If only the
    // "-wal" name is taken under the plain stamp, all the files move on to "-2". The test comes
    // before any move because a POSIX rename replaces an existing target.
    for (std::uint64_t n = 1;; ++n) {
        const std::string candidate = n == 1 ? stamp : stamp + "-" + std::to_string(n);
        bool free = true;
        for (const auto& p : present)
            if (path_present(folder / (candidate + "-" + p.filename().string()))) free = false;
        if (free) {
            chosen = candidate;
            break;
        }
    }

    std::vector<FileMove> moves;
    for (const auto& from : present) {
        const auto to = folder / (chosen + "-" + from.filename().string());
        if (const int code = rename_retrying(from, to, policy); code != 0) {
            log.warn("Could not move a damaged file to quarantine",
                     {{"file", file_name_text(from)}, {"moved", static_cast<std::int64_t>(moves.size())},
                      {"error", io_kind_name(code)}});
            // moves holds only finished renames. If the database moved and its "-wal" failed, just
            // the database goes back, and the caller gets the error of the "-wal" rename.
            if (const int back = move_back_from_quarantine(moves, log, policy); back != 0) {
                log.error("Files already quarantined could not be moved back", {{"error", io_kind_name(back)}});
                // The set is now split between two folders, so the message carries both causes,
                // and even a full disk is reported as internal.
                return std::unexpected(DbError::internal("moving the damaged database to quarantine failed (" +
                                                         io_kind_description(code) +
                                                         "), and moving the files already moved back failed: " +
                                                         io_kind_description(back)));
            }
            return std::unexpected(io_error_with_context("moving the damaged database to quarantine", code));
        }
        log.info("Damaged database file moved to quarantine", {{"file", file_name_text(to)}});
        moves.emplace_back(from, to);
    }
    return moves;
}

int move_back_from_quarantine(const std::vector<FileMove>& moves, const base::Logger& log,
                              const base::RetryPolicy& policy) {
    int first = 0;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const auto& [former, moved] = *it;
        // A file that has appeared under the former name is kept: the move back reports EEXIST
        // instead of replacing it.
        const int code = path_present(former) ? EEXIST : rename_retrying(moved, former, policy);
        if (code == 0) {
            log.info("Damaged database file moved back from quarantine", {{"file", file_name_text(former)}});
        } else {
            log.warn("Could not move a file back from quarantine",
                     {{"file", file_name_text(former)}, {"error", io_kind_name(code)}});
            if (first == 0) first = code;
        }
    }
    return first;
}

}  // namespace orvane::db
