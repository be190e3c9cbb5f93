// The vault file: the records VaultFile and ProtectorEntry, protector kinds,
// VaultError (the failure of every vault-file operation) and the exact JSON
// text that is written and accepted. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::vault {

// Keys that a record does not name, kept with their values as read and
// written back in bytewise key order.
using JsonMap = std::map<std::string, nlohmann::json>;

class ProtectorKind {
public:
    enum class Tag { tpm, dpapi, keychain, secret_service, recovery, passkey, other };

    ProtectorKind() = default;
    explicit ProtectorKind(Tag t) : tag_(t) {}
    static ProtectorKind other(std::string text);

    Tag tag() const { return tag_; }
    // The text form; an other kind gives its own text.
    std::string_view text() const;
    // The order in which entries are tried when unlocking (tpm 0 ... other 6).
    int index() const { return static_cast<int>(tag_); }
    // Recovery and passkey entries are kept in the backup copy.
    bool kept_in_backup_copy() const { return tag_ == Tag::recovery || tag_ == Tag::passkey; }
    bool is_hardware() const { return tag_ == Tag::tpm || tag_ == Tag::keychain || tag_ == Tag::secret_service; }

    friend bool operator==(const ProtectorKind&, const ProtectorKind&) = default;

private:
    Tag tag_ = Tag::other;
    std::string other_;
};

// Exact, case-sensitive: "TPM" is an other kind.
ProtectorKind parse_protector_kind(std::string_view text);

struct ProtectorEntry {
    base::Uuid id;
    ProtectorKind kind;
    Instant created_at;
    Bytes wrap;
    JsonMap meta;
    JsonMap extra;
};

struct VaultFile {
    std::uint64_t version = 1;
    base::Uuid vault_id;
    Instant created_at;
    SealedBlob wrapped_dek;
    std::string dek_kcv;  // base64 of 16 bytes, held as the text read
    std::vector<ProtectorEntry> protectors;
    JsonMap extra;
};

// The meta key a recovery entry gains once the user proved they kept its kit.
inline constexpr std::string_view recovery_verified_key = "verified_at";

// The newest recovery entry: greatest created_at, the later one on a tie.
const ProtectorEntry* newest_recovery_entry(const VaultFile& file);
ProtectorEntry* newest_recovery_entry(VaultFile& file);
// Whether the newest recovery entry's kit is verified.
bool recovery_kit_verified(const VaultFile& file);

struct VaultError {
    enum class Kind { NotFound, UnsupportedVersion, Corrupt, BothUnusable, ForeignVault, KeyCheckMismatch, Crypto, Io };

    struct NotFound {};
    struct UnsupportedVersion {
        std::string label;
        nlohmann::json version;  // as read
    };
    struct Corrupt {
        std::string label;
        std::string detail;
    };
    struct BothUnusable {
        std::string first;
        std::string second;
    };
    struct ForeignVault {
        std::string label;
        std::string found_id;
        std::string own_id;
    };
    struct KeyCheckMismatch {};
    struct Io {
        std::string stage;  // "read", "create", "write", "sync", "copy to", "replace"
        std::string label;
        int os_code = 0;    // errno
        std::string os_text;
    };
    // In the order of Kind.
    using Detail = std::variant<NotFound, UnsupportedVersion, Corrupt, BothUnusable, ForeignVault, KeyCheckMismatch,
                                CryptoError, Io>;

    Detail detail;

    static VaultError not_found() { return {NotFound{}}; }
    static VaultError unsupported_version(std::string label, nlohmann::json v) {
        return {UnsupportedVersion{std::move(label), std::move(v)}};
    }
    static VaultError corrupt(std::string label, std::string detail) { return {Corrupt{std::move(label), std::move(detail)}}; }
    static VaultError both_unusable(std::string first, std::string second) {
        return {BothUnusable{std::move(first), std::move(second)}};
    }
    static VaultError foreign_vault(std::string label, std::string found, std::string own) {
        return {ForeignVault{std::move(label), std::move(found), std::move(own)}};
    }
    static VaultError key_check_mismatch() { return {KeyCheckMismatch{}}; }
    static VaultError from_crypto(CryptoError e) { return {std::move(e)}; }
    static VaultError io(std::string stage, std::string label, int os_code);

    Kind kind() const { return static_cast<Kind>(detail.index()); }
    // The errno of an Io error, else 0.
    int os_code() const;
    std::string text() const;
};

Result<std::string, VaultError> serialize_vault_file(const VaultFile& file);
Result<VaultFile, VaultError> parse_vault_file(std::string_view bytes, std::string_view label);

// The indented JSON writer of the vault file, for one value at `level`.
void write_indented_json(const nlohmann::json& value, int level, std::string& out);

}  // namespace orvane::vault
