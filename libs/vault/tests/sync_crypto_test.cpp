/*
 * Checks the cryptographic parts of sync: the MACs over device and account rows, the byte forms
 * that feed them, sealed device names, and sealed and signed operations. The row tests compute a
 * MAC, change one field and expect verification to fail. The remaining tests pin exact encodings
 * or sizes, or go through sealing, signing, verifying and opening in that order.
 */
#include <gtest/gtest.h>

#include "orvane/vault/data_key.hpp"
#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"
#include "orvane/vault/sync_crypto.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::key_of;

class RowMacs : public ::testing::Test {
protected:
    Key ark = key_of(1);
    Identity device = *generate_identity();

    // Each call seals the name afresh, so two rows with the same name still differ in sealed_name.
    DeviceMacInput device_row(std::string_view name = "Laptop") {
        auto sealed = seal_device_name(ark, "dev-1", name);
        return {1, "user-1", "dev-1", public_identity_of(device), sealed_blob_to_bytes(*sealed)};
    }
    AccountMacInput account_row() {
        ProtectorEntry e;
        e.id = *random_uuid();
        e.kind = ProtectorKind(ProtectorKind::Tag::recovery);
        e.created_at = Instant{1700000000, 123456789};
        // Parentheses give 72 bytes of value 4; braces would give a list of two bytes.
        e.wrap = Bytes(72, 4);
        e.meta = {{"verified_at", "2025-01-01T00:00:00+00:00"}, {"a", 1}};
        return {1, "user-1", "0f8fad5b-d9cb-469f-a165-70867728950e", e};
    }
};

TEST_F(RowMacs, DeviceRowMacCoversEveryField) {
    DeviceMacInput row = device_row();
    auto mac = compute_device_row_mac(ark, row);
    ASSERT_TRUE(mac);
    EXPECT_TRUE(verify_device_row_mac(ark, row, *mac));
    EXPECT_FALSE(verify_device_row_mac(key_of(2), row, *mac));
    // A correct MAC cut to 31 bytes is refused, so a matching prefix isn't enough.
    EXPECT_FALSE(verify_device_row_mac(ark, row, ByteView(mac->data(), 31)));
    DeviceMacInput renamed = row;
    // The MAC covers the sealed bytes and not the name inside, so sealing the same name again
    // needs a new MAC.
    renamed.sealed_name = device_row("Laptop").sealed_name;  // another seal of the same name
    EXPECT_FALSE(verify_device_row_mac(ark, renamed, *mac));
    DeviceMacInput other_gen = row;
    other_gen.mac_generation = 2;
    EXPECT_FALSE(verify_device_row_mac(ark, other_gen, *mac));
    DeviceMacInput other_key = row;
    other_key.device.mlkem_pub[100] ^= 1;
    EXPECT_FALSE(verify_device_row_mac(ark, other_key, *mac));
}

TEST_F(RowMacs, AccountRowMacFollowsMetaValuesNotKeyOrder) {
    AccountMacInput row = account_row();
    auto mac = *compute_account_row_mac(ark, row);
    EXPECT_TRUE(verify_account_row_mac(ark, row, mac));
    AccountMacInput reordered = row;
    // The same members in another order must give the same MAC, as a row may come back from
    // storage with its keys rearranged.
    reordered.recovery_entry.meta = nlohmann::json::parse(R"({"verified_at":"2025-01-01T00:00:00+00:00","a":1})")
                                        .get<JsonMap>();
    EXPECT_TRUE(verify_account_row_mac(ark, reordered, mac));
    AccountMacInput changed = row;
    changed.recovery_entry.meta["a"] = 2;
    EXPECT_FALSE(verify_account_row_mac(ark, changed, mac));
    AccountMacInput later = row;
    // One nanosecond is enough to change the MAC, so the time has to be stored and read back
    // without rounding.
    later.recovery_entry.created_at.nanos += 1;
    EXPECT_FALSE(verify_account_row_mac(ark, later, mac));
}

TEST(InstantField, SecondsThenNanoseconds) {
    auto f = instant_field({1, 999999999});
    // Eight big-endian bytes of seconds, then four of nanoseconds: 999999999 is 3b9ac9ff.
    EXPECT_EQ(testing::to_hex(f), "0000000000000001" "3b9ac9ff");
    auto before = instant_field({-1, 500});
    // Seconds before the epoch are written in two's complement, so -1 becomes all ff bytes, while
    // the nanoseconds stay positive (500 is 1f4).
    EXPECT_EQ(testing::to_hex(before), "ffffffffffffffff" "000001f4");
}

TEST(CanonicalJson, SortsKeysBytewiseWithoutSpaces) {
    auto v = nlohmann::json::parse(R"({"b":[1,{"z":null,"y":"q\"s"}],"a":true,"ab":2.5,"":{}})");
    std::string out;
    write_canonical_json(v, out);
    // Keys are sorted at every level, with the empty key first and "a" before "ab". Array elements
    // keep their order.
    EXPECT_EQ(out, R"({"":{},"a":true,"ab":2.5,"b":[1,{"y":"q\"s","z":null}]})");
}

TEST(DeviceName, SealsPaddedAndOpens) {
    Key ark = key_of(1);
    // Padding takes at least one byte: 255 bytes still fit into 256, while a name of 256 bytes
    // moves up to 272.
    const std::pair<std::size_t, std::size_t> sizes[] = {{0, 256}, {255, 256}, {256, 272}};
    for (auto [n, padded] : sizes) {
        std::string name(n, 'n');
        auto sealed = seal_device_name(ark, "dev", name);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed_blob_to_bytes(*sealed).size(), 24 + padded + 16);
        EXPECT_EQ(*open_device_name(ark, "dev", *sealed), name);
    }
    auto sealed = *seal_device_name(ark, "dev", "Büro-PC");
    EXPECT_EQ(open_device_name(ark, "other", sealed).error(), CryptoError::unwrap());
    // A sealed name that is not UTF-8 is refused after opening.
    Key name_key = hkdf_sha256(ark.view(), as_bytes(labels::DEVICE_NAME_LABEL)).value();
    // Rebuilds the key and the frame that open_device_name uses, so decryption succeeds and the
    // UTF-8 check is what refuses the name.
    auto aad = *encode_frame(labels::DEVICE_NAME_LABEL, {as_bytes("dev")});
    auto bad = *seal(name_key, pad_to_bucket(Bytes{0xff, 0xfe}).span(), aad);
    EXPECT_EQ(open_device_name(ark, "dev", bad).error().detail, "a device name isn't UTF-8");
}

TEST(SyncOps, SealSignVerifyOpen) {
    Key list_key = key_of(5);
    Identity device = *generate_identity();
    // There is no list name here, which the signature treats like "global", as shown below.
    OpContext ctx{std::nullopt, 1, "op-1", "2025-01-01T00:00:00.000Z-0001-dev"};
    Bytes payload = {'{', '}'};
    auto sealed = seal_op_payload(list_key, ctx, payload);
    ASSERT_TRUE(sealed);
    Bytes bytes = sealed_blob_to_bytes(*sealed);
    // Two bytes of payload are padded to 256, so the sealed size doesn't give away the real
    // length.
    EXPECT_EQ(bytes.size(), 24u + 256 + 16);
    auto sig = sign_op(device, "dev-1", ctx, bytes);
    ASSERT_TRUE(sig);
    EXPECT_TRUE(verify_op_signature(device.ed25519_pub, "dev-1", ctx, bytes, *sig));
    EXPECT_FALSE(verify_op_signature(device.ed25519_pub, "dev-2", ctx, bytes, *sig));
    OpContext listed = ctx;
    listed.list = "global";  // the text form is what is signed
    EXPECT_TRUE(verify_op_signature(device.ed25519_pub, "dev-1", listed, bytes, *sig));
    // Flips one bit in every byte in turn, so no part of the sealed bytes is outside the
    // signature. The loop after it does the same to the signature.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Bytes altered = bytes;
        altered[i] ^= 0x10;
        EXPECT_FALSE(verify_op_signature(device.ed25519_pub, "dev-1", ctx, altered, *sig)) << i;
    }
    for (std::size_t i = 0; i < sig->size(); ++i) {
        Signature altered = *sig;
        altered[i] ^= 0x01;
        EXPECT_FALSE(verify_op_signature(device.ed25519_pub, "dev-1", ctx, bytes, altered)) << i;
    }
    auto opened = open_op_payload(list_key, ctx, *sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Bytes(opened->data(), opened->data() + opened->size()), payload);
    OpContext other = ctx;
    other.op_id = "op-2";
    // The context is bound to the encryption as well as to the signature, so a payload moved to
    // another operation or epoch doesn't open.
    EXPECT_EQ(open_op_payload(list_key, other, *sealed).error(), CryptoError::unwrap());
    other = ctx;
    other.epoch = 2;
    EXPECT_EQ(open_op_payload(list_key, other, *sealed).error(), CryptoError::unwrap());
    other = ctx;
    // A '|' in this field is refused when sealing, before any sealed bytes come out.
    other.hlc = "x|y";
    EXPECT_EQ(seal_op_payload(list_key, other, payload).error().kind, CryptoError::Kind::MalformedKey);
}

}  // namespace
}  // namespace orvane::vault
