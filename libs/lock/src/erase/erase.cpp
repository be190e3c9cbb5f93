/*
 * Erases the app's data folder in steps that a later start can resume. erase_data_folder writes a
 * marker, deletes device keys, zeroes and removes the key files, then removes the remaining data,
 * and takes the marker away last. Run carries the folder, the options and the result through these
 * steps; a name added to result.left keeps the marker in place. finish_unfinished_erase reads the
 * marker at a later start and lets new_vault_exists decide between finishing the erase and
 * clearing just the erased vault's leftovers. The marker must be on disk before the first
 * deletion, and device key references must be read before the key files are overwritten.
 */
#include "orvane/lock/erase/erase.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include "erase_steps.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/pending_deletes.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/base/io_kind.hpp"

namespace orvane::lock {

namespace {

using detail::io_kind;

// While this file exists, an erase counts as unfinished.
constexpr std::string_view kMarker = "erase-pending.json";
constexpr std::string_view kPendingDelete = "pending-delete.json";
constexpr std::string_view kOldPrefix = "backups-old-";

// An error without a system code is reported as EIO, so there is still a kind to show.
std::string kind_of(const base::Error& e) { return io_kind(e.os_code ? e.os_code : EIO); }
// The kind as log lines spell it; kind_of's text is what the page shows.
std::string logged_kind(const base::Error& e) { return std::string(base::io_kind_name(e.os_code ? e.os_code : EIO)); }

// Purely textual: folder /d and path /d/backups/vault.json give "backups/vault.json". Neither path
// has to exist, which matters for names reported after a partial erase.
std::string relative_name(const fs::path& folder, const fs::path& path) {
    return path.lexically_relative(folder).generic_string();
}

// Sorting comes first because std::unique drops just neighbouring duplicates.
void sort_unique(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

bool contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Real folders (links excluded) named "backups-old-" and anything, sorted.
std::vector<std::string> old_backup_folders(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that can't be opened gives an empty list, and an error midway keeps the names found
    // so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (name.size() < kOldPrefix.size() || !name.starts_with(kOldPrefix)) continue;
        std::error_code st_ec;
        // symlink_status looks at the entry itself, so a link to a folder is seen as a link and
        // skipped.
        if (it->symlink_status(st_ec).type() != fs::file_type::directory) continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The files that speak for the vault in use. Their ids go into the marker, and new_vault_exists
// looks at these paths alone.
std::vector<fs::path> primary_key_file_paths(const fs::path& folder) {
    return {folder / "vault.json", folder / "vault.json.bak", folder / "backups" / "vault.backup.json"};
}

// Missing, linked, irregular and unparsable files all come back as nullopt, so callers learn that
// no key file could be read but not why.
std::optional<vault::VaultFile> read_key_file(const fs::path& folder, const fs::path& path) {
    if (!detail::reached_without_links(folder, path)) return std::nullopt;
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular) return std::nullopt;
    auto file = vault::read_vault_file(path);
    if (!file) return std::nullopt;
    return std::move(*file);
}

// Expects folder to be canonical already; otherwise the same place under another spelling would
// pass as a second folder. A missing folder, a file or a filesystem root yields nullopt, and the
// Roaming steps are then skipped.
std::optional<fs::path> other_folder_to_erase(const std::optional<fs::path>& roaming, const fs::path& folder) {
    if (!roaming) return std::nullopt;
    std::error_code ec;
    auto canonical = fs::canonical(*roaming, ec);
    if (ec || !fs::is_directory(canonical, ec) || canonical == canonical.root_path() || canonical == folder)
        return std::nullopt;
    return canonical;
}

// State of one pass over the folder. It holds references to the caller's folder, options and
// logger, so it must not outlive them.
struct Run {
    // Must be canonical, because queued_delete_allowed compares it with a canonical parent path.
    const fs::path& folder;
    const EraseOptions& options;
    std::optional<fs::path> roaming;
    const base::Logger& log;
    EraseResult result;

    void before_change() const {
        if (options.before_change) options.before_change();
    }
    // Removes the path, telling the hook first when there is something there.
    Result<void, base::Error> remove(const fs::path& path) const {
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found || ec) before_change();
        return detail::remove_path_with_retry(path, options.retry);
    }

    // A failure is noted and the erase goes on; the name in result.left later keeps the marker
    // from being removed.
    void remove_named(std::string_view name, std::string_view warning) {
        if (auto removed = remove(folder / name); !removed) {
            log.warn(warning, {{"kind", logged_kind(removed.error())}});
            result.left.emplace_back(name);
        }
    }

    void erase_webview_profile() {
        for (const auto& name : webview_profile_names())
            remove_named(name, "the web view's profile could not be deleted yet");
    }

    // A queued path comes from a file on disk, so it is matched against known folders and names
    // before it is deleted. "orvane.db-wal" splits into "orvane.db" and "-wal" and passes;
    // "orvane.db.bak" leaves ".bak" and is refused.
    bool queued_delete_allowed(const fs::path& queued) const {
        std::error_code ec;
        // The parent alone is resolved, so links in the folder part can't disguise where the file
        // lies. The last component is judged by its own name. A parent that doesn't exist means a
        // refusal.
        const auto parent = fs::canonical(queued.parent_path(), ec);
        if (ec) return false;
        if (parent != folder && (!roaming || parent != *roaming)) return false;
        const auto name = queued.filename().string();
        for (std::string_view base : {"orvane.db", "orvane_todo.db"}) {
            if (!name.starts_with(base)) continue;
            const std::string_view rest = std::string_view(name).substr(base.size());
            for (std::string_view tail : {"", "-wal", "-shm", "-journal", ".tmp", ".moving"})
                if (rest == tail) return true;
        }
        return false;
    }

    // Deletes the files on the list, then the list itself. A refused entry is skipped and doesn't
    // hold the list back.
    void erase_queued_deletes() {
        const auto list = folder / kPendingDelete;
        std::ifstream in(list, std::ios::binary);
        bool all_done = true;
        if (in) {
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            for (const auto& entry : boot::pending_delete_paths(text)) {
                const fs::path queued(entry);
                if (!queued_delete_allowed(queued)) {
                    log.warn("a queued delete outside Orvane's own files was left alone");
                    continue;
                }
                before_change();
                if (auto removed = base::remove_file_retrying(queued, options.retry); !removed) {
                    log.warn("a queued file could not be deleted yet", {{"kind", logged_kind(removed.error())}});
                    all_done = false;
                }
            }
        }
        // The list stays while a permitted file remains, since it is the record of what a later
        // pass has to delete.
        if (!all_done) {
            result.left.emplace_back(kPendingDelete);
            return;
        }
        if (auto removed = remove(list); !removed) {
            log.warn("a data file could not be deleted yet", {{"kind", logged_kind(removed.error())}});
            result.left.emplace_back(kPendingDelete);
        }
    }

    void erase_data_files(bool webview) {
        // Runs before the rest because the queue is read from the data folder that is being
        // emptied.
        erase_queued_deletes();
        if (roaming) {
            for (std::string_view name :
                 {"orvane_todo.db", "orvane_todo.db-wal", "orvane_todo.db-shm", "orvane_todo.db-journal",
                  "notification-icon.png"}) {
                if (auto removed = remove(*roaming / name); !removed) {
                    log.warn("an old database in Roaming could not be deleted yet",
                             {{"kind", logged_kind(removed.error())}});
                    // The prefix tells these apart from files of the same name in the data folder,
                    // where "orvane_todo.db" is deleted too.
                    result.left.push_back("Roaming: " + std::string(name));
                }
            }
        }
        for (const auto& name : database_file_names()) remove_named(name, "a data file could not be deleted yet");
        for (const auto& name : state_file_names(options.bridge_instance))
            remove_named(name, "a data file could not be deleted yet");
        std::vector<std::string> folders = {"backups", "backups-icloud.tmp", "backups-icloud", "quarantine", "logs",
                                            "agent-setup-backups"};
        // These names carry varying endings, so they are looked up on disk and added to the fixed
        // ones.
        for (auto& name : old_backup_folders(folder)) folders.push_back(std::move(name));
        for (const auto& name : folders) remove_named(name, "a data folder could not be deleted yet");
        // An erase that isn't running at start leaves the profile in place; erase_data_folder then
        // keeps the marker so that the next start removes it.
        if (webview && options.at_start) erase_webview_profile();
    }

    // Three outcomes per path: an error goes to result.left, true is counted, and false means
    // there was no regular file and leaves no trace in the result.
    void erase_key_files(const std::vector<fs::path>& paths, std::string_view warning) {
        for (const auto& path : paths) {
            auto erased = erase_key_file(path, options.retry, options.before_change);
            if (!erased) {
                log.warn(warning, {{"kind", logged_kind(erased.error())}});
                result.left.push_back(relative_name(folder, path));
            } else if (*erased) {
                ++result.key_files_erased;
            }
        }
    }
};

// A link under the marker's name counts as a marker, as it isn't followed.
bool marker_exists(const fs::path& folder) {
    std::error_code ec;
    return fs::symlink_status(folder / kMarker, ec).type() != fs::file_type::not_found && !ec;
}

// The one place that sets complete to true. It doesn't look at result.left itself, so callers must
// first make sure that it is empty.
void remove_marker(Run& run) {
    run.before_change();
    if (auto removed = base::remove_file_retrying(run.folder / kMarker, run.options.retry); removed) {
        run.result.complete = true;
    } else {
        run.log.warn("the erase marker could not be deleted yet", {{"kind", logged_kind(removed.error())}});
        run.result.left.emplace_back(kMarker);
    }
}

}  // namespace

std::string EraseError::text() const {
    switch (kind) {
        case Kind::NotConfirmed: return ipc::invoke_error_text("ERASE_NOT_CONFIRMED");
        case Kind::WrongFolder: return ipc::invoke_error_text("ERASE_WRONG_FOLDER");
        case Kind::AlreadyErasing: return ipc::invoke_error_text("ERASE_ALREADY_ERASING");
        case Kind::CouldNotStart:
            return ipc::invoke_error_into_string(ipc::InvokeError("ERASE_COULD_NOT_START").with_arg("reason", reason));
    }
    // Reached just when kind holds a value outside the enumerators; it then reads as a wrong
    // folder.
    return ipc::invoke_error_text("ERASE_WRONG_FOLDER");
}

// Both paths are resolved before they are compared, so another spelling or a link to the same
// folder matches, and a missing folder is refused. The canonical path returned is the one to use
// for the rest of the erase.
Result<fs::path, EraseError> check_own_data_folder(const fs::path& folder, const fs::path& app_folder) {
    std::error_code ec;
    const auto canonical = fs::canonical(folder, ec);
    if (ec) return std::unexpected(EraseError::wrong_folder());
    const auto own = fs::canonical(app_folder, ec);
    if (ec || canonical != own) return std::unexpected(EraseError::wrong_folder());
    // Still matters when a caller passes the same folder twice, as finish_erase does: the
    // comparison above then can't fail, but a filesystem root is refused here.
    if (canonical == canonical.root_path() || !canonical.has_parent_path())
        return std::unexpected(EraseError::wrong_folder());
    if (!fs::is_directory(canonical, ec)) return std::unexpected(EraseError::wrong_folder());
    return canonical;
}

// Builds 3 x 4 x 4 = 48 names, for example "orvane.db.restore.tmp-wal". Many won't exist, so a
// missing file has to be harmless to the caller.
std::vector<std::string> database_file_names() {
    std::vector<std::string> out;
    for (std::string_view base : {"orvane.db", "orvane_todo.db", "orvane.db.restoring"})
        for (std::string_view middle : {"", ".tmp", ".restore.tmp", ".moving"})
            for (std::string_view tail : {"", "-wal", "-shm", "-journal"})
                out.push_back(std::string(base) + std::string(middle) + std::string(tail));
    return out;
}

// The marker itself is left out on purpose of this order: it must outlive these files, and
// remove_marker deals with it. "pending-delete.json" is absent too, as erase_queued_deletes
// decides when it may go.
std::vector<std::string> state_file_names(std::string_view bridge_instance) {
    std::vector<std::string> out = {
        "icloud-copies.json",      "icloud-copies.json.tmp",       "erase-pending.json.tmp",
        "icloud-offer.json",       "icloud-offer.json.tmp",        "agent-access.json",
        ".agent-access.json.orvane-tmp", "lock-policy.json",       "lock-policy.json.tmp",
        "migration.json",          "migration.json.tmp",           "pending-delete.tmp",
        "tpm-delete-pending.json", "tpm-delete-pending.tmp",       "restore-requested.json",
        "restore-requested.json.tmp", "backup-problem.json",       "notification-icon.png",
        "sandbox-vault-key",
    };
    // The agent bridge's client index holds the ids of clients whose tokens
    // this computer keeps; it must not outlive the erase.
    const std::string clients = "agent-clients." + std::string(bridge_instance);
    out.push_back(clients);
    out.push_back(clients + ".tmp");
    return out;
}

std::vector<std::string> webview_profile_names() {
    return {"EBWebView", "webview",       "localstorage",   "databases",         "applications",
            "WebKitCache", "CacheStorage", "storage",       "mediakeys",         "itp",
            "deviceidhashsalts", "serviceworkers", "hsts-storage.sqlite"};
}

// Lists places where a key file may be, whether or not one is there. With one old backup folder
// that makes 3 primary files, 3 temporary ones and 3 names in each of 3 folders, 15 in all, plus
// what quarantine holds.
std::vector<fs::path> key_file_paths(const fs::path& folder) {
    auto out = primary_key_file_paths(folder);
    out.push_back(folder / "vault.json.tmp");
    out.push_back(folder / "vault.json.bak.tmp");
    out.push_back(folder / "backups" / "vault.backup.json.tmp");
    std::vector<std::string> extra = {"backups-icloud.tmp", "backups-icloud"};
    for (auto& name : old_backup_folders(folder)) extra.push_back(std::move(name));
    for (const auto& name : extra)
        for (std::string_view file : {"vault.backup.json", "vault.json", "vault.json.bak"})
            out.push_back(folder / name / file);
    std::error_code ec;
    std::vector<fs::path> quarantined;
    // A link named "quarantine" is not entered, so files elsewhere don't get onto the list.
    if (fs::symlink_status(folder / "quarantine", ec).type() == fs::file_type::directory) {
        for (fs::directory_iterator it(folder / "quarantine", ec), end; !ec && it != end; it.increment(ec)) {
            const auto name = it->path().filename().string();
            // The prefix also takes in "vault.json.bak" and names with something added at the end.
            if (name.size() >= 10 && name.starts_with("vault.json")) quarantined.push_back(it->path());
        }
    }
    std::sort(quarantined.begin(), quarantined.end());
    out.insert(out.end(), quarantined.begin(), quarantined.end());
    return out;
}

// Overwrites the file with zeros, flushes it and then removes it. True means the file was removed,
// false that no regular file was there, and an error that it may still exist, perhaps already
// zeroed.
Result<bool, base::Error> erase_key_file(const fs::path& path, const base::RetryPolicy& retry,
                                         const std::function<void()>& before_change) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path isn't a folder, so the file can't exist either.
        if (errno == ENOENT || errno == ENOTDIR) return false;
        return std::unexpected(base::Error{base::Error::Kind::io, path.string(), errno});
    }
    // lstat doesn't follow links, so a link ends here and its target is not overwritten.
    if (!S_ISREG(st.st_mode)) return false;
    if (before_change) before_change();
    // A retry opens the file anew, which puts the offset back at 0, and starts again from the full
    // size, so a half-done pass is repeated from the first byte.
    const int failed = base::retry_file_step(retry, [&]() -> int {
        // No O_TRUNC: the zeros are to go over the existing bytes, and truncating would give up
        // that content before it is overwritten. O_NOFOLLOW covers a link put there after the
        // lstat.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return errno;
        static const char zeros[4096] = {};
        int error = 0;
        auto remaining = static_cast<std::uint64_t>(st.st_size);
        while (remaining > 0 && error == 0) {
            // For 10000 bytes the chunks are 4096, 4096 and 1808. A short write lowers remaining
            // by what was really written, and an interrupted one changes nothing and is tried
            // again.
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, sizeof zeros));
            const auto n = ::write(fd, zeros, chunk);
            if (n < 0) {
                if (errno != EINTR) error = errno;
                continue;
            }
            remaining -= static_cast<std::uint64_t>(n);
        }
        // The zeros are flushed before the file is unlinked below. A failing close is reported
        // unless an earlier error is already held.
        if (error == 0 && ::fsync(fd) != 0) error = errno;
        if (::close(fd) != 0 && error == 0) error = errno;
        return error;
    });
    // Returns before the removal, so a file that couldn't be overwritten stays in place for
    // another try.
    if (failed != 0) return std::unexpected(base::Error{base::Error::Kind::io, path.string(), failed});
    if (before_change) before_change();
    TRY(base::remove_file_retrying(path, retry));
    return true;
}

// Recognises a file that erase_key_file had begun to zero: a JSON key file doesn't start with a
// zero byte. An empty file reads 0 bytes and gives false, as does one that can't be opened.
bool overwritten_by_erase(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char first = 1;
    ssize_t n;
    do n = ::read(fd, &first, 1);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == 1 && first == 0;
}

Result<EraseResult, EraseError> erase_data_folder(const fs::path& given, const fs::path& app_folder,
                                                  const EraseOptions& options,
                                                  const std::vector<vault::HardwareKeyRef>& device_keys,
                                                  const vault::KeyDeleter& deleter, const base::Logger& log) {
    const auto folder = TRY(check_own_data_folder(given, app_folder));
    Run run{folder, options, other_folder_to_erase(options.roaming, folder), log, {}};

    EraseMarker marker;
    marker.webview = options.webview;
    std::vector<std::string> keys;
    std::vector<std::string> folders;
    // Takes over what an earlier, interrupted erase recorded. Its key files may be gone by now,
    // and their vault ids could not be learned again from the disk.
    if (auto old = read_erase_marker(folder); std::holds_alternative<EraseMarker>(old)) {
        const auto& m = std::get<EraseMarker>(old);
        if (m.keys) keys = *m.keys;
        folders = m.folders;
    }
    for (const auto& path : primary_key_file_paths(folder))
        if (auto file = read_key_file(folder, path)) keys.push_back(file->vault_id.to_string());
    // The names are recorded now so that finish_erase can still recognise these folders if a new
    // vault appears before the erase is done.
    for (auto& name : old_backup_folders(folder)) folders.push_back(std::move(name));
    folders.emplace_back("backups-icloud.tmp");
    folders.emplace_back("backups-icloud");
    sort_unique(keys);
    sort_unique(folders);
    marker.keys = keys;
    marker.folders = folders;
    run.before_change();
    // Nothing has been deleted up to here, so failing to write the marker gives up with the data
    // intact. Deleting without it would leave an interrupted erase with nothing to resume from.
    if (auto written = write_erase_marker(folder, marker, options.retry); !written)
        return std::unexpected(EraseError::could_not_start(kind_of(written.error())));

    // Device keys: the live vault's, those every readable key file names, and
    // the queue of keys still to delete; each once.
    std::vector<vault::HardwareKeyRef> refs = device_keys;
    // Taken once and used twice: first to read the device key references, then to erase the same
    // files. The order matters, since a zeroed file no longer names its keys.
    const auto key_files = key_file_paths(folder);
    for (const auto& path : key_files)
        if (auto file = read_key_file(folder, path))
            for (auto& r : vault::hardware_key_refs(*file)) refs.push_back(std::move(r));
    for (auto& r : vault::read_pending_key_deletions(folder)) refs.push_back(std::move(r));
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& r : refs) {
        // The pair of vault id and entry id identifies a key, so one named by both vault.json and
        // its backup is deleted once.
        if (!seen.emplace(r.vault_id, r.entry_id).second) continue;
        run.before_change();
        auto deleted = deleter ? deleter({r.vault_id, r.entry_id, 1}) : vault::Result<void, vault::ProtectorError>{};
        if (deleted) {
            ++run.result.device_keys_deleted;
        } else {
            log.warn("a device key could not be deleted", {{"error", deleted.error().text()}});
            ++run.result.device_keys_failed;
        }
    }

    for (const auto& path : key_files) {
        // Skipped paths are not counted as left over.
        if (!detail::reached_without_links(folder, path)) continue;
        auto erased = erase_key_file(path, options.retry, options.before_change);
        if (!erased) {
            log.warn("a vault file could not be erased yet", {{"kind", logged_kind(erased.error())}});
            run.result.left.push_back(relative_name(folder, path));
        } else if (*erased) {
            ++run.result.key_files_erased;
        }
    }
    // At this point result.left can hold key files alone, so empty means that they are gone. From
    // this stage on, a primary key file found at a later start is taken for a new vault. If the
    // update fails, the stage stays at started and the next start repeats the whole erase.
    if (run.result.left.empty()) {
        marker.stage = EraseStage::keys_gone;
        run.before_change();
        if (auto written = write_erase_marker(folder, marker, options.retry); !written)
            log.warn("the erase marker could not be updated", {{"kind", logged_kind(written.error())}});
    }

    run.erase_data_files(options.webview);
    // With the web view wanted but not at start, the marker stays even if nothing else is left,
    // and complete stays false; the next start deletes the profile and then the marker.
    if (run.result.left.empty() && (!options.webview || options.at_start)) remove_marker(run);
    log.info("data erased", {{"tpm_keys_deleted", run.result.device_keys_deleted},
                             {"tpm_keys_failed", run.result.device_keys_failed},
                             {"vault_files_erased", run.result.key_files_erased},
                             {"left", static_cast<std::uint64_t>(run.result.left.size())},
                             {"complete", run.result.complete}});
    // The move is spelled out because a member of a local object isn't moved implicitly on return.
    return std::move(run.result);
}

namespace {

// A vault that is not one of those being erased exists in the folder.
bool new_vault_exists(const fs::path& folder, const EraseMarker& marker) {
    const auto primaries = primary_key_file_paths(folder);
    // Once the old key files are known to be gone, or a new vault has been noted, the mere
    // presence of a primary file is enough.
    if (marker.stage == EraseStage::keys_gone || marker.live_is_new) {
        for (const auto& p : primaries)
            if (boot::path_exists(p)) return true;
        return false;
    }
    // Fallback for a marker without a list of ids: its write time stands for the moment the erase
    // began. It stays empty if the time can't be read, and then no readable vault is called new by
    // its date.
    std::optional<fs::file_time_type> marked;
    {
        std::error_code ec;
        auto t = fs::last_write_time(folder / kMarker, ec);
        if (!ec) marked = t;
    }
    for (const auto& p : primaries) {
        if (!boot::path_exists(p)) continue;
        auto file = vault::read_vault_file(p);
        if (!file) {
            // An erase stopped between overwriting a key file and removing it
            // left this one; the user's erase goes on.
            if (file.error().kind() == vault::VaultError::Kind::NotFound || overwritten_by_erase(p)) continue;
            // A file that is neither missing nor zeroed but can't be parsed may belong to
            // somebody's new vault, so it counts as one.
            return true;
        }
        if (marker.keys) {
            if (!contains(*marker.keys, file->vault_id.to_string())) return true;
        } else if (marked) {
            // Brings both times to the system clock. A vault created at 2000 s against a marker of
            // 1500 s is new; one created at 1000 s, or at the very same moment, is not.
            const auto created = std::chrono::system_clock::time_point(std::chrono::seconds(file->created_at.seconds));
            const auto marked_at = std::chrono::file_clock::to_sys(*marked);
            if (created > marked_at) return true;
        }
    }
    return false;
}

// Takes one of three ways: repeat the full erase, clear the erased vault's leftovers beside a new
// vault, or delete the remaining data when the keys are already gone.
Result<EraseResult, EraseError> finish_erase(const fs::path& data_folder, const EraseMarker& marker,
                                             const EraseOptions& given, const vault::KeyDeleter& deleter,
                                             const base::Logger& log) {
    EraseOptions options = given;
    options.at_start = true;
    // The choice made when the erase began is in the marker and overrides the caller's.
    options.webview = marker.webview;
    const bool fresh_vault = new_vault_exists(data_folder, marker);
    // Repeating from the top is fine because missing files count as done. No live device keys are
    // passed; the references come from the remaining key files and the queue.
    if (!fresh_vault && marker.stage == EraseStage::started)
        return erase_data_folder(data_folder, data_folder, options, {}, deleter, log);

    const auto folder = TRY(check_own_data_folder(data_folder, data_folder));
    Run run{folder, options, other_folder_to_erase(options.roaming, folder), log, {}};
    const std::vector<std::string> keys = marker.keys.value_or(std::vector<std::string>{});
    if (fresh_vault) {
        log.warn("a new vault exists since the erase; its data is left alone");
        // If a primary file carries an erased id again, backups with that id belong to the vault
        // now in the folder. Nothing is removed then, and with nothing left over the marker goes.
        bool erased_vault_still_primary = false;
        for (const auto& p : primary_key_file_paths(folder))
            if (auto file = read_key_file(folder, p); file && contains(keys, file->vault_id.to_string()))
                erased_vault_still_primary = true;
        if (!erased_vault_still_primary) {
            std::vector<std::string> candidates;
            std::vector<std::string> names = old_backup_folders(folder);
            names.emplace_back("backups-icloud.tmp");
            names.emplace_back("backups-icloud");
            for (const auto& name : names) {
                // A folder belongs to the erased vault if the marker lists it or if a key file
                // inside carries an erased id.
                bool ours = contains(marker.folders, name);
                for (std::string_view f : {"vault.backup.json", "vault.json"})
                    if (auto file = read_key_file(folder, folder / name / f))
                        ours = ours || contains(keys, file->vault_id.to_string());
                std::error_code ec;
                if (ours && fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found)
                    candidates.push_back(name);
            }
            const auto primaries = primary_key_file_paths(folder);
            std::vector<fs::path> erased_files;
            for (const auto& path : key_file_paths(folder)) {
                // The primary files now belong to the new vault and must stay.
                if (std::find(primaries.begin(), primaries.end(), path) != primaries.end()) continue;
                if (!detail::reached_without_links(folder, path)) continue;
                const auto in_candidate = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
                    // Compares the first part of the relative path, so "backups-old-1/vault.json"
                    // matches the candidate "backups-old-1".
                    return *path.lexically_relative(folder).begin() == c;
                });
                auto file = read_key_file(folder, path);
                // The id test catches files outside the candidate folders, such as those in
                // quarantine.
                if (in_candidate || (file && contains(keys, file->vault_id.to_string()))) erased_files.push_back(path);
            }
            // Goes before the folders are removed, because removing a folder would unlink its key
            // files without zeroing them first.
            run.erase_key_files(erased_files, "an erased vault's key file could not be deleted yet");
            for (const auto& name : candidates)
                run.remove_named(name, "an erased vault's backups could not be deleted yet");
            if (marker.webview) run.erase_webview_profile();
        }
    } else {
        run.erase_data_files(marker.webview);
    }
    if (run.result.left.empty()) remove_marker(run);
    log.info("unfinished erase finished",
             {{"left", static_cast<std::uint64_t>(run.result.left.size())}, {"complete", run.result.complete}});
    return std::move(run.result);
}

}  // namespace

// Returns nullopt when there is nothing to finish, either without a marker or after an unreadable
// one was set aside. Otherwise the caller gets the outcome, including an error when the folder was
// refused.
std::optional<Result<EraseResult, EraseError>> finish_unfinished_erase(const fs::path& data_folder,
                                                                       const EraseOptions& options,
                                                                       const std::vector<fs::path>& outside_files,
                                                                       const vault::KeyDeleter& deleter,
                                                                       const base::Logger& log) {
    auto read = read_erase_marker(data_folder);
    if (std::holds_alternative<NoMarker>(read)) return std::nullopt;
    EraseMarker marker;  // a garbled marker counts as an erase that just began
    if (std::holds_alternative<GarbledMarker>(read)) {
        // An empty or torn marker is no proof that an erase ever began; while a
        // key file still reads, the user's data stays and the marker goes aside.
        bool key_file_reads = false;
        for (const auto& p : primary_key_file_paths(data_folder))
            key_file_reads = key_file_reads || read_key_file(data_folder, p).has_value();
        if (key_file_reads) {
            boot::DataFolder folder;
            folder.path = data_folder;
            folder.retry = options.retry;
            auto moved = boot::quarantine_data_file(folder, data_folder / kMarker);
            log.error("the erase marker could not be read while a key file could; it was set aside and nothing was "
                      "erased",
                      {{"moved", moved.has_value()}});
            return std::nullopt;
        }
    } else {
        marker = std::get<EraseMarker>(read);
    }

    std::vector<std::string> outside_left;
    // The files outside are touched just when the data folder passes its checks; if it doesn't,
    // finish_erase returns that error below.
    if (check_own_data_folder(data_folder, data_folder)) {
        for (const auto& path : outside_files) {
            if (options.before_change) options.before_change();
            if (auto removed = detail::remove_path_with_retry(path, options.retry); !removed) {
                log.warn("a file outside the data folder could not be deleted yet",
                         {{"kind", logged_kind(removed.error())}});
                outside_left.push_back(path.string());
            }
        }
    }
    auto finished = finish_erase(data_folder, marker, options, deleter, log);
    // Finishing may have removed the marker while outside files remain, and without one the next
    // start wouldn't try them again. A marker that is still there already does this job.
    if (finished && !outside_left.empty() && !marker_exists(data_folder)) {
        EraseMarker again;
        // With the keys marked as gone, a vault created in the meantime counts as new and is kept
        // at the next start.
        again.stage = EraseStage::keys_gone;
        again.webview = false;
        if (auto written = write_erase_marker(data_folder, again, options.retry); !written)
            log.warn("the erase marker could not be written again", {{"kind", logged_kind(written.error())}});
        // Set even if the marker couldn't be rewritten, since the outside files are still there.
        finished->complete = false;
    }
    if (finished)
        log.info("unfinished erase handled", {{"complete", finished->complete}});
    else
        log.error("unfinished erase could not run", {{"error", finished.error().text()}});
    return finished;
}

std::vector<fs::path> outside_files_to_erase(bool data_dir_overridden, const std::optional<fs::path>& config_folder,
                                             const fs::path& data_folder) {
    // An overridden data folder leaves the files in the config folder alone.
    if (data_dir_overridden || !config_folder) return {};
    const auto data = data_folder.lexically_normal();
    std::vector<fs::path> files;
    // The windows' places, and the mark that the tray's one-time notice was shown.
    for (const char* name : {".window-state.json", ".tray-notice-shown"}) {
        const auto file = (*config_folder / name).lexically_normal();
        // The data folder or one of the folders that hold it.
        const auto rel = data.lexically_relative(file);
        // With data at /c/d the relative path is "../d", so the file is listed. With data inside
        // /c/.window-state.json it is a plain name, and "." if they are equal; removing that path
        // would take the data folder with it. An empty result means the two share no root, and the
        // file is listed.
        if (!rel.empty() && *rel.begin() != "..") continue;
        files.push_back(file);
    }
    return files;
}

// Records that the vault now in the folder is not the one being erased, so that new_vault_exists
// protects it at the next start. Without a readable marker there is nothing to record.
void note_new_vault_in_erase_marker(const fs::path& data_folder, std::string_view vault_id, bool created_now,
                                    const base::RetryPolicy& retry, const base::Logger& log) {
    auto read = read_erase_marker(data_folder);
    auto* marker = std::get_if<EraseMarker>(&read);
    if (!marker) return;
    // A list of ids settles it: with A listed, vault B is new even if created_now is false, and A
    // is not new even if it is true. created_now counts when there is no list.
    const bool is_new = marker->keys ? !contains(*marker->keys, vault_id) : created_now;
    if (!is_new || marker->live_is_new) return;
    marker->live_is_new = true;
    if (auto written = write_erase_marker(data_folder, *marker, retry); !written)
        log.warn("the erase marker couldn't note the new vault", {{"kind", logged_kind(written.error())}});
}

// Matches the data folder itself and the two profile folders directly in it; a profile deeper down
// gives false.
bool webview_profile_in_data_folder(const std::optional<fs::path>& webview_folder, const fs::path& data_folder) {
    if (!webview_folder) return false;
    const auto a = webview_folder->lexically_normal();
    const auto d = data_folder.lexically_normal();
    auto same = [](const fs::path& x, const fs::path& y) {
        std::error_code ec;
        // equivalent sees through links but reports an error for paths that don't exist, so equal
        // text serves as the fallback.
        return fs::equivalent(x, y, ec) || x == y;
    };
    return same(a, d) || same(a, d / "EBWebView") || same(a, d / "webview");
}

}  // namespace orvane::lock
