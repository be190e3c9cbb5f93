/*
 * Turns one operation into a sealed, signed row for the server, and a pulled row back into an
 * operation or a refusal with its reason. Both directions build the same context from list, epoch,
 * op id and clock; sealing, signing, verifying and opening all take it, so a row only opens under
 * the values it was written with. Sealing serializes, seals, signs and encodes; opening goes the
 * other way and checks the signature before it looks for a list key. A refusal is a normal result
 * here: its fate tells the page whether to wait, go on or stop for a newer payload version.
 */
#include "orvane/sync/seal/op_seal.hpp"

#include <limits>

#include "orvane/vault/sync_crypto.hpp"

namespace orvane::sync {
namespace {

// The global list's marker becomes an absent list in the context; any other id is copied
// unchanged.
vault::OpContext context_of(const PulledRow& row) {
    vault::OpContext ctx{.epoch = context_epoch(row.epoch), .op_id = row.op_id, .hlc = row.hlc};
    // The signature and the seal cover the list id as the row writes it.
    if (row.list_id != kGlobalList) ctx.list = row.list_id;
    return ctx;
}

RowOutcome fails(RowFate fate, RowFault fault) { return {.fate = fate, .fault = fault}; }

}  // namespace

// Keeps all 64 bits, unlike key_epoch, so the signature is checked against the number the row
// really carries: -3 gives 0, 7 gives 7.
std::uint64_t context_epoch(std::int64_t row_epoch) {
    return row_epoch < 1 ? 0 : static_cast<std::uint64_t>(row_epoch);
}

// An epoch beyond 32 bits gives 0 instead of being cut: 4294967297 would otherwise become 1 and
// pick the key of epoch 1.
std::uint32_t key_epoch(std::int64_t row_epoch) {
    if (row_epoch < 1 || row_epoch > std::numeric_limits<std::uint32_t>::max()) return 0;
    return static_cast<std::uint32_t>(row_epoch);
}

base::Result<SealedOpRow, SealFailure> seal_and_sign_op(const OpPayload& payload, std::string_view op_id,
                                                        const std::optional<std::string>& list_id,
                                                        const vault::Key& list_key, const vault::Identity& device,
                                                        std::string_view device_id, vault::RandomSource& rng) {
    std::string text = serialize_op_payload(payload);
    vault::SecretBytes plain = vault::SecretBytes::copy_of(vault::as_bytes(text));
    // The text is plaintext in an ordinary string. It is wiped before the first early return, so
    // no failure below leaves it behind.
    vault::wipe(text.data(), text.size());

    // One context serves the seal, the signature and the row's columns; a value that differed
    // between them would make the row fail at every reader.
    vault::OpContext ctx{.list = list_id, .epoch = kPushEpoch, .op_id = std::string(op_id), .hlc = payload.hlc};
    auto sealed = vault::seal_op_payload(list_key, ctx, plain.span(), rng);
    if (!sealed) return std::unexpected(SealFailure{sealed.error().text()});
    vault::Bytes bytes = vault::sealed_blob_to_bytes(*sealed);
    // The signature covers the raw sealed bytes, not their base64 text, so a reader decodes first
    // and verifies after.
    auto sig = vault::sign_op(device, device_id, ctx, bytes);
    if (!sig) return std::unexpected(SealFailure{sig.error().text()});

    return SealedOpRow{.device_id = std::string(device_id),
                       .op_id = ctx.op_id,
                       .list_id = std::string(ctx.list_text()),
                       .epoch = kPushEpoch,
                       .hlc = ctx.hlc,
                       .ciphertext = vault::base64_encode(bytes),
                       .sig = vault::base64_encode(*sig)};
}

base::Result<SealedOpRow, SealFailure> seal_and_sign_op(const OutboxOp& op, const vault::Key& list_key,
                                                        const vault::Identity& device, std::string_view device_id,
                                                        vault::RandomSource& rng) {
    return seal_and_sign_op(op_payload_from_outbox_row(op), op.op_id, op.list_id, list_key, device, device_id, rng);
}

// Holds a row where waiting may help (unknown writer, old writer list, missing list key) and skips
// it where waiting can't.
RowOutcome open_pulled_row(const PulledRow& row, const OpenKeys& keys) {
    auto sealed = vault::base64_decode(row.ciphertext);
    auto sig = vault::base64_decode(row.sig);
    if (!sealed || !sig || sig->size() != sizeof(vault::Signature)) return fails(RowFate::skip, RowFault::malformed);

    // A computer the cache does not know yet may be one that joined after it
    // was built: hold its rows rather than lose them.
    auto writer = keys.writers.find(row.device_id);
    if (writer == keys.writers.end() || writer->second.keys.empty())
        return fails(RowFate::hold, RowFault::unknown_writer);
    // The comparison is strict: a row created at the very moment of the revocation still goes on
    // to the signature check.
    if (writer->second.revoked_at && *writer->second.revoked_at < row.created_at)
        return fails(RowFate::skip, RowFault::revoked_writer);

    const vault::OpContext ctx = context_of(row);
    bool verified = false;
    // A computer whose keys changed keeps its earlier certificates valid.
    for (const auto& key : writer->second.keys)
        if ((verified = vault::verify_op_signature(key, row.device_id, ctx, *sealed, *sig))) break;
    // With an old writer list the right key may simply not have arrived, so the row waits; with a
    // fresh one the failure is final.
    if (!verified) return fails(keys.writers_fresh ? RowFate::skip : RowFate::hold, RowFault::bad_signature);

    // Checked before the key lookup, since a blob this short never opens and would otherwise hold
    // the page for a key that can't help it.
    if (sealed->size() < vault::kMinSealedBytes) return fails(RowFate::skip, RowFault::unopenable);
    auto list_key = keys.list_keys.find(std::pair{row.list_id, key_epoch(row.epoch)});
    if (list_key == keys.list_keys.end()) return fails(RowFate::hold, RowFault::no_list_key);

    auto blob = vault::sealed_blob_from_bytes(*sealed);
    if (!blob) return fails(RowFate::skip, RowFault::unopenable);
    auto plain = vault::open_op_payload(list_key->second, ctx, *blob);
    if (!plain) return fails(RowFate::skip, RowFault::unopenable);
    auto payload = deserialize_op_payload(vault::as_text(plain->span()));
    if (!payload) return fails(RowFate::skip, RowFault::unreadable);
    // The version can only be read after opening, so a newer payload has already passed the
    // signature and the seal by now.
    if (payload->v > kMaxAppliedPayloadVersion) return fails(RowFate::needs_update, RowFault::newer_version);

    return {.fate = RowFate::apply,
            .fault = RowFault::none,
            .op = PulledOp{.payload = std::move(*payload),
                           .device_id = row.device_id,
                           .op_id = row.op_id,
                           .list = ctx.list,
                           .seq = row.seq,
                           .epoch = key_epoch(row.epoch)}};
}

}  // namespace orvane::sync
