/*
 * Checks the sealing and opening of op rows against a second implementation written here directly
 * on libsodium. One test seals with the library and opens by hand, the next does the reverse, so a
 * change to the format on either side fails. The remaining tests take a good row, alter the row,
 * the revocation time or the random source, and pin the outcome. Row, signature and associated
 * data all name the same list, epoch, op id and clock, and most refusals come from making them
 * disagree.
 */
#include "orvane/sync/seal/op_seal.hpp"
#include "row_fault_names.hpp"

#include <sodium.h>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "orvane/vault/sync_crypto.hpp"

namespace orvane::sync {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// The wire form written out by hand against libsodium, so that a change in
// our framing, associated data or padding shows here.
void put_field(Bytes& out, std::string_view field) {
    // Each field gets its length as four big-endian bytes in front, so "L1" becomes 00 00 00 02 4C
    // 31. Without the lengths, "ab" then "c" would sign the same bytes as "a" then "bc".
    const auto n = static_cast<std::uint32_t>(field.size());
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), field.begin(), field.end());
}

std::string text_of(const Bytes& b) { return {b.begin(), b.end()}; }

Bytes signed_frame(std::string_view device, std::string_view list, std::uint64_t epoch, std::string_view op,
                   std::string_view hlc, const Bytes& sealed) {
    // The label has no length in front and ends in a zero byte instead. It ties the signature to
    // this use, so that one made over other data can't pass for an op's.
    const std::string_view label = "orvane-op-sig-v1";
    Bytes out(label.begin(), label.end());
    out.push_back(0);
    put_field(out, device);
    put_field(out, list);
    // The epoch is a field of eight big-endian bytes with its own length in front; epoch 1 is 00
    // 00 00 08 followed by seven zero bytes and 01. In the associated data the same number is
    // decimal text.
    Bytes e;
    for (int shift = 56; shift >= 0; shift -= 8) e.push_back(static_cast<std::uint8_t>(epoch >> shift));
    put_field(out, text_of(e));
    put_field(out, op);
    put_field(out, hlc);
    put_field(out, text_of(sealed));
    return out;
}

std::string sodium_b64(const Bytes& b) {
    // The encoded length includes the terminating zero that libsodium writes, so the string is cut
    // back to its text afterwards.
    std::string out(sodium_base64_ENCODED_LEN(b.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), b.data(), b.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

Bytes sodium_unb64(const std::string& text) {
    // Decoded base64 is never longer than its text, so this buffer is large enough; n then gives
    // the real size.
    Bytes out(text.size());
    std::size_t n = 0;
    EXPECT_EQ(sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &n, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0);
    out.resize(n);
    return out;
}

// A signing key pair made by libsodium alone, so that nothing of the library's own identity code
// takes part in these rows.
struct Writer {
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> sk{};
    Writer() { crypto_sign_keypair(pk.data(), sk.data()); }
};

// A row sealed and signed with libsodium alone, in any context.
PulledRow sodium_row(const Writer& w, const std::array<std::uint8_t, 32>& key, std::string_view payload,
                     std::string list, std::int64_t row_epoch, std::uint64_t ctx_epoch) {
    // The row shows row_epoch, while the signature and the associated data use ctx_epoch. They are
    // separate so that a test can pair a column value such as -5 with the 0 it is signed as.
    PulledRow row{.seq = 7, .device_id = "dev-b", .op_id = "op-1", .list_id = list, .epoch = row_epoch,
                  .hlc = "0000000002-0000-dev-b", .created_at = {.seconds = 1'800'000'000}};
    Bytes padded(payload.begin(), payload.end());
    // The padding is a 0x80 marker and then zeros up to 256 bytes, so the end of the payload is
    // the last nonzero byte. The payload must be at most 255 bytes, since resize would cut a
    // longer one.
    padded.push_back(0x80);
    padded.resize(256, 0);
    // For the usual row this reads "L1|1|op-1|0000000002-0000-dev-b". The clock is the row's, not
    // the one inside the payload, which differs in these tests.
    const std::string aad = list + "|" + std::to_string(ctx_epoch) + "|" + row.op_id + "|" + row.hlc;
    // The layout is a 24-byte nonce, the ciphertext and a 16-byte tag, so 24 + 256 + 16 = 296
    // bytes.
    Bytes sealed(24 + padded.size() + 16);
    randombytes_buf(sealed.data(), 24);
    unsigned long long clen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + 24, &clen, padded.data(), padded.size(),
                                               reinterpret_cast<const std::uint8_t*>(aad.data()), aad.size(),
                                               nullptr, sealed.data(), key.data());
    // The signature covers the sealed bytes, not the plain payload, so it can be checked without
    // the list key. It has to be made after the encryption.
    Bytes frame = signed_frame(row.device_id, list, ctx_epoch, row.op_id, row.hlc, sealed);
    Bytes sig(crypto_sign_BYTES);
    crypto_sign_detached(sig.data(), nullptr, frame.data(), frame.size(), w.sk.data());
    row.ciphertext = sodium_b64(sealed);
    row.sig = sodium_b64(sig);
    return row;
}

// The array is taken by value, so whatever take_key does to its argument, the caller can use the
// same raw bytes again.
vault::Key key_of(std::array<std::uint8_t, 32> raw) { return vault::take_key(raw); }

OpPayload sample() {
    return {.v = 1, .e = "task", .id = "t1", .f = "title", .val = json("Buy milk"), .hlc = "0000000001-0000-dev-a",
            .a = Actor{.kind = "agent", .name = "Claude"}};
}

TEST(OpSeal, SealedHereOpensAndVerifiesWithLibsodium) {
    auto device = vault::generate_identity();
    ASSERT_TRUE(device);
    std::array<std::uint8_t, 32> raw{};
    randombytes_buf(raw.data(), raw.size());
    for (const std::optional<std::string>& list : {std::optional<std::string>("L1"), std::optional<std::string>()}) {
        // An op without a list is written as "global" in the column, the frame and the associated
        // data alike.
        const std::string list_text = list.value_or("global");
        SCOPED_TRACE(list_text);
        auto row = seal_and_sign_op(sample(), "op-9", list, key_of(raw), *device, "dev-a");
        ASSERT_TRUE(row) << row.error().message;
        EXPECT_EQ(row->list_id, list_text);
        EXPECT_EQ(row->epoch, 1);
        EXPECT_EQ(row->hlc, sample().hlc);

        Bytes sealed = sodium_unb64(row->ciphertext);
        Bytes sig = sodium_unb64(row->sig);
        ASSERT_EQ(sig.size(), crypto_sign_BYTES);
        // The frame is rebuilt from the values passed in, not from the row, so a wrong column
        // can't hide a wrong signature.
        Bytes frame = signed_frame("dev-a", list_text, 1, "op-9", sample().hlc, sealed);
        EXPECT_EQ(crypto_sign_verify_detached(sig.data(), frame.data(), frame.size(), device->ed25519_pub.data()), 0);

        const std::string aad = list_text + "|1|op-9|" + sample().hlc;
        ASSERT_EQ(sealed.size(), 24 + 256 + 16);  // one bucket
        Bytes plain(sealed.size() - 24 - 16);
        unsigned long long n = 0;
        ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt(
                      plain.data(), &n, nullptr, sealed.data() + 24, sealed.size() - 24,
                      reinterpret_cast<const std::uint8_t*>(aad.data()), aad.size(), sealed.data(), raw.data()),
                  0);
        const std::string want = serialize_op_payload(sample());
        // The marker must follow directly after the payload and the rest must be zero, which is
        // the same padding that sodium_row writes.
        ASSERT_EQ(plain[want.size()], 0x80);
        EXPECT_EQ(std::string(plain.begin(), plain.begin() + static_cast<long>(want.size())), want);
        for (std::size_t i = want.size() + 1; i < plain.size(); ++i) ASSERT_EQ(plain[i], 0);
    }
}

TEST(OpSeal, SealedWithLibsodiumOpensHere) {
    Writer w;
    std::array<std::uint8_t, 32> raw{};
    randombytes_buf(raw.data(), raw.size());
    const std::string payload = serialize_op_payload(sample());
    // The three epochs are the column value, the one signed and sealed, and the one the list key
    // is looked up under. A column of -5 is signed as 0 and uses key 0. 4294967296 is signed in
    // full, yet its key is looked up under 0.
    const struct {
        const char* name;
        std::string list;
        std::int64_t row_epoch;
        std::uint64_t ctx_epoch;
        std::uint32_t key_epoch;
        std::optional<std::string> opened_list;
    } cases[] = {
        {"list", "L1", 1, 1, 1, "L1"},
        {"global", "global", 1, 1, 1, std::nullopt},
        {"negative epoch", "L1", -5, 0, 0, "L1"},
        {"epoch past 32 bits", "L1", 4294967296, 4294967296, 0, "L1"},
        {"epoch 3", "L1", 3, 3, 3, "L1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenKeys keys;
        keys.writers["dev-b"] = {.keys = {w.pk}};
        keys.list_keys.emplace(std::pair{c.list, c.key_epoch}, key_of(raw));
        auto out = open_pulled_row(sodium_row(w, raw, payload, c.list, c.row_epoch, c.ctx_epoch), keys);
        ASSERT_EQ(out.fate, RowFate::apply) << testing::row_fault_name(out.fault);
        EXPECT_EQ(out.op->payload, sample());
        // The "global" list comes back as no list, the reverse of what sealing does.
        EXPECT_EQ(out.op->list, c.opened_list);
        EXPECT_EQ(out.op->epoch, c.key_epoch);
        EXPECT_EQ(out.op->seq, 7);
        EXPECT_EQ(out.op->device_id, "dev-b");
        EXPECT_EQ(out.op->op_id, "op-1");
    }
}

// Flips one bit of byte `at` (from the end when negative) of the base64 field.
void flip(std::string& b64, long at) {
    Bytes b = sodium_unb64(b64);
    // A negative position counts from the end: with 296 bytes, -1 is byte 295, the last of the
    // tag. The field is decoded and encoded again, so it stays valid base64 and only the byte
    // differs.
    b[at < 0 ? b.size() + at : static_cast<std::size_t>(at)] ^= 0x01;
    b64 = sodium_b64(b);
}

TEST(OpSeal, EveryChangedByteHasItsOutcome) {
    Writer w, other;
    std::array<std::uint8_t, 32> raw{}, raw3{};
    randombytes_buf(raw.data(), raw.size());
    randombytes_buf(raw3.data(), raw3.size());
    const std::string payload = serialize_op_payload(sample());
    const PulledRow good = sodium_row(w, raw, payload, "L1", 1, 1);
    OpenKeys keys;
    // The writer's right key is second, so the baseline row applies only if opening goes on after
    // the first key fails.
    keys.writers["dev-b"] = {.keys = {other.pk, w.pk}};  // an earlier certificate first
    keys.writers["dev-c"] = {.keys = {other.pk}};
    // Revoked at 1'700'000'000, before the row's created_at of 1'800'000'000.
    keys.writers["dev-gone"] = {.keys = {w.pk}, .revoked_at = vault::Instant{.seconds = 1'700'000'000}};
    // The same raw key is stored under L1 epoch 1, L2 epoch 1 and L1 epoch 2. A row moved between
    // these finds a key that fits, so only the associated data can refuse it. Epoch 3 has a
    // different key for the wrong-key case.
    for (const auto& [list, epoch, k] : {std::tuple{"L1", 1u, raw}, {"L2", 1u, raw}, {"L1", 2u, raw}, {"L1", 3u, raw3}})
        keys.list_keys.emplace(std::pair{std::string(list), epoch}, key_of(k));
    // Without this the refusals below would prove nothing, since a row that never opened would
    // pass many of them.
    ASSERT_EQ(open_pulled_row(good, keys).fate, RowFate::apply);

    // Re-signing by the writer itself: the signature holds, the seal must not.
    auto resigned = [&](PulledRow r, std::uint64_t ctx_epoch) {
        // The frame is built from the row's changed columns, but the ciphertext stays sealed under
        // the old associated data.
        Bytes sealed = sodium_unb64(r.ciphertext);
        Bytes frame = signed_frame(r.device_id, r.list_id, ctx_epoch, r.op_id, r.hlc, sealed);
        Bytes sig(crypto_sign_BYTES);
        crypto_sign_detached(sig.data(), nullptr, frame.data(), frame.size(), w.sk.data());
        r.sig = sodium_b64(sig);
        return r;
    };
    // Hold is the answer where keys may still arrive: an unknown writer or a list without a key.
    // Skip is for rows that stay wrong. Changes made without signing again stop at the signature,
    // before the seal matters; the re-signed ones get past it and fail to open. The 39 sealed
    // bytes are one short of nonce plus tag, 24 + 16 = 40.
    const struct {
        const char* name;
        std::function<void(PulledRow&)> change;
        RowFate fate;
        RowFault fault;
    } cases[] = {
        {"nonce", [](PulledRow& r) { flip(r.ciphertext, 0); }, RowFate::skip, RowFault::bad_signature},
        {"ciphertext", [](PulledRow& r) { flip(r.ciphertext, 30); }, RowFate::skip, RowFault::bad_signature},
        {"tag", [](PulledRow& r) { flip(r.ciphertext, -1); }, RowFate::skip, RowFault::bad_signature},
        {"signature", [](PulledRow& r) { flip(r.sig, 10); }, RowFate::skip, RowFault::bad_signature},
        {"list", [](PulledRow& r) { r.list_id = "L2"; }, RowFate::skip, RowFault::bad_signature},
        {"epoch", [](PulledRow& r) { r.epoch = 2; }, RowFate::skip, RowFault::bad_signature},
        {"clock", [](PulledRow& r) { r.hlc.back() = 'c'; }, RowFate::skip, RowFault::bad_signature},
        {"op id", [](PulledRow& r) { r.op_id = "op-2"; }, RowFate::skip, RowFault::bad_signature},
        {"another known writer", [](PulledRow& r) { r.device_id = "dev-c"; }, RowFate::skip, RowFault::bad_signature},
        {"writer not known yet", [](PulledRow& r) { r.device_id = "dev-new"; }, RowFate::hold,
         RowFault::unknown_writer},
        {"writer revoked before", [](PulledRow& r) { r.device_id = "dev-gone"; }, RowFate::skip,
         RowFault::revoked_writer},
        {"signature of 63 bytes", [](PulledRow& r) { r.sig = sodium_b64(Bytes(63, 1)); }, RowFate::skip,
         RowFault::malformed},
        {"ciphertext not base64", [](PulledRow& r) { r.ciphertext = "not base64!"; }, RowFate::skip,
         RowFault::malformed},
        {"list without a key here", [&](PulledRow& r) { r = sodium_row(w, raw, payload, "L9", 1, 1); }, RowFate::hold,
         RowFault::no_list_key},
        {"re-signed for another list", [&](PulledRow& r) { r.list_id = "L2"; r = resigned(r, 1); }, RowFate::skip,
         RowFault::unopenable},
        {"re-signed for another epoch", [&](PulledRow& r) { r.epoch = 2; r = resigned(r, 2); }, RowFate::skip,
         RowFault::unopenable},
        {"re-signed for another clock", [&](PulledRow& r) { r.hlc.back() = 'c'; r = resigned(r, 1); }, RowFate::skip,
         RowFault::unopenable},
        {"under another key", [&](PulledRow& r) { r = sodium_row(w, raw, payload, "L1", 3, 3); r.epoch = 3; },
         RowFate::skip, RowFault::unopenable},
        {"39 sealed bytes", [&](PulledRow& r) { r.ciphertext = sodium_b64(Bytes(39, 2)); r = resigned(r, 1); },
         RowFate::skip, RowFault::unopenable},
        {"opens to no payload", [&](PulledRow& r) { r = sodium_row(w, raw, R"({"v":1})", "L1", 1, 1); },
         RowFate::skip, RowFault::unreadable},
        {"newer format",
         [&](PulledRow& r) { r = sodium_row(w, raw, R"({"v":2,"e":"task","id":"t","val":1,"hlc":"h"})", "L1", 1, 1); },
         RowFate::needs_update, RowFault::newer_version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so one change never carries over into the next.
        PulledRow row = good;
        c.change(row);
        auto out = open_pulled_row(row, keys);
        EXPECT_EQ(out.fate, c.fate);
        EXPECT_EQ(testing::row_fault_name(out.fault), testing::row_fault_name(c.fault));
        // None of these outcomes hands out an op, not even the newer format, whose payload could
        // be read.
        EXPECT_FALSE(out.op);
    }
    // Keys not read again this cycle may miss a computer's new keys.
    OpenKeys stale = keys;
    stale.writers_fresh = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stale keys: ") + c.name);
        PulledRow row = good;
        c.change(row);
        auto out = open_pulled_row(row, stale);
        // With stale keys a bad signature may only mean that the writer's newer key isn't here
        // yet, so the row is held, not dropped. The fault is still reported as bad_signature, and
        // the other cases keep their fate.
        EXPECT_EQ(out.fate, c.fault == RowFault::bad_signature ? RowFate::hold : c.fate);
        EXPECT_EQ(testing::row_fault_name(out.fault), testing::row_fault_name(c.fault));
    }
}

// A computer removed at the very instant of a row still wrote it.
TEST(OpSeal, RevocationAtOrAfterTheRowLeavesItValid) {
    Writer w;
    std::array<std::uint8_t, 32> raw{};
    randombytes_buf(raw.data(), raw.size());
    PulledRow row = sodium_row(w, raw, serialize_op_payload(sample()), "L1", 1, 1);
    OpenKeys keys;
    keys.list_keys.emplace(std::pair{std::string("L1"), 1u}, key_of(raw));
    // The row was created at 1'800'000'000. Revocation one second earlier skips it, while the same
    // second or one later lets it apply, so the comparison must be strictly "revoked before
    // created".
    for (const auto& [revoked, fate] : {std::pair{vault::Instant{.seconds = row.created_at.seconds - 1}, RowFate::skip},
                                        {row.created_at, RowFate::apply},
                                        {vault::Instant{.seconds = row.created_at.seconds + 1}, RowFate::apply}}) {
        keys.writers["dev-b"] = {.keys = {w.pk}, .revoked_at = revoked};
        EXPECT_EQ(open_pulled_row(row, keys).fate, fate);
    }
}

TEST(OpSeal, ARandomSourceThatFailsIsTheSealersMessage) {
    // Sealing needs random bytes for its nonce, so a source that fails has to end in an error and
    // not in a row. The source's own text must come through unchanged.
    struct Broken : vault::RandomSource {
        base::Result<void, vault::CryptoError> fill(std::span<std::uint8_t>) override {
            return std::unexpected(vault::CryptoError::rng("OS Error: 5"));
        }
    } broken;
    auto device = vault::generate_identity();
    ASSERT_TRUE(device);
    std::array<std::uint8_t, 32> raw{};
    auto row = seal_and_sign_op(sample(), "op-1", std::nullopt, key_of(raw), *device, "dev-a", broken);
    ASSERT_FALSE(row);
    EXPECT_EQ(row.error().message, vault::CryptoError::rng("OS Error: 5").text());
}

}  // namespace
}  // namespace orvane::sync
