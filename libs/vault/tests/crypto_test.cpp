/*
 * Checks the vault's crypto helpers against published vectors, small worked values and deliberate
 * failures. Keys come from key_of, so runs repeat; failures are forced with a scripted random
 * source or by taking HKDF away from OpenSSL. The later formats build on the earlier ones: a
 * sealed blob is turned into bytes, then base64 text, and the key check values are compared with
 * the HKDF and HMAC results they are made from. Error texts are compared word for word, so
 * rewording a message in the library breaks these tests.
 */
#include <gtest/gtest.h>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/labels.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/testing/no_openssl_algorithms.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::from_hex;
using testing::key_of;
using testing::to_hex;

TEST(Hkdf, MatchesRfc5869Vectors) {
    struct Case {
        const char* ikm;
        const char* salt;
        const char* info;
        // The RFC lists 42 and 82 bytes of output for these cases, but the helper returns 32. HKDF
        // output does not depend on the requested length, so the first 32 bytes can be compared
        // alone.
        const char* okm_prefix;
    };
    const Case cases[] = {
        // Test case 1.
        {"0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b", "000102030405060708090a0b0c",
         "f0f1f2f3f4f5f6f7f8f9",
         "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf"},
        // Test case 2 (long inputs).
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262728292a2b"
         "2c2d2e2f303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e4f",
         "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d7e7f808182838485868788898a8b"
         "8c8d8e8f909192939495969798999a9b9c9d9e9fa0a1a2a3a4a5a6a7a8a9aaabacadaeaf",
         "b0b1b2b3b4b5b6b7b8b9babbbcbdbebfc0c1c2c3c4c5c6c7c8c9cacbcccdcecfd0d1d2d3d4d5d6d7d8d9dadb"
         "dcdddedfe0e1e2e3e4e5e6e7e8e9eaebecedeeeff0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
         "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c"},
    };
    for (const auto& c : cases) {
        // The salt goes first and the key material second, the reverse of the order in the table.
        auto out = hkdf_sha256_salted(from_hex(c.salt), from_hex(c.ikm), from_hex(c.info));
        ASSERT_TRUE(out);
        EXPECT_EQ(to_hex(out->view()), c.okm_prefix);
    }
    // Test case 3: no salt, empty info; the counter byte is still appended.
    auto out = hkdf_sha256(from_hex("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"), {});
    ASSERT_TRUE(out);
    EXPECT_EQ(to_hex(out->view()), "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d");
}

// Each derivation that cannot be made is an error value, never a throw; a
// key check value that cannot be computed matches nothing.
TEST(Hkdf, AFailedDerivationIsAnError) {
    const Key ark = key_of(1);
    // The bound is inclusive: kHkdfMaxInfo bytes still derive, and one byte more is refused.
    const Bytes at_bound(kHkdfMaxInfo, 'i');
    const Bytes past_bound(kHkdfMaxInfo + 1, 'i');
    // Taken while HKDF still works, since the last row makes this same call fail.
    const auto kcv = compute_ark_kcv(ark).value();
    struct Case {
        const char* what;
        bool without_openssl;
        ByteView info;
        const char* detail;  // empty: derived
    };
    const Case cases[] = {
        {"info at the bound", false, at_bound, ""},
        {"info past the bound", false, past_bound, "HKDF info past 32 KiB"},
        {"no HKDF in OpenSSL", true, as_bytes("label"), "HKDF-SHA256 is not available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built only for the row that asks for it. Its destructor runs at the end of the
        // iteration, also when continue or a failed ASSERT leaves early.
        std::optional<orvane::testing::NoOpensslAlgorithms> none;
        if (c.without_openssl) none.emplace();
        const auto plain = hkdf_sha256(ark.view(), c.info);
        const auto salted = hkdf_sha256_salted(as_bytes("salt"), ark.view(), c.info);
        if (*c.detail == '\0') {
            EXPECT_TRUE(plain && salted);
            continue;
        }
        ASSERT_FALSE(plain);
        ASSERT_FALSE(salted);
        EXPECT_EQ(plain.error(), CryptoError::derivation(c.detail));
        EXPECT_EQ(salted.error().text(), std::string("Key derivation failure: ") + c.detail);
        // The key check value uses its own label and not the row's info, so of these failures only
        // a missing HKDF can affect it.
        if (!c.without_openssl) continue;
        EXPECT_EQ(compute_ark_kcv(ark).error().kind, CryptoError::Kind::Derivation);
        // kcv is the right value for this key, so the refusal comes from the failed recomputation
        // and not from a mismatch.
        EXPECT_FALSE(check_ark_kcv(ark, kcv));
        EXPECT_EQ(ProtectorError::from_crypto(plain.error()), ProtectorError::unavailable());
    }
}

TEST(Seal, RoundTripsAndRefusesAnyAlteration) {
    Key key = key_of(1);
    const std::string aad = "vault|entry|dpapi|1";
    auto blob = seal(key, as_bytes("secret text"), as_bytes(aad));
    ASSERT_TRUE(blob);
    auto again = seal(key, as_bytes("secret text"), as_bytes(aad));
    // Key, text and AAD are the same in both calls, so only the random draw can make the nonces
    // differ. Repeating a nonce under one key would break the encryption.
    EXPECT_NE(blob->nonce, again->nonce) << "every seal draws its own nonce";

    auto plain = open_sealed(key, *blob, as_bytes(aad));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->data(), plain->data() + plain->size()), "secret text");

    EXPECT_EQ(open_sealed(key_of(2), *blob, as_bytes(aad)).error(), CryptoError::unwrap());
    EXPECT_EQ(open_sealed(key, *blob, as_bytes("vault|entry|dpapi|2")).error(), CryptoError::unwrap());
    // Walks the whole serialized form: 11 bytes of text plus 40 bytes of overhead give 51
    // positions. Flipping one bit keeps the length, so parsing still succeeds and the refusal has
    // to come from open_sealed.
    Bytes bytes = sealed_blob_to_bytes(*blob);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Bytes altered = bytes;
        altered[i] ^= 0x01;
        auto b = sealed_blob_from_bytes(altered);
        ASSERT_TRUE(b);
        EXPECT_EQ(open_sealed(key, *b, as_bytes(aad)).error(), CryptoError::unwrap()) << "byte " << i;
    }
}

// seal takes a plaintext of any of these lengths; the 32-byte rule belongs to open_key. The
// 31-byte value decrypts correctly and is refused only afterwards, hence a malformed-key error and
// not an unwrap error.
TEST(Seal, OpenKeyNeedsThirtyTwoBytes) {
    Key key = key_of(1);
    Bytes short_value(31, 7);
    auto blob = seal(key, short_value, {});
    EXPECT_EQ(open_key(key, *blob, {}).error().text(), "Malformed key material: unwrapped key is 31 bytes");
    Key inner = key_of(9);
    auto sealed_key = seal(key, inner.view(), {});
    auto opened = open_key(key, *sealed_key, {});
    ASSERT_TRUE(opened);
    EXPECT_TRUE(ct_equal(opened->view(), inner.view()));
}

TEST(Seal, RandomFailureIsAnError) {
    testing::ScriptedRandom rng;
    rng.fail_code = 1073741825;
    auto blob = seal(key_of(1), as_bytes("x"), {}, rng);
    ASSERT_FALSE(blob);
    EXPECT_EQ(blob.error().text(), "Random number generator failure: OS Error: 1073741825");
    EXPECT_EQ(generate_key(rng).error().kind, CryptoError::Kind::Rng);
    EXPECT_EQ(random_secret_16(rng).error().kind, CryptoError::Kind::Rng);
}

TEST(SealedBlob, ByteAndTextForms) {
    // Parsing checks the length only. Forty zero bytes are accepted here although nothing has
    // authenticated them; that happens when the blob is opened.
    EXPECT_TRUE(sealed_blob_from_bytes(Bytes(40, 0)));
    EXPECT_EQ(sealed_blob_from_bytes(Bytes(39, 0)).error().text(),
              "Malformed key material: wrapped blob is 39 bytes, needs at least 40");
    EXPECT_EQ(decode_sealed_blob(base64_encode(Bytes(30, 1))).error().detail,
              "wrapped blob is 30 bytes, needs at least 40");
    // 41 is 13 times 3 plus 2, so the last group holds two bytes and needs one fill character. A
    // multiple of 3 would leave no fill to remove below.
    std::string text = base64_encode(Bytes(41, 1));  // ends in "="
    ASSERT_EQ(text.back(), '=');
    auto missing_fill = decode_sealed_blob(text.substr(0, text.size() - 1));
    ASSERT_FALSE(missing_fill);
    EXPECT_TRUE(missing_fill.error().detail.starts_with("wrapped blob is not base64: "));
    auto blob = seal(key_of(3), Bytes(32, 5), {});
    // The 32-byte plaintext plus 40 bytes of overhead.
    EXPECT_EQ(sealed_blob_to_bytes(*blob).size(), 72u);
    EXPECT_EQ(*decode_sealed_blob(encode_sealed_blob(*blob)), *blob);
}

TEST(Base64, IsStrict) {
    EXPECT_EQ(base64_encode(as_bytes("ab")), "YWI=");
    EXPECT_TRUE(base64_decode("YWI="));
    EXPECT_FALSE(base64_decode("YWJ="));  // stray trailing bits
    EXPECT_FALSE(base64_decode("YWI"));   // fill missing
    EXPECT_FALSE(base64_decode("YW I="));
    EXPECT_FALSE(base64_decode("YWI=="));
    // The bits 11111011 11111111 split into 62, 63 and 60, which are '-', '_' and '8' in the URL
    // alphabet. This form has no fill, and the decoder refuses both fill and the '+' and '/' of
    // the standard alphabet.
    EXPECT_EQ(base64url_encode(Bytes{0xfb, 0xff}), "-_8");
    EXPECT_FALSE(base64url_decode("-_8="));
    EXPECT_FALSE(base64url_decode("+/8"));
}

// The caller's buffer is zeroed in place and keeps its length, on refusal as well as on success.
// Callers must not read the source again after the call.
TEST(KeyFromSlice, WipesTheSourceInEveryCase) {
    Bytes wrong(33, 0xaa);
    auto r = key_from_slice(wrong);
    EXPECT_EQ(r.error().text(), "Malformed key material: key must be 32 bytes, got 33");
    EXPECT_EQ(wrong, Bytes(33, 0));
    Bytes right(32, 0xbb);
    ASSERT_TRUE(key_from_slice(right));
    EXPECT_EQ(right, Bytes(32, 0));
}

// Were the separator allowed inside a part, {"a", "b|c"} and {"a", "b", "c"} would both become
// "a|b|c", and data bound to one context would open under the other. Empty parts are kept, so
// positions do not shift.
TEST(ContextFields, JoinAndRefuseTheSeparator) {
    EXPECT_EQ(*join_context_fields({"a", "", "b"}), "a||b");
    EXPECT_EQ(*join_context_fields(std::initializer_list<std::string_view>{}), "");
    EXPECT_EQ(*join_context_fields({"one"}), "one");
    EXPECT_EQ(join_context_fields({"a", "b|c"}).error().text(),
              "Malformed key material: AAD part contains '|': \"b|c\"");
    // The offending part is quoted with escapes, so the quote and the newline stay on one line of
    // the message.
    EXPECT_EQ(join_context_fields({"x\"|\n"}).error().detail, "AAD part contains '|': \"x\\\"|\\n\"");
    // With no list the first field becomes the word "global", so the number of fields stays at
    // four.
    EXPECT_EQ(*op_payload_context(std::nullopt, 1, "op-1", "hlc"), "global|1|op-1|hlc");
    EXPECT_EQ(*op_payload_context("list", 12, "op", "h"), "list|12|op|h");
}

TEST(KeyCheckValues, DekAndArk) {
    Key ark = key_of(1);
    auto kcv = compute_ark_kcv(ark).value();
    EXPECT_TRUE(check_ark_kcv(ark, kcv));
    EXPECT_FALSE(check_ark_kcv(key_of(2), kcv));
    // The length has to be exactly 16: a correct 15-byte prefix is refused, and so is the right
    // value with a zero byte added.
    EXPECT_FALSE(check_ark_kcv(ark, ByteView(kcv.data(), 15)));
    Bytes longer(kcv.begin(), kcv.end());
    longer.push_back(0);
    EXPECT_FALSE(check_ark_kcv(ark, longer));
    auto expected = hkdf_sha256(ark.view(), as_bytes(labels::ARK_KCV_LABEL)).value();
    EXPECT_TRUE(ct_equal(kcv, ByteView(expected.data(), 16)));

    // Unlike the ARK value, which is the first 16 bytes of an HKDF output, this one is an HMAC
    // keyed with the DEK itself.
    auto dek_kcv = compute_dek_kcv(key_of(5));
    EXPECT_EQ(dek_kcv, hmac_sha256(key_of(5).view(), as_bytes(labels::KCV_LABEL)));
    EXPECT_NE(dek_kcv, compute_dek_kcv(key_of(6)));
}

}  // namespace
}  // namespace orvane::vault
