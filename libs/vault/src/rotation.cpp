/*
 * Moves a vault to a new ARK: it checks whether a rotation may run, wraps the new key under its
 * protectors, carries the old export keys over and swaps the result into disk and session.
 * protect_rotated_keys and record_previous_export_keys fill in the prepared VaultFile, and
 * rotate_vault_keys then commits it. The prepared file must be complete by then, because it is
 * saved as it stands. A failure before vault.json is saved leaves the session on its old keys;
 * later failures are only logged and the rotation still succeeds.
 */
#include "orvane/vault/rotation.hpp"

#include <unistd.h>

#include "orvane/vault/labels.hpp"
#include "orvane/vault/tpm_protector.hpp"

namespace orvane::vault {

namespace fs = std::filesystem;

std::string keys_error_text(std::string_view code) {
    return "{\"code\":\"" + std::string(code) + "\",\"args\":{}}";
}

// Built apart from keys_error_text because that helper writes an empty args object, while this
// code carries the os argument.
std::string keys_no_device_text() {
    // The platform is reported truthfully.
    return "{\"code\":\"KEYS_NO_DEVICE\",\"args\":{\"os\":\"linux\"}}";
}

std::string RotationError::text() const {
    switch (kind) {
        case Kind::SyncOn: return keys_error_text("KEYS_ROTATE_SYNC_ON");
        case Kind::NoDevice: return keys_no_device_text();
        case Kind::NotSaved: return keys_error_text("KEYS_NOT_SAVED");
        case Kind::Database: return database_text;
    }
    // Reached only if kind holds a value outside the four cases; the text is then the same as for
    // NotSaved.
    return keys_error_text("KEYS_NOT_SAVED");
}

// One sign of sync is enough to refuse. A database read that fails ends the check with its own
// error, so an unreadable value is never taken to mean that sync is off.
Result<void, RotationError> check_rotation_allowed(RotationDatabase& db) {
    auto sync = db.get_meta("sync_enabled");
    if (!sync) return std::unexpected(RotationError::database(sync.error()));
    auto vault_id = db.get_meta("vault_id");
    if (!vault_id) return std::unexpected(RotationError::database(vault_id.error()));
    auto list_keys = db.has_list_keys();
    if (!list_keys) return std::unexpected(RotationError::database(list_keys.error()));
    // The meta values are optionals inside a Result, hence the double dereference. A missing
    // sync_enabled, or one other than "1", counts as off, and so does a missing or empty vault_id.
    if ((*sync && **sync == "1") || (*vault_id && !(*vault_id)->empty()) || *list_keys)
        return std::unexpected(RotationError::sync_on());
    return {};
}

// Gives the end of the cooldown while it still runs, and nullopt when there is nothing to wait
// for. A missing, non-string or unparsable keys_rotated_at counts as no cooldown, and so does a
// negative length.
std::optional<Instant> rotation_cooldown_end(const JsonMap& extra, Instant now, std::int64_t cooldown_seconds,
                                             std::uint32_t cooldown_nanos) {
    auto it = extra.find("keys_rotated_at");
    if (it == extra.end() || !it->second.is_string()) return std::nullopt;
    auto at = parse_rfc3339(it->second.get_ref<const std::string&>());
    if (!at || cooldown_seconds < 0) return std::nullopt;
    Instant end{at->seconds + cooldown_seconds, at->nanos + cooldown_nanos};
    // Carries whole seconds out of the nanos: 700000000 + 600000000 gives 1300000000, which
    // becomes one more second and 300000000. One carry is enough while both parts are below a
    // second.
    if (end.nanos >= 1000000000u) {
        end.seconds += 1;
        end.nanos -= 1000000000u;
    }
    // The comparison is strict, so at the exact end instant the cooldown is already over.
    if (now < end) return end;
    return std::nullopt;
}

// Tries the hardware protector first, if there is one, and then the bootstrap protector, both
// wrapping new_ark. One success is enough: a failed bootstrap gives no_device only when no
// hardware entry was enrolled.
Result<ProtectedKeys, RotationError> protect_rotated_keys(VaultFile& prepared, const Key& new_ark, Protector& bootstrap,
                                                          Protector* hardware, Instant now, const base::Logger& log,
                                                          RandomSource& rng) {
    ProtectedKeys out;
    if (hardware) {
        auto id = add_protector(prepared, new_ark, *hardware, now, rng);
        if (id) {
            // The key name depends on the id of the new entry, so it can't be worked out before
            // add_protector has returned.
            ProtectorContext ctx{prepared.vault_id.to_string(), id->to_string(), 1};
            // back() is the hardware entry only as long as the bootstrap protector has not been
            // added; after that call the name would land on the wrong entry.
            if (auto name = tpm_key_name(ctx)) prepared.protectors.back().meta["key_name"] = *name;
            out.hardware_enrolled = true;
            out.hardware_entry = *id;
        } else if (id.error().kind != ProtectorError::Kind::Unavailable) {
            // Unavailable gets no log line, other kinds do. In both cases the bootstrap protector
            // is still tried.
            log.warn("no hardware protector for the new keys",
                     {{"kind", std::string(protector_error_kind_name(id.error().kind))}});
        }
    }
    auto boot = add_protector(prepared, new_ark, bootstrap, now, rng);
    if (!boot) {
        log.warn("no bootstrap protector for the new keys",
                 {{"kind", std::string(protector_error_kind_name(boot.error().kind))}});
        if (!out.hardware_enrolled) return std::unexpected(RotationError::no_device());
    }
    return out;
}

namespace {

// A backup copy of this vault that could not be rewritten still holds the old
// recovery entry, which the old code opens: it goes, and the next daily
// backup writes a fresh one.
void drop_stale_backup_copy(const fs::path& backups, const VaultFile& old_file, const base::Logger& log) {
    const fs::path copy = backups / "vault.backup.json";
    auto existing = read_vault_file(copy);
    if (!existing) {
        if (existing.error().kind() == VaultError::Kind::NotFound) return;
        // Of the read failures only Corrupt goes on to the removal; an I/O error or an unsupported
        // version leaves the file where it is.
        if (existing.error().kind() != VaultError::Kind::Corrupt) return;
    } else if (existing->vault_id != old_file.vault_id && existing->dek_kcv != old_file.dek_kcv) {
        // A match of either vault_id or dek_kcv marks the copy as this vault's, so it is spared
        // only when both differ.
        return;  // another vault's copy is not ours to remove
    }
    if (::unlink(copy.c_str()) == 0)
        log.warn("the old vault.backup.json was removed so that the old keys no longer open it");
    ::unlink((backups / "vault.backup.json.tmp").c_str());
}

}  // namespace

// The order is fixed: list the old hardware keys, save vault.json, switch the session, rewrite the
// backup copy, and delete old keys last. No old hardware key is deleted here before the new
// vault.json is in place.
Result<void, RotationError> rotate_vault_keys(const fs::path& folder, VaultSession& session, PreparedVault prepared,
                                              const KeyDeleter& deleter, LockPolicyStore& lock_policy,
                                              const base::Logger& log, const StorageHooks& hooks) {
    // Kept as it was, so that the list can be put back if the save fails.
    const std::vector<HardwareKeyRef> before = read_pending_key_deletions(folder);
    std::vector<HardwareKeyRef> extended = before;
    // Adds the current file's keys to those still waiting, without duplicates: A waiting and A, B
    // in the file give A, B.
    for (const auto& ref : hardware_key_refs(session.file))
        if (std::find(extended.begin(), extended.end(), ref) == extended.end()) extended.push_back(ref);
    // Must reach the disk before vault.json is replaced, since the refs come from the old file and
    // would otherwise have no record after a crash.
    if (auto w = write_pending_key_deletions(folder, extended); !w) {
        log.warn("the old TPM keys could not be recorded; nothing changed");
        // Protectors in the prepared file may already have device keys, which nothing will use
        // once this attempt is dropped.
        delete_hardware_keys(prepared.file, deleter, log);
        return std::unexpected(RotationError::not_saved());
    }
    if (auto saved = save_vault_file(prepared.file, folder, true, prepared.allow_same_key, hooks); !saved) {
        log.warn("vault.json could not be saved under the new keys", {{"error", saved.error().text()}});
        // Undoes both side effects: the new device keys go, and the pending list no longer names
        // the keys the session still uses.
        delete_hardware_keys(prepared.file, deleter, log);
        (void)write_pending_key_deletions(folder, before);
        return std::unexpected(RotationError::not_saved());
    }
    // Copied before the session is overwritten, because drop_stale_backup_copy needs the old ids
    // to recognise this vault's copy.
    const VaultFile old_file = session.file;
    // Has to be opened while the session still holds the old ARK and vault_id; both are replaced
    // just below.
    auto policy = lock_policy.open(session.ark, session.file.vault_id.to_string());
    session.file = prepared.file;
    session.ark = prepared.new_ark;
    session.tpm_proven = prepared.hardware_enrolled;
    if (policy.state == LockPolicyStore::State::opened) {
        if (auto sealed = lock_policy.seal(session.ark, session.file.vault_id.to_string(), policy.policy); !sealed)
            log.warn("the lock policy could not be sealed under the new keys");
    }
    log.info("vault.json saved under a new ARK");

    const fs::path backups = folder / "backups";
    // A folder that can't be made sets ec, which skips both the copy and the removal of a stale
    // one.
    std::error_code ec;
    fs::create_directories(backups, ec);
    bool copied = !ec && save_vault_backup_copy(session.file, backups, prepared.allow_same_key, hooks).has_value();
    if (!copied) {
        log.warn("vault.backup.json could not be rewritten; the next daily backup does it");
        if (!ec) drop_stale_backup_copy(backups, old_file, log);
    }
    // The count returned is only logged; keys that still wait don't make the rotation fail.
    std::size_t waiting = delete_pending_device_keys(folder, deleter, log);
    log.info("the new keys are in place", {{"waiting", static_cast<std::uint64_t>(waiting)}});
    return {};
}

// The same ARK gives the same export key, so the current one needs no storage. A new ARK changes
// it, which is why retired keys are kept in previous_export_keys.
Result<Key, CryptoError> export_key_of(const Key& ark) {
    return hkdf_sha256(ark.view(), as_bytes(labels::EXPORT_KEY_LABEL));
}

// Serves as associated data for wrapping and unwrapping alike, so a wrapped export key opens only
// with the vault_id it was sealed for.
Result<std::string, CryptoError> export_history_context(const VaultFile& file) {
    std::string id = file.vault_id.to_string();
    return join_context_fields({id, labels::EXPORT_HISTORY_MARKER, "1"});
}

// Returns pairs of retirement time and key in stored order and reports no error: a missing list
// gives an empty result, and an item that is misshapen or doesn't open is left out.
std::vector<std::pair<std::string, Key>> open_previous_export_keys(const VaultFile& file, const Key& ark,
                                                                  const base::Logger& log) {
    std::vector<std::pair<std::string, Key>> out;
    auto ctx = export_history_context(file);
    if (!ctx) return out;
    auto it = file.extra.find("previous_export_keys");
    if (it == file.extra.end() || !it->second.is_array()) return out;
    for (const auto& item : it->second) {
        if (!item.is_object() || !item.contains("retired_at") || !item["retired_at"].is_string() ||
            !item.contains("wrap") || !item["wrap"].is_string())
            continue;
        auto blob = decode_sealed_blob(item["wrap"].get_ref<const std::string&>());
        if (!blob) continue;
        auto key = open_key(ark, *blob, as_bytes(*ctx));
        // A key skipped here is also absent from the list that record_previous_export_keys writes
        // next.
        if (!key) {
            log.warn("a previous export key didn't unwrap; it was dropped");
            continue;
        }
        out.emplace_back(item["retired_at"].get<std::string>(), std::move(*key));
    }
    return out;
}

// The present key comes first, then the retired ones, oldest first, because
// record_previous_export_keys appends.
Result<std::vector<Key>, CryptoError> export_key_candidates(const VaultSession& session, const base::Logger& log) {
    std::vector<Key> keys;
    keys.push_back(TRY(export_key_of(session.ark)));
    for (auto& [at, key] : open_previous_export_keys(session.file, session.ark, log)) keys.push_back(std::move(key));
    return keys;
}

// Wraps the whole export history again under new_ark, with the key of current_ark as its newest
// entry. It has to run before rotate_vault_keys, which saves prepared and replaces the session's
// file and ARK.
Result<void, RotationError> record_previous_export_keys(VaultFile& prepared, const VaultSession& session,
                                                        const Key& current_ark, const Key& new_ark, Instant now,
                                                        const base::Logger& log, RandomSource& rng) {
    // Built from prepared, while open_previous_export_keys builds its own from session.file: old
    // wraps open under the old vault_id and new ones are bound to the new vault_id.
    auto ctx = export_history_context(prepared);
    if (!ctx) return std::unexpected(RotationError::not_saved());
    auto history = open_previous_export_keys(session.file, current_ark, log);
    auto current = export_key_of(current_ark);
    if (!current) return std::unexpected(RotationError::not_saved());
    history.emplace_back(format_stored_instant(now), std::move(*current));
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [at, key] : history) {
        auto blob = seal(new_ark, key.view(), as_bytes(*ctx), rng);
        if (!blob) return std::unexpected(RotationError::not_saved());
        list.push_back({{"retired_at", at}, {"wrap", encode_sealed_blob(*blob)}});
    }
    // Set only after each item is sealed, so a failure leaves no partial list in prepared.
    prepared.extra["previous_export_keys"] = std::move(list);
    return {};
}

}  // namespace orvane::vault
