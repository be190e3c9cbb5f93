/*
 * Builds the bytes that protect synced vault rows and list operations, and checks or opens them
 * again. Device and account rows are packed into labelled frames and authenticated with a MAC key
 * derived from the ark, while device names are sealed under another key derived from it. Operation
 * payloads are sealed directly with the list key, and the signature is then made over the sealed
 * bytes, so sealing comes before signing. Both sides of each pair build their frame or associated
 * data through the same helper, so a field changed there changes what is written and what is
 * accepted together.
 */
#include "orvane/base/json/writer.hpp"
#include "orvane/vault/sync_crypto.hpp"

#include <cstring>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::vault {

namespace {

// The label goes into the key derivation, so device rows and account rows are authenticated under
// different keys although both start from the same ark.
Result<Mac, CryptoError> row_mac(const Key& ark, std::string_view label, ByteView frame) {
    Key mac_key = TRY(hkdf_sha256(ark.view(), as_bytes(label)));
    return hmac_sha256(mac_key.view(), frame);
}

// The name enters the frame in its sealed form, so a row can be checked without decrypting the
// name, and sealing the name again calls for a new MAC.
Result<Bytes, CryptoError> device_frame(const DeviceMacInput& in) {
    auto gen = frame_number(in.mac_generation);
    return encode_frame(labels::DEVICE_MAC_LABEL, {gen, as_bytes(in.user_id), as_bytes(in.device_id), in.device.x25519_pub,
                                                   in.device.ed25519_pub, in.device.mlkem_pub, in.sealed_name});
}

Result<Bytes, CryptoError> account_frame(const AccountMacInput& in) {
    auto gen = frame_number(in.ark_generation);
    std::string meta;
    // The MAC covers bytes, not a JSON tree, so meta needs one fixed spelling. Two maps with equal
    // content give the same text here whatever order their keys were added in.
    write_canonical_json(nlohmann::json(in.recovery_entry.meta), meta);
    auto when = instant_field(in.recovery_entry.created_at);
    // The generation fills two positions of this frame. Position and count are part of the
    // authenticated bytes, so dropping or moving a field would make MACs already stored fail.
    return encode_frame(labels::ACCOUNT_MAC_LABEL,
                        {gen, as_bytes(in.user_id), as_bytes(in.vault_id), gen, in.recovery_entry.id.bytes(),
                         as_bytes(in.recovery_entry.kind.text()), when, in.recovery_entry.wrap, as_bytes(meta)});
}

// Takes the frame as a Result so that callers can pass the builder's answer straight in; a frame
// that could not be built counts as a mismatch. The length is checked before the constant-time
// comparison.
bool verify_mac(const Key& ark, std::string_view label, const Result<Bytes, CryptoError>& frame, ByteView mac) {
    if (mac.size() != 32 || !frame) return false;
    auto want = row_mac(ark, label, *frame);
    return want && ct_equal(*want, mac);
}

Result<Bytes, CryptoError> name_aad(std::string_view device_id) {
    return encode_frame(labels::DEVICE_NAME_LABEL, {as_bytes(device_id)});
}

// Covers the ciphertext and the operation's context, so a signature can be checked without holding
// the list key.
Result<Bytes, CryptoError> op_sig_frame(std::string_view device_id, const OpContext& ctx, ByteView sealed) {
    auto epoch = frame_number(ctx.epoch);
    return encode_frame(labels::OP_SIG_LABEL, {as_bytes(device_id), as_bytes(ctx.list_text()), epoch,
                                               as_bytes(ctx.op_id), as_bytes(ctx.hlc), sealed});
}

}  // namespace

// Packs a time into 12 bytes: 8 for the seconds, then the nanoseconds with the high byte first.
// For example, 500000000 nanoseconds is 0x1DCD6500 and ends the field as 1D CD 65 00. Negative
// seconds wrap to their unsigned 64-bit form.
std::array<std::uint8_t, 12> instant_field(const Instant& t) {
    std::array<std::uint8_t, 12> out{};
    auto secs = frame_number(static_cast<std::uint64_t>(t.seconds));
    std::memcpy(out.data(), secs.data(), 8);
    out[8] = static_cast<std::uint8_t>(t.nanos >> 24);
    out[9] = static_cast<std::uint8_t>(t.nanos >> 16);
    out[10] = static_cast<std::uint8_t>(t.nanos >> 8);
    out[11] = static_cast<std::uint8_t>(t.nanos);
    return out;
}

Result<Mac, CryptoError> compute_device_row_mac(const Key& ark, const DeviceMacInput& in) {
    Bytes frame = TRY(device_frame(in));
    return row_mac(ark, labels::DEVICE_MAC_LABEL, frame);
}

bool verify_device_row_mac(const Key& ark, const DeviceMacInput& in, ByteView mac) {
    return verify_mac(ark, labels::DEVICE_MAC_LABEL, device_frame(in), mac);
}

Result<Mac, CryptoError> compute_account_row_mac(const Key& ark, const AccountMacInput& in) {
    Bytes frame = TRY(account_frame(in));
    return row_mac(ark, labels::ACCOUNT_MAC_LABEL, frame);
}

bool verify_account_row_mac(const Key& ark, const AccountMacInput& in, ByteView mac) {
    return verify_mac(ark, labels::ACCOUNT_MAC_LABEL, account_frame(in), mac);
}

// The device id is bound in as associated data, so a sealed name moved to another device's row
// does not open there.
Result<SealedBlob, CryptoError> seal_device_name(const Key& ark, std::string_view device_id, std::string_view name,
                                                 RandomSource& rng) {
    Bytes aad = TRY(name_aad(device_id));
    Key key = TRY(hkdf_sha256(ark.view(), as_bytes(labels::DEVICE_NAME_LABEL)));
    SecretBytes padded = pad_to_bucket(as_bytes(name));
    return seal(key, padded.span(), aad, rng);
}

Result<std::string, CryptoError> open_device_name(const Key& ark, std::string_view device_id, const SealedBlob& sealed) {
    Bytes aad = TRY(name_aad(device_id));
    Key key = TRY(hkdf_sha256(ark.view(), as_bytes(labels::DEVICE_NAME_LABEL)));
    SecretBytes padded = TRY(open_sealed(key, sealed, aad));
    // Undoes seal_device_name in reverse: the padding was added before sealing, so it can only
    // come off after decryption.
    SecretBytes plain = TRY(unpad_bucket(std::move(padded)));
    if (!base::is_valid_utf8(as_text(plain.span()))) return std::unexpected(CryptoError::malformed("a device name isn't UTF-8"));
    return std::string(reinterpret_cast<const char*>(plain.data()), plain.size());
}

Result<SealedBlob, CryptoError> seal_op_payload(const Key& list_key, const OpContext& ctx, ByteView payload,
                                                RandomSource& rng) {
    // The list, epoch, operation id and hlc are authenticated but not stored in the blob.
    // open_op_payload must be given the same four values or decryption fails.
    std::string aad = TRY(op_payload_context(ctx.list, ctx.epoch, ctx.op_id, ctx.hlc));
    SecretBytes padded = pad_to_bucket(payload);
    return seal(list_key, padded.span(), as_bytes(aad), rng);
}

Result<SecretBytes, CryptoError> open_op_payload(const Key& list_key, const OpContext& ctx, const SealedBlob& sealed) {
    std::string aad = TRY(op_payload_context(ctx.list, ctx.epoch, ctx.op_id, ctx.hlc));
    SecretBytes padded = TRY(open_sealed(list_key, sealed, as_bytes(aad)));
    return unpad_bucket(std::move(padded));
}

Result<Signature, CryptoError> sign_op(const Identity& device, std::string_view device_id, const OpContext& ctx,
                                       ByteView sealed_payload) {
    Bytes frame = TRY(op_sig_frame(device_id, ctx, sealed_payload));
    return ed25519_sign(device, frame);
}

bool verify_op_signature(const PublicKey32& writer, std::string_view device_id, const OpContext& ctx,
                         ByteView sealed_payload, ByteView signature) {
    auto frame = op_sig_frame(device_id, ctx, sealed_payload);
    return frame && ed25519_verify_strict(writer, *frame, signature);
}

// Writes JSON with no white space and with object keys in sorted order, recursing into containers.
// For example, {"b": 1, "a": [true, "x"]} becomes {"a":[true,"x"],"b":1}. The result feeds the
// account row MAC, so a change to spacing, order or escaping invalidates existing MACs.
void write_canonical_json(const nlohmann::json& v, std::string& out) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {  // std::map keeps bytewise order
            if (!first) out += ',';
            first = false;
            base::json::append_string(out, it.key());
            out += ':';
            write_canonical_json(it.value(), out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ',';
            first = false;
            write_canonical_json(e, out);
        }
        out += ']';
    } else if (v.is_string()) {
        base::json::append_string(out, v.get_ref<const std::string&>());
    } else {
        out += v.dump();
    }
}

}  // namespace orvane::vault
