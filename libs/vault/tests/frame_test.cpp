/*
 * These tests pin the byte formats that other vault code builds on: labelled frames, eight-byte
 * numbers, bucket padding and labelled key derivation. Frames and padding are checked in both
 * directions, by exact bytes or sizes and by round trips, and then with malformed input that must
 * be refused. The derivation tests compare with fixed outputs, so a change in layout shows up even
 * if both directions still agree with each other.
 */
#include <gtest/gtest.h>

#include "orvane/vault/frame.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::from_hex;
using testing::to_hex;

TEST(Frame, EncodesLabelZeroAndLengthPrefixedFields) {
    Bytes empty_field;
    auto f = encode_frame("lbl", {as_bytes("ab"), empty_field});
    ASSERT_TRUE(f);
    // The label and a zero byte come first, then each field after a four-byte big-endian length.
    // The empty field still takes four bytes, so it stays distinct from an absent one.
    EXPECT_EQ(to_hex(*f), "6c626c00" "00000002" "6162" "00000000");
    auto fields = decode_frame("lbl", *f);
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 2u);
    EXPECT_EQ(to_hex((*fields)[0]), "6162");
    EXPECT_TRUE((*fields)[1].empty());

    auto none = encode_frame("lbl", std::initializer_list<ByteView>{});
    EXPECT_EQ(to_hex(*none), "6c626c00");
    EXPECT_TRUE(decode_frame("lbl", *none)->empty());

    EXPECT_EQ(encode_frame("", {}).error().detail, "a frame label is empty or holds a NUL");
    // The length is passed explicitly because a string_view made from the bare literal would end
    // at the NUL and hold just "a".
    EXPECT_EQ(encode_frame(std::string_view("a\0b", 3), {}).error().detail,
              "a frame label is empty or holds a NUL");
}

// Both lists join to "abc"; the length prefixes are what keep the frames apart.
TEST(Frame, DifferentFieldListsNeverCollide) {
    auto a = encode_frame("L", {as_bytes("ab"), as_bytes("c")});
    auto b = encode_frame("L", {as_bytes("a"), as_bytes("bc")});
    EXPECT_NE(*a, *b);
}

TEST(Frame, DecodeRefusesMalformedInput) {
    const char* bad[] = {
        "6c626c",                    // label only, no zero byte
        "6c626c01",                  // no zero byte after the label
        "6c626d00",                  // another label
        "6c626c0000",                // 1 to 3 bytes of a length
        "6c626c00000000",
        "6c626c0000000003",          // length past the end
        "6c626c00000000026162ff",    // trailing bytes that are no field
        "6c626c00ffffffff",
    };
    for (auto hex : bad)
        EXPECT_EQ(decode_frame("lbl", from_hex(hex)).error().detail, "not a frame of the expected kind")
            << hex;
}

TEST(Frame, NumberFields) {
    // Big-endian: the second-last byte is 01, which gives 256.
    EXPECT_EQ(*read_frame_number(from_hex("0000000000000100")), 256u);
    EXPECT_EQ(read_frame_number(Bytes(7, 0)).error().detail, "a number field isn't 8 bytes");
    EXPECT_FALSE(read_frame_number(Bytes(9, 0)));
    EXPECT_EQ(*read_frame_number(frame_number(0x0102030405060708ull)), 0x0102030405060708ull);
}

TEST(Padding, BucketSizes) {
    // The padded size has to hold the plaintext and one marker byte, with a minimum of 256. So 255
    // bytes still fit in 256, while 256 bytes need 257 and go to 272. The step grows with the
    // size: 16 just above 256, 32 above 512, 64 above 1024 and 2048 above 65536.
    const std::pair<std::size_t, std::size_t> rows[] = {
        {0, 256},     {1, 256},      {100, 256},    {255, 256},     {256, 272},
        {271, 272},   {272, 288},    {300, 304},    {511, 512},     {512, 544},
        {1000, 1024}, {1024, 1088},  {2000, 2048},  {4096, 4352},   {65535, 65536},
        {65536, 67584}, {1000000, 1015808},
    };
    for (auto [n, want] : rows) EXPECT_EQ(padded_size(n), want) << n;
}

TEST(Padding, RoundTripsKeepingTrailingZeros) {
    // 255 fills the smallest bucket exactly once the marker is added, and 256 is the first size
    // that moves to the next one.
    for (std::size_t n : {0u, 1u, 255u, 256u, 300u, 5000u}) {
        Bytes plain(n, 0);
        if (n > 2) plain[0] = 7;  // trailing zero bytes stay part of the plaintext
        SecretBytes padded = pad_to_bucket(plain);
        ASSERT_EQ(padded.size(), padded_size(n));
        // The 0x80 marker sits right after the plaintext. Unpadding finds the end by it, so zeros
        // before it are kept as data.
        EXPECT_EQ(padded.data()[n], 0x80);
        auto back = unpad_bucket(std::move(padded));
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(Bytes(back->data(), back->data() + back->size()), plain);
    }
}

TEST(Padding, UnpadRefusesWrongMarkerOrSize) {
    SecretBytes zeros(256);
    EXPECT_EQ(unpad_bucket(std::move(zeros)).error().detail, "op padding");
    SecretBytes wrong_marker(256);
    wrong_marker.data()[10] = 0x81;
    EXPECT_FALSE(unpad_bucket(std::move(wrong_marker)));
    SecretBytes wrong_size(300);  // 10 bytes of plaintext belong in 256
    wrong_size.data()[10] = 0x80;
    EXPECT_FALSE(unpad_bucket(std::move(wrong_size)));
}

// Expected keys computed once with OpenSSL's HKDF (SHA-256, zero salt,
// info = label || 0x00 || context), not with our own code.
TEST(LabelledDerivation, MatchesIndependentHkdf) {
    // The inputs in this test are fixed patterns, and changing one makes its expected hex invalid.
    Key ikm = testing::key_of(1);
    EXPECT_EQ(to_hex(derive_labelled(ikm.view(), "lb", as_bytes("ctx"))->view()),
              "9ba5002641e5fa970a2cc6e2a33b8fd213d11e589c9add2a3dd8fcb31db74297");

    Secret16 secret;
    for (std::size_t i = 0; i < 16; ++i) secret[i] = static_cast<std::uint8_t>(0x30 + i);
    EXPECT_EQ(to_hex(derive_from_invite_secret(secret, "orvane-invite-v1", {})->view()),
              "c03dee56f062c61fd5b14dfe65ce514692439a7b5b22b8cb5831c48158a7326c");

    std::array<std::uint8_t, 32> digest{};
    for (std::size_t i = 0; i < 32; ++i) digest[i] = static_cast<std::uint8_t>(0xa0 + i);
    EXPECT_EQ(to_hex(derive_share_seal_key(testing::key_of(0x10), testing::key_of(0x40), digest)->view()),
              "dc8b7ca89184587fb75794aebfcbaf85f00376088b9611a33761b8f796e1b9b1");
}

}  // namespace
}  // namespace orvane::vault
