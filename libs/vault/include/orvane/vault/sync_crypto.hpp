// What keeps the backend's rows honest: account and device row MACs keyed
// from the ARK, sealed device names, sealed and signed sync operations, the
// list-key context and the canonical JSON of a protector's meta. Pure
// functions over caller-owned values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {


struct DeviceMacInput {
    std::uint64_t mac_generation = 1;
    std::string user_id;
    std::string device_id;
    PublicIdentity device;
    Bytes sealed_name;  // the SealedBlob bytes behind the row's `name`
};

struct AccountMacInput {
    std::uint64_t ark_generation = 1;
    std::string user_id;
    std::string vault_id;  // exactly as the row carries it
    ProtectorEntry recovery_entry;
};

Result<Mac, CryptoError> compute_device_row_mac(const Key& ark, const DeviceMacInput& in);
bool verify_device_row_mac(const Key& ark, const DeviceMacInput& in, ByteView mac);
Result<Mac, CryptoError> compute_account_row_mac(const Key& ark, const AccountMacInput& in);
bool verify_account_row_mac(const Key& ark, const AccountMacInput& in, ByteView mac);

// Whole seconds (signed, floor) then nanoseconds, big-endian: 12 bytes.
std::array<std::uint8_t, 12> instant_field(const Instant& t);

Result<SealedBlob, CryptoError> seal_device_name(const Key& ark, std::string_view device_id, std::string_view name,
                                                 RandomSource& rng = system_random());
Result<std::string, CryptoError> open_device_name(const Key& ark, std::string_view device_id, const SealedBlob& sealed);

struct OpContext {
    std::optional<std::string> list;  // none: "global"
    std::uint64_t epoch = 1;
    std::string op_id;
    std::string hlc;

    std::string_view list_text() const { return list ? std::string_view(*list) : std::string_view("global"); }
};

Result<SealedBlob, CryptoError> seal_op_payload(const Key& list_key, const OpContext& ctx, ByteView payload,
                                                RandomSource& rng = system_random());
Result<SecretBytes, CryptoError> open_op_payload(const Key& list_key, const OpContext& ctx, const SealedBlob& sealed);
Result<Signature, CryptoError> sign_op(const Identity& device, std::string_view device_id, const OpContext& ctx,
                                       ByteView sealed_payload);
bool verify_op_signature(const PublicKey32& writer, std::string_view device_id, const OpContext& ctx,
                         ByteView sealed_payload, ByteView signature);

// No white space, object members in bytewise key order.
void write_canonical_json(const nlohmann::json& value, std::string& out);

}  // namespace orvane::vault
