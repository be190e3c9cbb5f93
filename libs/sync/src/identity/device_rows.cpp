/*
 * Builds and checks the two kinds of server row that are authenticated with the ARK: device rows
 * and the account row. Building seals or serializes the contents, computes a MAC over the
 * identifying fields and encodes the binary parts as base64; checking decodes them, rebuilds the
 * same MAC input and compares. The ArkAccess wrappers run the checks while the key is available
 * and report a locked vault as an error, apart from a row that merely fails.
 */
#include "orvane/sync/identity/device_rows.hpp"

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/vault/sync_crypto.hpp"

namespace orvane::sync {
namespace {

constexpr std::size_t kNameChars = 120;
constexpr std::size_t kNameBytes = 255;

std::optional<vault::Bytes> decoded(std::string_view text) {
    auto bytes = vault::base64_decode(text);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

// The nonce goes first, then the ciphertext. open_device_row splits the same byte string again,
// and the MAC covers it whole.
vault::Bytes sealed_bytes(const vault::SealedBlob& blob) {
    vault::Bytes out(blob.nonce.begin(), blob.nonce.end());
    out.insert(out.end(), blob.ciphertext.begin(), blob.ciphertext.end());
    return out;
}

}  // namespace

// Cuts at whichever limit comes first and only between whole characters. A name of 120 three-byte
// characters would take 360 bytes, so it stops after 85 characters, at exactly 255 bytes.
std::string truncate_device_name(std::string_view name) {
    std::size_t chars = 0;
    std::size_t end = 0;
    while (end < name.size() && chars < kNameChars) {
        const std::size_t len = base::decode_utf8_at(name, end).length;
        // Tested before end moves, so a character that would cross the limit is left out whole.
        // With four-byte characters, 63 fit in 252 bytes and the next would reach 256.
        if (end + len > kNameBytes) break;
        end += len;
        ++chars;
    }
    return std::string(name.substr(0, end));
}

base::Result<DeviceRow, std::string> build_device_row(const vault::Key& ark, std::string_view user_id,
                                                      std::string_view device_id, std::string_view device_name,
                                                      const vault::PublicIdentity& keys,
                                                      std::optional<vault::Instant> last_seen,
                                                      vault::RandomSource& rng) {
    const std::string name = truncate_device_name(device_name);
    auto sealed = vault::seal_device_name(ark, device_id, name, rng);
    if (!sealed) return std::unexpected(sealed.error().text());
    // The MAC is taken over the sealed name, not the plain one, so a reader can check the row
    // before decrypting anything. The times aren't part of the input, which lets prove_sync_device
    // set enrolled_at afterwards without spoiling the MAC.
    vault::DeviceMacInput in{1, std::string(user_id), std::string(device_id), keys, sealed_bytes(*sealed)};
    auto mac = vault::compute_device_row_mac(ark, in);
    if (!mac) return std::unexpected(mac.error().text());
    // mac_generation must equal the generation given to the MAC input above, because
    // open_device_row feeds the row's value back in.
    return DeviceRow{.user_id = std::string(user_id),
                     .device_id = std::string(device_id),
                     .name = vault::base64_encode(in.sealed_name),
                     .x25519_pub = vault::base64_encode(keys.x25519_pub),
                     .ed25519_pub = vault::base64_encode(keys.ed25519_pub),
                     .mlkem_pub = vault::base64_encode(keys.mlkem_pub),
                     .row_mac = vault::base64_encode(*mac),
                     .mac_generation = 1,
                     .enrolled_at = std::nullopt,
                     .last_seen = last_seen,
                     .revoked_at = std::nullopt};
}

// Returns nothing on the first part that doesn't decode, verify or decrypt, without telling which.
// The keys, id and name in a result are thus the ones the MAC was made over.
std::optional<VerifiedDevice> open_device_row(const vault::Key& ark, std::string_view user_id, const DeviceRow& row) {
    auto x = decoded(row.x25519_pub);
    auto ed = decoded(row.ed25519_pub);
    auto kem = decoded(row.mlkem_pub);
    if (!x || !ed || !kem) return std::nullopt;
    auto keys = vault::public_identity_from_parts(*x, *ed, *kem);
    if (!keys) return std::nullopt;
    auto name = decoded(row.name);
    auto mac = decoded(row.row_mac);
    // A generation below 1 is refused here, which also keeps the cast to unsigned below from
    // turning a negative number into a huge one.
    if (!name || !mac || row.mac_generation < 1) return std::nullopt;
    // The user id comes from the caller, not from the row, so a row made for another user fails
    // the MAC even if its own user_id field was changed.
    vault::DeviceMacInput in{static_cast<std::uint64_t>(row.mac_generation), std::string(user_id), row.device_id,
                             *keys, *name};
    if (!vault::verify_device_row_mac(ark, in, *mac)) return std::nullopt;
    auto blob = vault::sealed_blob_from_bytes(*name);
    if (name->size() < vault::kMinSealedBytes || !blob) return std::nullopt;
    auto opened = vault::open_device_name(ark, row.device_id, *blob);
    // The name must also be valid UTF-8 after decryption, so code that shows or logs it needn't
    // check again.
    if (!opened || !base::is_valid_utf8(*opened)) return std::nullopt;
    return VerifiedDevice{*keys, row.device_id, std::move(*opened), row.enrolled_at, row.last_seen, row.revoked_at};
}

// Rows that fail are left out and the rest keep their order, so the result can be shorter than the
// input or empty. The caller gets the number of failures from the difference in size. An error
// means only that the ARK wasn't available.
std::expected<std::vector<VerifiedDevice>, SyncLocalError> verified_devices(const ArkAccess& ark,
                                                                            std::string_view user_id,
                                                                            const std::vector<DeviceRow>& rows) {
    std::vector<VerifiedDevice> out;
    const bool ran = ark.with_ark([&](const vault::Key& key) {
        for (const auto& row : rows)
            if (auto device = open_device_row(key, user_id, row)) out.push_back(std::move(*device));
    });
    if (!ran) return std::unexpected(SyncLocalError::locked());
    return out;
}

base::Result<AccountRow, std::string> build_account_row(const vault::Key& ark, std::string_view user_id,
                                                        std::string_view vault_id, std::string_view ark_kcv,
                                                        const nlohmann::json& recovery_entry) {
    auto entry = lock::protector_entry_from_json(recovery_entry);
    if (!entry) return std::unexpected("the recovery entry: " + entry.error());
    // The MAC is made over the parsed entry, and the row stores that same entry written out again.
    // Differences in the layout of the incoming JSON therefore don't matter when the row is
    // verified.
    vault::AccountMacInput in{1, std::string(user_id), std::string(vault_id), *entry};
    auto mac = vault::compute_account_row_mac(ark, in);
    if (!mac) return std::unexpected(mac.error().text());
    nlohmann::json written;
    // Writing the entry as JSON can throw, and this function reports failures as values, so the
    // exception is turned into an error text here.
    try {
        written = lock::protector_entry_to_json(*entry);
    } catch (const nlohmann::json::exception& e) {
        return std::unexpected(std::string("the recovery entry: ") + e.what());
    }
    return AccountRow{.user_id = std::string(user_id),
                      .vault_id = std::string(vault_id),
                      .ark_kcv = std::string(ark_kcv),
                      .recovery_entry = std::move(written),
                      .ark_generation = 1,
                      .schema_version = kAccountSchemaVersion,
                      .row_mac = vault::base64_encode(*mac),
                      .created_at = std::nullopt,
                      .updated_at = std::nullopt};
}

// Returns the recovery entry only when the MAC holds for this user, the row's vault id, its
// generation and the entry together. As with device rows, the user id is the caller's, and a
// generation below 1 is refused before the cast.
std::optional<vault::ProtectorEntry> verify_account_row(const vault::Key& ark, std::string_view user_id,
                                                        const AccountRow& row) {
    auto entry = lock::protector_entry_from_json(row.recovery_entry);
    if (!entry || row.ark_generation < 1) return std::nullopt;
    auto mac = decoded(row.row_mac);
    if (!mac) return std::nullopt;
    vault::AccountMacInput in{static_cast<std::uint64_t>(row.ark_generation), std::string(user_id), row.vault_id,
                              *entry};
    if (!vault::verify_account_row_mac(ark, in, *mac)) return std::nullopt;
    return std::move(*entry);
}

// Keeps two outcomes apart: false means that the row doesn't verify under this ARK, an error means
// that the vault is locked and nothing could be checked.
std::expected<bool, SyncLocalError> account_row_verifies(const ArkAccess& ark, std::string_view user_id,
                                                         const AccountRow& row) {
    bool ok = false;
    if (!ark.with_ark([&](const vault::Key& key) { ok = verify_account_row(key, user_id, row).has_value(); }))
        return std::unexpected(SyncLocalError::locked());
    return ok;
}

}  // namespace orvane::sync
