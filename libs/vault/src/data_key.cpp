/*
 * Ties a dek to one vault file record: wrap_dek seals it under ark with the vault id and version
 * as context and stores a 16-byte check value beside it; unwrap_dek rebuilds that context, opens
 * the blob and compares the check value. The id and version must therefore be set before wrapping,
 * as new_vault_file does, and changing either later makes unwrapping fail.
 */
#include "orvane/vault/data_key.hpp"

#include <cstring>

#include "orvane/vault/labels.hpp"

namespace orvane::vault {

Result<base::Uuid, CryptoError> random_uuid(RandomSource& rng) {
    base::Uuid::Bytes b{};
    TRY(rng.fill(b));
    return base::Uuid::v4_from_random(b);
}

Instant now_instant() { return Instant::from_time_point(std::chrono::system_clock::now()); }

Result<std::string, VaultError> dek_context(const VaultFile& file) {
    std::string id = file.vault_id.to_string();
    std::string version = std::to_string(file.version);
    auto text = join_context_fields({id, labels::DEK_WRAP_MARKER, version});
    if (!text) return std::unexpected(VaultError::from_crypto(text.error()));
    return std::move(*text);
}

Result<void, VaultError> wrap_dek(VaultFile& file, const Key& ark, const Key& dek, RandomSource& rng) {
    std::string aad = TRY(dek_context(file));
    // Sealing can fail, so it runs before the first write to file; an error leaves the old
    // wrapped_dek and dek_kcv in place as a pair.
    auto blob = seal(ark, dek.view(), as_bytes(aad), rng);
    if (!blob) return std::unexpected(VaultError::from_crypto(blob.error()));
    auto kcv = compute_dek_kcv(dek);
    file.wrapped_dek = std::move(*blob);
    file.dek_kcv = base64_encode(ByteView(kcv.data(), 16));
    wipe(kcv.data(), kcv.size());
    return {};
}

Result<Key, VaultError> unwrap_dek(const VaultFile& file, const Key& ark) {
    std::string aad = TRY(dek_context(file));
    auto dek = open_key(ark, file.wrapped_dek, as_bytes(aad));
    if (!dek) return std::unexpected(VaultError::from_crypto(dek.error()));
    if (!check_dek_kcv(file, *dek)) {
        dek->clear();
        return std::unexpected(VaultError::key_check_mismatch());
    }
    return std::move(*dek);
}

bool check_dek_kcv(const VaultFile& file, const Key& candidate) {
    auto stored = base64_decode(file.dek_kcv);
    // Stored text that is not base64, or does not decode to 16 bytes, counts as a mismatch, so
    // unwrap_dek reports KeyCheckMismatch for it.
    if (!stored || stored->size() != 16) return false;
    auto kcv = compute_dek_kcv(candidate);
    bool same = ct_equal(ByteView(kcv.data(), 16), *stored);
    wipe(kcv.data(), kcv.size());
    return same;
}

Result<VaultFile, VaultError> new_vault_file(const Key& ark, const Key& dek, Instant now, RandomSource& rng) {
    VaultFile file;
    file.version = 1;
    auto id = random_uuid(rng);
    if (!id) return std::unexpected(VaultError::from_crypto(id.error()));
    file.vault_id = *id;
    file.created_at = now;
    TRY(wrap_dek(file, ark, dek, rng));
    return file;
}

}  // namespace orvane::vault
