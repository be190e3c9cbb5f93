/*
 * Checks a recovery entry before handing it on with its key, and wipes that key however the call
 * ends. The recording host answers from preset fields and keeps track of what it was asked.
 */
#include "orvane/commands/sync_host.hpp"

#include <sodium.h>

#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands {

namespace {

// Holds a reference, so the caller's own key is zeroed and not a copy.
struct WipeOnExit {
    SyncKey& key;
    ~WipeOnExit() { sodium_memzero(key.data(), key.size()); }
};

}  // namespace

SyncHostResult add_recovery_entry_checked(SyncKey& key, std::string_view id, std::string_view entry_json,
                                          const std::function<bool(std::string_view)>& entry_parses,
                                          const AdoptRecoveryEntry& adopt) {
    // Stands first so that the early returns wipe too. The key is still whole while adopt runs,
    // but the caller finds it zeroed afterwards.
    WipeOnExit wipe{key};
    auto parsed = base::Uuid::parse(id);
    if (!parsed) return std::unexpected(std::string("SYNC_MALFORMED"));
    if (!entry_parses || !entry_parses(entry_json)) return std::unexpected(std::string(kBadRecoveryEntry));
    if (!adopt) return std::unexpected(std::string(ipc::bare::orvane_locked));
    return adopt(key, *parsed, entry_json);
}

bool RecordingSyncHost::with_vault_key(const std::function<void(std::span<const std::uint8_t>)>& use) {
    if (!vault_key) return false;
    use(*vault_key);
    return true;
}

SyncHostResult RecordingSyncHost::daily_backup() {
    ++backups;
    return backup_answer;
}

SyncHostResult RecordingSyncHost::add_recovery_entry(SyncKey& key, std::string_view id, std::string_view entry_json) {
    // An id is recorded only once it has parsed and the entry starts with "{".
    return add_recovery_entry_checked(
        key, id, entry_json, [](std::string_view json) { return !json.empty() && json.front() == '{'; },
        [this](std::span<const std::uint8_t>, const base::Uuid& parsed, std::string_view) {
            added_ids.push_back(parsed.to_string());
            return add_answer;
        });
}

}  // namespace orvane::commands
