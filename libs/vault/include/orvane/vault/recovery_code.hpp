// The printed recovery code (16 random bytes as 28 Crockford base32 symbols,
// the last two Reed-Solomon check symbols over GF(32)) and the recovery
// protector that wraps the ARK under a key derived from it. Pure functions;
// any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/base/secret.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::vault {

struct RecoveryCode {
    Secret16 secret;
};

struct RecoveryCodeError {
    enum class Kind { InvalidChar, WrongLength, Checksum };
    Kind kind = Kind::Checksum;
    std::string character;     // InvalidChar: the character as typed (UTF-8)
    std::size_t position = 0;  // InvalidChar: counted from 1 over all characters
    std::size_t found = 0;     // WrongLength: code characters found

    std::string text() const;
    friend bool operator==(const RecoveryCodeError&, const RecoveryCodeError&) = default;
};

inline constexpr std::size_t kRecoveryCodeSymbols = 28;

// 28 symbols of 5 bits, 26 for the secret then two check symbols, as
// XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX, upper case.
base::SecretString format_recovery_code(const RecoveryCode& code);
std::string recovery_code_last_group(const RecoveryCode& code);
bool recovery_code_group_matches(const RecoveryCode& code, std::string_view typed);
Result<RecoveryCode, RecoveryCodeError> parse_recovery_code(std::string_view typed);
std::optional<std::uint8_t> crockford_symbol_value(char32_t c);
Result<Key, CryptoError> recovery_protector_key(const Secret16& secret);

class RecoveryProtector final : public Protector {
public:
    explicit RecoveryProtector(Key key) : key_(std::move(key)) {}
    // Fails when the key cannot be derived from the secret.
    static Result<RecoveryProtector, CryptoError> from_secret(const Secret16& secret) {
        auto key = recovery_protector_key(secret);
        if (!key) return std::unexpected(std::move(key.error()));
        return RecoveryProtector(std::move(*key));
    }

    ProtectorKind kind() const override { return ProtectorKind(ProtectorKind::Tag::recovery); }
    bool is_available() override { return true; }
    Result<Bytes, ProtectorError> wrap(const Key& ark, const ProtectorContext& ctx) override;
    Result<Key, ProtectorError> unwrap(ByteView wrap, const ProtectorContext& ctx) override;
    Result<void, ProtectorError> delete_key(const ProtectorContext&) override { return {}; }

private:
    Key key_;
};

}  // namespace orvane::vault
