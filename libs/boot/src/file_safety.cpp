/*
 * Sets aside, moves and recognises the database files in the data folder while the program boots.
 * Damaged files are renamed into the quarantine folder, and a restored database takes the freed
 * name only after that has succeeded. A plaintext database is brought in by rename, or by a
 * flushed copy when the rename would cross file systems; a source that can't be removed then goes
 * to the pending-delete queue. Stamps from file_stamp show whether a file changed between two
 * looks at it. The remaining functions answer questions from what lies on disk and change nothing.
 */
#include "orvane/boot/file_safety.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "orvane/base/json/unique_keys.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/files_retry.hpp"
#include "orvane/boot/pending_deletes.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::boot {

const base::Clock& system_clock_source() {
    static const base::SystemClock clock;
    return clock;
}

base::Error file_error(const std::error_code& ec, std::string_view what, const fs::path& path) {
    base::Error e = ec == std::errc::no_such_file_or_directory
                        ? base::Error::not_found(std::string(what) + " " + path.string() + ": " + ec.message())
                        : base::Error::io(std::string(what) + " " + path.string() + ": " + ec.message());
    e.os_code = ec.value();
    return e;
}

// Looks at the path itself without following a link, so a dangling symlink counts as present and
// its name as taken. A path that can't be examined counts as absent.
bool path_exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Size plus last-write time in nanoseconds since 1970, as decimal text; equal stamps are taken to
// mean an unchanged file. Follows symlinks, unlike path_exists.
Result<FileStamp, base::Error> file_stamp(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        base::Error e = errno == ENOENT ? base::Error::not_found("no file " + path.string())
                                        : base::Error::io("cannot read the metadata of " + path.string());
        e.os_code = errno;
        return std::unexpected(e);
    }
    if (st.st_mtim.tv_sec < 0) return std::unexpected(base::Error::invalid_argument("last-write time before 1970"));
    // Seconds times a billion can outgrow 64 bits, hence the 128-bit sum. With tv_sec 1 and
    // tv_nsec 5 it is 1000000005.
    const unsigned __int128 nanos =
        static_cast<unsigned __int128>(st.st_mtim.tv_sec) * 1'000'000'000u + static_cast<unsigned>(st.st_mtim.tv_nsec);
    std::string digits;
    auto n = nanos;
    // The body runs once even for zero, which gives "0" and not an empty string.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return FileStamp{static_cast<std::uint64_t>(st.st_size), digits};
}

namespace {

std::string compact_stamp(const base::Clock& clock) {
    return vault::format_compact_stamp(vault::Instant::from_time_point(clock.now()));
}

// "%Y%m%dT%H%M%SZ": the compact stamp without its milliseconds.
std::string second_stamp(const base::Clock& clock) {
    std::string s = compact_stamp(clock);
    // Drops the dot and the three digits after it: "030405.678Z" becomes "030405Z".
    if (auto dot = s.find('.'); dot != std::string::npos) s.erase(dot, 4);
    return s;
}

fs::path database_path(const DataFolder& f) { return f.path / names::database; }

}  // namespace

Result<fs::path, base::Error> quarantine_data_file(const DataFolder& folder, const fs::path& file,
                                                   const base::Clock& clock) {
    const fs::path quarantine = folder.path / names::quarantine;
    TRY(base::create_folders(quarantine));
    // Two files set aside within one millisecond must not meet under one name:
    // the second would replace the first.
    const std::string name = file.filename().string() + "." + compact_stamp(clock);
    // The first try uses the plain name, later ones add "-2", "-3" and so on. Only a taken name
    // (EEXIST) leads to another try; a clash on the 1000th name is returned as an error, which
    // bounds the loop.
    for (int n = 1;; ++n) {
        const fs::path target = quarantine / (n == 1 ? name : name + "-" + std::to_string(n));
        auto moved = base::rename_file_no_replace_retrying(file, target, folder.retry);
        if (moved) return target;
        if (moved.error().os_code != EEXIST || n >= 1000) return std::unexpected(moved.error());
    }
}

Result<void, BootFailure> quarantine_database_files(const DataFolder& folder, bool companions_only,
                                                    const base::Clock& clock) {
    std::vector<fs::path> files;
    for (auto suffix : names::companions) files.push_back(folder.path / (std::string(names::database) + std::string(suffix)));
    // The main file is added last, so a failure on a companion leaves it in place for the next
    // attempt.
    if (!companions_only) files.push_back(database_path(folder));
    for (const auto& file : files) {
        if (!path_exists(file)) continue;
        if (auto moved = quarantine_data_file(folder, file, clock); !moved)
            return std::unexpected(boot_failure(classify_file_error(moved.error()), steps::set_aside_damaged));
    }
    return {};
}

// The old database and its companions have to leave first: SQLite could take a leftover
// write-ahead log or journal as belonging to the restored file.
Result<void, BootFailure> put_restored_database_in_place(const DataFolder& folder, const base::Clock& clock) {
    const fs::path staged = folder.path / names::restoring;
    if (auto q = quarantine_database_files(folder, false, clock); !q) {
        std::error_code ignored;
        fs::remove(staged, ignored);
        return q;
    }
    if (auto r = base::rename_file_retrying(staged, database_path(folder), folder.retry); !r)
        return std::unexpected(boot_failure(classify_file_error(r.error()), steps::put_backup_in_place));
    return {};
}

// Picks a free name but creates nothing. If the stamped name is taken, "-2" is tried, then "-3".
fs::path aside_folder_path(const fs::path& data_folder, const base::Clock& clock) {
    const std::string stamp = second_stamp(clock);
    fs::path candidate = data_folder / (std::string(names::backups_old_prefix) + stamp);
    for (int n = 2; path_exists(candidate); ++n)
        candidate = data_folder / (std::string(names::backups_old_prefix) + stamp + "-" + std::to_string(n));
    return candidate;
}

Result<fs::path, BootFailure> set_backups_aside(const DataFolder& folder, const base::Clock& clock) {
    const fs::path aside = aside_folder_path(folder.path, clock);
    if (auto r = base::rename_file_retrying(folder.path / names::backups, aside, folder.retry); !r)
        return std::unexpected(boot_failure(classify_file_error(r.error()), steps::keep_backups_aside));
    return aside;
}

namespace {

// The copy route for a rename across file systems: copy beside the target,
// flush, check the source did not change meanwhile, put the copy in place,
// then delete the source (queued for the next start when it is held).
Result<void, BootFailure> copy_across(const DataFolder& folder, const fs::path& from, const fs::path& to,
                                      const base::Logger& log) {
    auto fail = [](const base::Error& e) { return std::unexpected(boot_failure(classify_file_error(e), steps::move_tasks)); };
    // Taken before the copy starts, so that a write during the copy shows up as a difference from
    // the second stamp.
    auto first = file_stamp(from);
    if (!first) return fail(first.error());
    // The copy sits next to the target so that the last step is a rename within one file system,
    // and a half-written copy doesn't appear under the final name.
    const fs::path moving = fs::path(to.string() + ".moving");
    auto drop_copy = [&] {
        std::error_code ignored;
        fs::remove(moving, ignored);
    };
    std::error_code ec;
    fs::copy_file(from, moving, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        drop_copy();
        return fail(file_error(ec, "copy", from));
    }
    ::chmod(moving.c_str(), base::private_file_mode);
    // The content must reach the disk before the source is deleted, or a power cut could lose
    // both.
    if (auto s = base::sync_file(moving); !s) {
        drop_copy();
        return fail(s.error());
    }
    auto second = file_stamp(from);
    // A stamp that can't be read again is treated like a changed one: the copy may mix old and new
    // content, so it is dropped and the source kept.
    if (!second || !(*second == *first)) {
        drop_copy();
        return std::unexpected(boot_failure(BootFailureKind::FileLocked, steps::move_tasks));
    }
    if (auto r = base::rename_file_retrying(moving, to, folder.retry); !r) {
        drop_copy();
        return fail(r.error());
    }
    // The copy now has its final name, so a source that can't be deleted is left for
    // run_pending_deletes. It is queued with the stamp from before the copy, which keeps a later
    // version of the file from being deleted.
    if (auto removed = base::remove_file_retrying(from, folder.retry); !removed) {
        log.warn("a moved file is locked; it will be deleted on the next launch if it doesn't change",
                 {{"file", from.string()}});
        if (auto queued = queue_pending_delete(folder, from, *first); !queued) return fail(queued.error());
    }
    return {};
}

}  // namespace

// Missing files are skipped, the main one included, so the returned path doesn't prove that a file
// exists there.
Result<fs::path, BootFailure> move_plaintext_to_data_folder(const DataFolder& folder, PlaintextSource source,
                                                            const base::Logger& log) {
    const fs::path target = folder.path / names::legacy;
    if (source == PlaintextSource::InDataFolder || (source == PlaintextSource::InRoamingFolder && !folder.roaming))
        return target;
    const fs::path from = source == PlaintextSource::UnderEncryptedName ? database_path(folder)
                                                                        : *folder.roaming / names::legacy;
    // Refuses to overwrite a plaintext database that is already there, before a single file is
    // touched.
    if (path_exists(target)) return std::unexpected(boot_failure(BootFailureKind::Conflict, steps::move_tasks));
    // The main file, with the empty suffix, goes last because its presence at the target is the
    // conflict test above. If "-shm" fails after "-wal" has moved, the next run passes that test,
    // skips the missing "-wal" and carries on.
    for (std::string_view suffix : {"-wal", "-shm", "-journal", ""}) {
        const fs::path file = fs::path(from.string() + std::string(suffix));
        const fs::path dest = fs::path(target.string() + std::string(suffix));
        if (!path_exists(file)) continue;
        auto moved = base::rename_file_retrying(file, dest, folder.retry);
        if (moved) continue;
        if (moved.error().os_code == EXDEV) {
            TRY(copy_across(folder, file, dest, log));
            continue;
        }
        return std::unexpected(boot_failure(classify_file_error(moved.error()), steps::move_tasks));
    }
    log.info("plaintext database moved to the local folder", {{"source", from.string()}});
    return target;
}

// Compares the first 16 bytes with the header text that opens an unencrypted SQLite file. A
// missing or shorter file gives false; one that can't be opened or read gives an error.
Result<bool, base::Error> is_plaintext_sqlite(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        base::Error e = base::Error::io("cannot open " + path.string());
        e.os_code = errno;
        return std::unexpected(e);
    }
    char head[16];
    std::size_t got = 0;
    while (got < sizeof head) {
        ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            base::Error e = base::Error::io("cannot read " + path.string());
            e.os_code = errno;
            ::close(fd);
            return std::unexpected(e);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    static constexpr char header[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    return got == sizeof head && std::equal(head, head + 16, header);
}

// The data folder is tried before the roaming one, so its file wins when both hold one. A
// candidate that can't be read is passed over like one that isn't plaintext.
std::optional<fs::path> find_plaintext_database(const DataFolder& folder) {
    std::vector<fs::path> candidates{folder.path / names::legacy};
    if (folder.roaming) candidates.push_back(*folder.roaming / names::legacy);
    for (const auto& c : candidates)
        if (auto yes = is_plaintext_sqlite(c); yes && *yes) return c;
    return std::nullopt;
}

bool plaintext_database_exists(const DataFolder& folder) { return find_plaintext_database(folder).has_value(); }

std::optional<std::string> plaintext_leftover_date(const DataFolder& folder) {
    auto found = find_plaintext_database(folder);
    if (!found) return std::nullopt;
    struct stat st {};
    if (::stat(found->c_str(), &st) != 0) return std::nullopt;
    std::tm local{};
    const std::time_t t = st.st_mtim.tv_sec;
    if (!::localtime_r(&t, &local)) return std::nullopt;
    char text[16];
    // YYYY-MM-DD has ten characters; a year of five digits makes eleven, and such a date is
    // refused.
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) != 10) return std::nullopt;
    return std::string(text);
}

bool backups_hold_earlier_vault(const DataFolder& folder, std::uint64_t backups) {
    if (backups != 0) return true;
    return path_exists(folder.path / names::backups / names::vault_backup_copy);
}

bool migration_reached_swap(const DataFolder& folder) {
    auto text = base::read_file(folder.path / names::migration, 1 << 20);
    if (!text) return false;
    auto parsed = base::json::parse_without_repeats(*text);
    if (!parsed) return false;
    auto& value = *parsed;
    const nlohmann::json* step = nullptr;
    // The step may be stored as a member or as the second array element: {"step":"swapped"} and
    // [1,"cleaned"] both give true, ["swapped"] gives false.
    if (value.is_object() && value.contains("step")) step = &value["step"];
    else if (value.is_array() && value.size() >= 2) step = &value[1];
    if (!step || !step->is_string()) return false;
    const auto& s = step->get_ref<const std::string&>();
    return s == "swapped" || s == "cleaned";
}

bool has_backups_aside(const fs::path& data_folder) {
    std::error_code ec;
    fs::directory_iterator it(data_folder, ec);
    if (ec) return false;
    for (const auto& entry : it) {
        std::error_code sec;
        // Links aren't followed, so a symlink to a folder doesn't count.
        if (entry.symlink_status(sec).type() != fs::file_type::directory) continue;
        if (entry.path().filename().string().starts_with(names::backups_old_prefix)) return true;
    }
    return false;
}

}  // namespace orvane::boot
