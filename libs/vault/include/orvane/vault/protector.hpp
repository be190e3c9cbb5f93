// Protectors: the ways of getting the account recovery key (ARK) back, the
// context that binds every wrap to its vault and entry, their failures, and
// the three operations on a vault record (add an entry with proof, unlock in
// kind order, remove an entry). Operations run on the caller's thread and
// call the protectors one at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

struct ProtectorContext {
    std::string vault_id;  // lower-case hyphenated
    std::string entry_id;
    std::uint32_t version = 1;
};

struct ProtectorError {
    // Least serious first; the order is the rank.
    enum class Kind { Unavailable, KeyGone, NotAccepted, Damaged };
    Kind kind = Kind::Unavailable;

    static ProtectorError unavailable() { return {Kind::Unavailable}; }
    static ProtectorError key_gone() { return {Kind::KeyGone}; }
    static ProtectorError not_accepted() { return {Kind::NotAccepted}; }
    static ProtectorError damaged() { return {Kind::Damaged}; }
    static ProtectorError from_crypto(const CryptoError& e);

    int rank() const { return static_cast<int>(kind); }
    std::string text() const;
    friend bool operator==(const ProtectorError&, const ProtectorError&) = default;
};

std::string_view protector_error_kind_name(ProtectorError::Kind k);

class Protector {
public:
    virtual ~Protector() = default;
    virtual ProtectorKind kind() const = 0;
    virtual bool is_available() = 0;
    virtual Result<Bytes, ProtectorError> wrap(const Key& ark, const ProtectorContext& ctx) = 0;
    virtual Result<Key, ProtectorError> unwrap(ByteView wrap, const ProtectorContext& ctx) = 0;
    // Removes the protector's platform key, if it has one.
    virtual Result<void, ProtectorError> delete_key(const ProtectorContext& ctx) = 0;
    virtual JsonMap meta() const { return {}; }
};

// vault_id|entry_id|kind|version
Result<std::string, ProtectorError> protector_context(const ProtectorContext& ctx, const ProtectorKind& kind);

// Appends an entry whose wrap was proved to unwrap to the ARK; returns its id.
Result<base::Uuid, ProtectorError> add_protector(VaultFile& file, const Key& ark, Protector& protector,
                                                 Instant now, RandomSource& rng = system_random());

struct UnlockAttempt {
    ProtectorKind kind;
    base::Uuid entry_id;
    ProtectorError error;
};

struct Unlocked {
    Key ark;
    base::Uuid entry_id;
};

struct UnlockResult {
    std::vector<UnlockAttempt> attempts;
    Result<Unlocked, ProtectorError> outcome = std::unexpected(ProtectorError::unavailable());
};

UnlockResult unlock_with_protectors(const VaultFile& file, std::span<Protector* const> protectors);
Result<Unlocked, ProtectorError> unlock_vault(const VaultFile& file, std::span<Protector* const> protectors);

struct RemoveEntryError {
    enum class Kind { NotFound, LastEntry };
    Kind kind = Kind::NotFound;
    base::Uuid id;
    friend bool operator==(const RemoveEntryError&, const RemoveEntryError&) = default;
};

Result<ProtectorEntry, RemoveEntryError> remove_protector_entry(VaultFile& file, const base::Uuid& id);

}  // namespace orvane::vault
