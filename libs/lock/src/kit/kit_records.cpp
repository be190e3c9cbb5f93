/*
 * Keeps what the vault records about a Recovery Kit: text marks in a recovery entry's meta map,
 * the status read back from them, and the save that puts them on disk. The confirm check lets a
 * typed group be tested later without the code itself, provided the group went through
 * normalize_kit_group first. Setting a mark alters only the vault in memory, so save_vault_for_kit
 * has to follow.
 */
#include "orvane/lock/kit/kit_records.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/hex.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/vault/instant.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::lock {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

bool ascii_punctuation(char32_t c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

}  // namespace

// The HMAC-SHA256 tag is keyed with `ark` over the label, entry id and group joined by "|"; its
// first 16 bytes give 32 hex digits. With the id in the message, a check copied to another entry
// does not match there.
std::string kit_confirm_check(const vault::Key& ark, const base::Uuid& protector_id, std::string_view group) {
    base::SecretString message;
    message.append(KIT_CONFIRM_LABEL);
    message.append("|");
    message.append(protector_id.to_string());
    message.append("|");
    message.append(group);
    auto tag = vault::hmac_sha256(ark.view(), message.bytes());
    message.wipe();
    std::string out = base::lower_hex(std::span(tag).first(16));
    base::secure_wipe(tag.data(), tag.size());
    return out;
}

std::optional<base::SecretString> normalize_kit_group(std::string_view typed) {
    base::SecretString out;
    std::size_t count = 0;
    for (const auto ch : base::Utf8View(typed)) {
        char32_t c = ch.valid ? ch.scalar : 0xFFFD;
        if (base::is_white_space(c) || ascii_punctuation(c)) continue;
        if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
        if (c == 'I' || c == 'L') c = '1';
        if (c == 'O') c = '0';
        // The range test comes first, so the cast to char cannot cut a wider scalar down to a
        // valid symbol.
        if (c > 0x7f || kAlphabet.find(static_cast<char>(c)) == std::string_view::npos) {
            out.wipe();
            return std::nullopt;
        }
        const char symbol = static_cast<char>(c);
        out.append(std::string_view(&symbol, 1));
        ++count;
    }
    if (count != 4) {
        out.wipe();
        return std::nullopt;
    }
    return out;
}

// A value that is not a string reads as absent.
std::optional<std::string> protector_meta_text(const vault::ProtectorEntry& entry, std::string_view key) {
    auto it = entry.meta.find(std::string(key));
    if (it == entry.meta.end() || !it->second.is_string()) return std::nullopt;
    return it->second.get<std::string>();
}

// Nothing changes when no entry has this id.
void set_protector_meta_text(std::vector<vault::ProtectorEntry>& protectors, const base::Uuid& id,
                             std::string_view key, std::string_view text) {
    for (auto& e : protectors) {
        if (e.id != id) continue;
        e.meta[std::string(key)] = std::string(text);
        return;
    }
}

RecoveryKitStatus build_kit_status(const vault::VaultFile& file, bool new_vault) {
    RecoveryKitStatus s;
    s.new_vault = new_vault;
    s.vault_created_at = vault::format_stored_instant(file.created_at);
    const auto* kit = vault::newest_recovery_entry(file);
    if (!kit) {
        s.state = "needs_setup";
        return s;
    }
    s.created_at = vault::format_stored_instant(kit->created_at);
    s.saved_at = protector_meta_text(*kit, meta_key::saved_at);
    s.verified_at = protector_meta_text(*kit, meta_key::verified_at);
    s.can_confirm = kit->meta.contains(std::string(meta_key::confirm_check));
    // The state goes by the presence of the keys, and verified outranks saved.
    const bool verified = kit->meta.contains(std::string(meta_key::verified_at));
    const bool saved = kit->meta.contains(std::string(meta_key::saved_at));
    s.state = verified ? "verified" : saved ? "saved_unverified" : "needs_setup";
    return s;
}

std::string serialize_recovery_kit_status(const RecoveryKitStatus& s) {
    std::string out;
    base::json::Writer w(out);
    ipc::serialize_recovery_kit_status(w, s);
    return out;
}

// Only the main file decides the result; a failed backup copy is just logged. After an error the
// caller must put its vault in memory back itself.
ipc::Outcome<void> save_vault_for_kit(const vault::VaultFile& file, const std::filesystem::path& data_folder,
                                            bool refresh_backup, const base::Logger& log) {
    if (!vault::save_vault_file(file, data_folder, refresh_backup, false)) {
        log.warn("vault.json could not be saved for the Recovery Kit");
        return std::unexpected(ipc::Failure::coded(kit_code::key_file_not_saved));
    }
    const auto backups = data_folder / "backups";
    bool copied = false;
    if (base::create_folders(backups)) copied = vault::save_vault_backup_copy(file, backups, false).has_value();
    if (!copied) log.warn("the vault backup copy could not be saved for the Recovery Kit");
    return {};
}

}  // namespace orvane::lock
