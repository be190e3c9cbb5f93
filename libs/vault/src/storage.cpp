/*
 * Reads and writes the vault's files without ever writing a live one in place: new bytes go to a
 * temporary file, are synced and are then renamed over the target. load_vault reads vault.json and
 * falls back to vault.json.bak. save_vault_file checks what is on disk, brings the .bak up to date
 * and replaces vault.json last. save_vault_backup_copy writes a separate copy that leaves out some
 * protectors.
 */
#include "orvane/vault/storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "orvane/base/unicode.hpp"

namespace orvane::vault {

namespace fs = std::filesystem;

namespace {

// The file's own name; bytes that are not UTF-8 show as U+FFFD.
std::string label_of(const fs::path& p) { return base::to_valid_utf8(p.filename().string()); }

// A rename is sure to last through a power loss only once its folder is synced. Errors are
// ignored, as the rename has already taken effect. An empty path, the parent of a bare file name,
// stands for the current folder.
void fsync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A missing file gets a kind of its own, because callers treat it as a state to handle and not as
// an I/O failure. stage only labels the error.
Result<std::string, VaultError> read_all(const fs::path& path, const std::string& stage) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::unexpected(VaultError::not_found());
        return std::unexpected(VaultError::io(stage, label_of(path), errno));
    }
    std::string out;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close may overwrite errno.
            int e = errno;
            ::close(fd);
            return std::unexpected(VaultError::io(stage, label_of(path), e));
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void remove_quietly(const fs::path& p) { ::unlink(p.c_str()); }

// What save_vault_file found at vault.json: a file it may replace, no file, or a corrupt one that
// has to be moved away first.
enum class Current { valid, none, damaged };

}  // namespace

// Made on the first call and shared from then on. Only rename, sleep and the clock go through
// hooks; opening, reading and writing call the system directly.
const StorageHooks& StorageHooks::system() {
    static const StorageHooks hooks{
        [](const char* a, const char* b) { return ::rename(a, b); },
        [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); },
        [] { return Instant::from_time_point(std::chrono::system_clock::now()); },
    };
    return hooks;
}

Result<VaultFile, VaultError> read_vault_file(const fs::path& path) {
    std::string bytes = TRY(read_all(path, "read"));
    return parse_vault_file(bytes, label_of(path));
}

Result<LoadedVault, VaultError> load_vault(const fs::path& folder) {
    std::optional<std::string> first_failure;
    auto current = read_vault_file(folder / "vault.json");
    if (current) return LoadedVault{std::move(*current), std::nullopt};
    switch (current.error().kind()) {
        case VaultError::Kind::NotFound: break;
        case VaultError::Kind::Corrupt: first_failure = current.error().text(); break;
        default: return std::unexpected(current.error());
    }
    auto previous = read_vault_file(folder / "vault.json.bak");
    if (previous) return LoadedVault{std::move(*previous), first_failure.value_or("vault.json is missing")};
    switch (previous.error().kind()) {
        case VaultError::Kind::NotFound:
            // Both files missing means there is no vault; a corrupt vault.json without a .bak is
            // reported as both unusable.
            if (!first_failure) return std::unexpected(VaultError::not_found());
            return std::unexpected(VaultError::both_unusable(*first_failure, "vault.json.bak is missing"));
        case VaultError::Kind::Corrupt:
            return std::unexpected(
                VaultError::both_unusable(first_failure.value_or("vault.json is missing"), previous.error().text()));
        default: return std::unexpected(previous.error());
    }
}

// Success means the bytes were synced, so a rename that follows can't expose a half-written file.
// The path is truncated on opening, which is why the callers here pass temporary names.
Result<void, VaultError> write_file_synced(const fs::path& path, std::string_view bytes) {
    const std::string label = label_of(path);
    // The mode given to open counts only for a new file; the fchmod after it also sets 0600 on one
    // left from an earlier run.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected(VaultError::io("create", label, errno));
    ::fchmod(fd, 0600);
    std::size_t done = 0;
    // write may take less than it was given: if 8192 of 10000 bytes go through, the next turn
    // sends the other 1808.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return std::unexpected(VaultError::io("write", label, e));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        return std::unexpected(VaultError::io("sync", label, e));
    }
    ::close(fd);
    return {};
}

Result<void, VaultError> sync_file(const fs::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(VaultError::io("sync", label_of(path), errno));
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        return std::unexpected(VaultError::io("sync", label_of(path), e));
    }
    ::close(fd);
    return {};
}

// Tries the rename up to ten times. The pause doubles from 50 ms up to a cap of 2000 ms, so nine
// pauses add up to 9150 ms and a call can block for that long.
Result<void, VaultError> replace_file(const fs::path& from, const fs::path& to, const StorageHooks& hooks) {
    auto pause = std::chrono::milliseconds(50);
    int last = 0;
    for (int attempt = 1; attempt <= 10; ++attempt) {
        if (hooks.rename(from.c_str(), to.c_str()) == 0) {
            fsync_folder(to.parent_path());
            return {};
        }
        // Read right after the failed rename, before another call can change errno.
        last = errno;
        // Permission and busy errors are what indexers and scanners cause;
        // they pass, so they are ridden out.
        bool transient = last == EACCES || last == EPERM || last == EBUSY || last == ETXTBSY;
        // Errors that waiting won't cure, such as ENOENT or EXDEV, end the loop on the first try.
        if (!transient || attempt == 10) break;
        hooks.sleep(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(2000));
    }
    return std::unexpected(VaultError::io("replace", label_of(to), last));
}

// Only the protector list is filtered, by what each kind says of itself; the other fields and the
// input stay as they are.
VaultFile copy_without_device_protectors(const VaultFile& file) {
    VaultFile copy = file;
    copy.protectors.clear();
    for (const auto& e : file.protectors)
        if (e.kind.kept_in_backup_copy()) copy.protectors.push_back(e);
    return copy;
}

Result<void, VaultError> save_vault_file(const VaultFile& file, const fs::path& folder, bool also_backup,
                                         bool allow_same_key, const StorageHooks& hooks) {
    const std::string bytes = TRY(serialize_vault_file(file));
    const fs::path live = folder / "vault.json";
    const fs::path bak = folder / "vault.json.bak";
    const fs::path tmp = folder / "vault.json.tmp";
    const fs::path bak_tmp = folder / "vault.json.bak.tmp";

    Current state = Current::none;
    auto current = read_vault_file(live);
    if (current) {
        // Another vault_id is accepted only if the caller allows it and the dek_kcv is equal;
        // otherwise the file belongs to another vault and is not overwritten.
        if (current->vault_id == file.vault_id || (allow_same_key && current->dek_kcv == file.dek_kcv))
            state = Current::valid;
        else
            return std::unexpected(
                VaultError::foreign_vault("vault.json", current->vault_id.to_string(), file.vault_id.to_string()));
    } else if (current.error().kind() == VaultError::Kind::Corrupt) {
        state = Current::damaged;
    } else if (current.error().kind() != VaultError::Kind::NotFound) {
        return std::unexpected(current.error());
    }
    auto previous = read_vault_file(bak);
    // Only an unsupported version stops the save here; a .bak that is missing, corrupt or
    // unreadable does not.
    if (!previous && previous.error().kind() == VaultError::Kind::UnsupportedVersion)
        return std::unexpected(previous.error());

    // The corrupt file is moved under a stamped name, not deleted. Setting state to none then
    // keeps update_bak from looking for an old generation in vault.json, so an existing .bak
    // survives unless also_backup is set.
    if (state == Current::damaged) {
        const fs::path q = folder / "quarantine";
        std::error_code ec;
        fs::create_directories(q, ec);
        if (ec) return std::unexpected(VaultError::io("create", "quarantine", ec.value()));
        ::chmod(q.c_str(), 0700);
        TRY(replace_file(live, q / ("vault.json." + format_compact_stamp(hooks.now()) + ".corrupt"), hooks));
        state = Current::none;
    }

    TRY(write_file_synced(tmp, bytes));

    // Has to run before vault.json is replaced, because without also_backup it copies the old
    // generation from there.
    auto update_bak = [&]() -> Result<void, VaultError> {
        if (also_backup) {
            TRY(write_file_synced(bak_tmp, bytes));
            return replace_file(bak_tmp, bak, hooks);
        }
        if (state == Current::valid) {
            auto old = read_all(live, "copy to");
            if (!old) return std::unexpected(VaultError::io("copy to", "vault.json.bak.tmp", old.error().os_code()));
            auto w = write_file_synced(bak_tmp, *old);
            if (!w) return std::unexpected(VaultError::io("copy to", "vault.json.bak.tmp", w.error().os_code()));
            TRY(sync_file(bak_tmp));
            return replace_file(bak_tmp, bak, hooks);
        }
        return {};
    };
    if (auto r = update_bak(); !r) {
        remove_quietly(bak_tmp);
        remove_quietly(tmp);
        return r;
    }
    // From this rename on the new generation is live; until then load_vault still finds the
    // earlier state.
    if (auto r = replace_file(tmp, live, hooks); !r) {
        remove_quietly(tmp);
        // vault.json.bak already holds the new generation while vault.json
        // keeps the old one: put the old one back there too, so that the
        // previous generation is never a vault whose keys nobody was given.
        if (also_backup && state == Current::valid) {
            // Done as far as it goes: a failure here is not reported, and the caller gets the
            // error of the first rename.
            if (auto old = read_all(live, "read"); old && write_file_synced(bak_tmp, *old))
                if (!replace_file(bak_tmp, bak, hooks)) remove_quietly(bak_tmp);
        }
        return r;
    }
    return {};
}

// Unlike save_vault_file it keeps no earlier generation and no quarantine: a corrupt copy is
// simply replaced. Only another vault's copy or an unsupported version is refused.
Result<void, VaultError> save_vault_backup_copy(const VaultFile& file, const fs::path& backups, bool allow_same_key,
                                                const StorageHooks& hooks) {
    const std::string bytes = TRY(serialize_vault_file(copy_without_device_protectors(file)));
    const fs::path dest = backups / "vault.backup.json";
    const fs::path tmp = backups / "vault.backup.json.tmp";
    auto existing = read_vault_file(dest);
    if (existing) {
        // The same test of ownership as for vault.json, so a rotation that changes the vault_id
        // can still replace its own copy when the dek_kcv matches.
        if (existing->vault_id != file.vault_id && !(allow_same_key && existing->dek_kcv == file.dek_kcv))
            return std::unexpected(VaultError::foreign_vault("vault.backup.json", existing->vault_id.to_string(),
                                                             file.vault_id.to_string()));
    } else if (existing.error().kind() == VaultError::Kind::UnsupportedVersion) {
        return std::unexpected(existing.error());
    }
    TRY(write_file_synced(tmp, bytes));
    if (auto r = replace_file(tmp, dest, hooks); !r) {
        remove_quietly(tmp);
        return r;
    }
    return {};
}

}  // namespace orvane::vault
