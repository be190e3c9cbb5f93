/*
 * These tests cover a device or account identity, which combines X25519, Ed25519 and ML-KEM-1024
 * keys, from generation to the uses made of it. Fixed vectors and a second implementation run
 * under node check the ML-KEM primitives. The identity tests then encode, seal, encapsulate to and
 * sign with fresh identities, changing one input at a time to see that it is covered. The last
 * tests check strict signature verification and the code two people compare.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <cstdio>
#include <filesystem>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/vault/labels.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::from_hex;
using testing::to_hex;

// Consecutive byte values that wrap past 255: with start 200, index 55 holds 255 and index 56
// holds 0.
MlkemSeed counting_seed(std::uint8_t start) {
    MlkemSeed s;
    for (std::size_t i = 0; i < 64; ++i) s[i] = static_cast<std::uint8_t>(start + i);
    return s;
}

Key counting_key(std::uint8_t start) {
    Key k;
    for (std::size_t i = 0; i < 32; ++i) k[i] = static_cast<std::uint8_t>(start + i);
    return k;
}

// Seed 00..3f, message 64..83: the values @noble/post-quantum 0.8.0 gives.
TEST(MlKem, KnownAnswer) {
    MlkemKeyPair kp = mlkem_keypair_from_seed(counting_seed(0));
    // The keys and the ciphertext run to well over a thousand bytes, so their hashes are compared
    // instead.
    EXPECT_EQ(to_hex(sha256(kp.public_key)), "c7b8fa0aa471d5ae18922d6ccad5b31e1d84f92ae723abfd13747018740a8530");
    EXPECT_EQ(to_hex(sha256(kp.secret_key.view())), "3a2f44b38adb43b9e99257f5348c8f5592e19b2822de1a5e72cd0e46412da567");
    MlkemCiphertext ct{};
    Key ss;
    // The message that is normally random is passed in, which makes the ciphertext and the shared
    // secret repeatable.
    mlkem_encapsulate_with(kp.public_key, counting_key(100), ct, ss);
    EXPECT_EQ(to_hex(sha256(ct)), "1fe22ad629280fa1dc35fb4e640ab7cef0eae704976517f163d599966f231e9d");
    EXPECT_EQ(to_hex(ss.view()), "f64fab54e0b56ccc058bf30d5d5d9dc2023e266432bf4e8009fbbaf3c8602331");
    EXPECT_EQ(to_hex(mlkem_decapsulate(kp.secret_key, ct).view()), to_hex(ss.view()));
    MlkemCiphertext altered = ct;
    altered[0] ^= 1;
    // ML-KEM decapsulation reports no error for an altered ciphertext. It returns an unrelated
    // secret, so a mismatch has to be found by whatever uses that secret.
    EXPECT_NE(to_hex(mlkem_decapsulate(kp.secret_key, altered).view()), to_hex(ss.view()));
}

// Runs @noble/post-quantum under node, when set-up installed it, on seeds
// fixed here and compares every output.
TEST(MlKem, AgreesWithNobleUnderNode) {
    // The directory comes from a macro. If the module or node isn't there the test is skipped, so
    // a passing run without them says nothing about agreement.
    const std::filesystem::path dir = ORVANE_NOBLE_DIR;
    if (!std::filesystem::exists(dir / "@noble/post-quantum/ml-kem.js") || std::system("node --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "node or @noble/post-quantum not installed";
    for (std::uint8_t start : {7, 200}) {
        MlkemSeed seed = counting_seed(start);
        // Different from the seed's start, so the two inputs can't be swapped unnoticed: the
        // message starts at 8 or 201.
        Key msg = counting_key(static_cast<std::uint8_t>(start + 1));
        std::string script =
            "import { ml_kem1024 } from '" + (dir / "@noble/post-quantum/ml-kem.js").string() + "';"
            "import { createHash } from 'node:crypto';"
            "const b = (h) => Uint8Array.from(Buffer.from(h, 'hex'));"
            "const k = ml_kem1024.keygen(b(process.argv[1]));"
            "const e = ml_kem1024.encapsulate(k.publicKey, b(process.argv[2]));"
            "const h = (x) => createHash('sha256').update(x).digest('hex');"
            "console.log(h(k.publicKey) + ' ' + h(k.secretKey) + ' ' + h(e.cipherText) + ' ' +"
            " Buffer.from(e.sharedSecret).toString('hex'));";
        // The shell sees the script inside double quotes. The script therefore uses single quotes
        // and must stay free of double quotes, dollar signs and backticks. With -e, node puts the
        // first extra argument at process.argv[1], so the seed is 1 and the message 2.
        std::string cmd = "node --input-type=module -e \"" + script + "\" " + to_hex(seed.view()) + " " + to_hex(msg.view());
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[512] = {};
        std::string out;
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        // The output was read to its end before the close, so node can't block on a full pipe. A
        // failing exit status stops the test before the comparison.
        ASSERT_EQ(::pclose(p), 0) << out;
        MlkemKeyPair kp = mlkem_keypair_from_seed(seed);
        MlkemCiphertext ct{};
        Key ss;
        mlkem_encapsulate_with(kp.public_key, msg, ct, ss);
        // Must match the script's line exactly: three hashes and the plain shared secret,
        // separated by spaces, with the newline that console.log adds.
        std::string mine = to_hex(sha256(kp.public_key)) + " " + to_hex(sha256(kp.secret_key.view())) + " " +
                           to_hex(sha256(ct)) + " " + to_hex(ss.view()) + "\n";
        EXPECT_EQ(out, mine);
    }
}

TEST(IdentityTest, EncodingsRoundTrip) {
    Identity id = *generate_identity();
    PublicIdentity pub = public_identity_of(id);
    auto encoded = encode_public_identity(pub);
    EXPECT_EQ(*decode_public_identity(encoded), pub);

    auto secret = encode_identity_keys(id);
    // Decoding overwrites the buffer it is given, so it works on a copy and secret stays usable
    // for the next case.
    Bytes owned(secret.data(), secret.data() + secret.size());
    auto back = decode_identity_keys(owned);
    ASSERT_TRUE(back);
    EXPECT_EQ(public_identity_of(*back), pub);
    // The caller's buffer is all zeros after a successful decode, so the secret keys don't linger
    // in it.
    EXPECT_EQ(owned, Bytes(129, 0));

    Bytes wrong_version(secret.data(), secret.data() + secret.size());
    // The first byte is the format version. The input is wiped on refusal too, as the check after
    // the error shows.
    wrong_version[0] = 1;
    EXPECT_EQ(decode_identity_keys(wrong_version).error().detail, "stored device keys: 129 bytes, not version 2");
    EXPECT_EQ(wrong_version, Bytes(129, 0));
    Bytes old_format(64, 9);
    EXPECT_EQ(decode_identity_keys(old_format).error().detail, "stored device keys: 64 bytes, not version 2");
}

TEST(IdentityTest, PublicPartsAreChecked) {
    PublicIdentity pub = public_identity_of(*generate_identity());
    auto enc = encode_public_identity(pub);
    // One byte short of 1632, which is 32 for X25519, 32 for Ed25519 and 1568 for ML-KEM.
    EXPECT_EQ(decode_public_identity(ByteView(enc.data(), 1631)).error().detail,
              "device public keys are 1631 bytes, not 1632");
    Bytes zero_x(32, 0);
    EXPECT_TRUE(public_identity_from_parts(zero_x, pub.ed25519_pub, pub.mlkem_pub));
    EXPECT_EQ(public_identity_from_parts(Bytes(31, 0), pub.ed25519_pub, pub.mlkem_pub).error().detail,
              "X25519 public key isn't 32 bytes");
    EXPECT_EQ(public_identity_from_parts(zero_x, Bytes(33, 0), pub.mlkem_pub).error().detail,
              "Ed25519 public key isn't 32 bytes");
    // Read as a little-endian number with the sign bit clear, this is 2^255 - 1. That lies above
    // the field prime 2^255 - 19, so it isn't a canonical point encoding although its length is
    // right.
    Bytes not_point(32, 0xff);
    not_point[31] = 0x7f;
    EXPECT_EQ(public_identity_from_parts(zero_x, not_point, pub.mlkem_pub).error().detail, "invalid Ed25519 public key");
    EXPECT_EQ(public_identity_from_parts(zero_x, pub.ed25519_pub, Bytes(1567, 0)).error().detail,
              "ML-KEM public key: 1567 bytes, not 1568");
    Bytes bad_kem(pub.mlkem_pub.begin(), pub.mlkem_pub.end());
    // ML-KEM packs two 12-bit coefficients into three bytes, so ff ff ff reads as 4095 twice.
    // Coefficients must be below 3329, hence the refusal.
    bad_kem[0] = bad_kem[1] = bad_kem[2] = 0xff;
    EXPECT_EQ(public_identity_from_parts(zero_x, pub.ed25519_pub, bad_kem).error().detail,
              "ML-KEM public key: not in canonical form");
}

TEST(IdentityTest, RandomFailureIsAnErrorNotACrash) {
    testing::ScriptedRandom rng;
    // The scripted code has to come back in the error text, so the cause of a random failure isn't
    // lost on the way up.
    rng.fail_code = 1073741825;
    auto id = generate_identity(rng);
    ASSERT_FALSE(id);
    EXPECT_EQ(id.error().text(), "Random number generator failure: OS Error: 1073741825");
    // Made with the real generator, so the failure below can come from the encapsulation alone.
    PublicIdentity pub = public_identity_of(*generate_identity());
    auto enc = kem_encapsulate(pub, rng);
    ASSERT_FALSE(enc);
    EXPECT_EQ(enc.error().kind, CryptoError::Kind::Rng);
}

TEST(IdentityTest, KemEncapsulationOpensWithTheIdentity) {
    Identity id = *generate_identity();
    auto enc = kem_encapsulate(public_identity_of(id));
    ASSERT_TRUE(enc);
    EXPECT_TRUE(ct_equal(kem_decapsulate(id, enc->ciphertext).view(), enc->shared_secret.view()));
}

TEST(IdentityTest, SealedUnderTheArkForOneUserAndGeneration) {
    Key ark = testing::key_of(1);
    Identity id = *generate_identity();
    auto sealed = wrap_identity_keys(ark, "user-1", 1, id);
    ASSERT_TRUE(sealed);
    auto back = unwrap_identity_keys(ark, "user-1", 1, *sealed);
    ASSERT_TRUE(back);
    EXPECT_EQ(public_identity_of(*back), public_identity_of(id));
    // The user, the generation and the wrapping key are changed one at a time. Each gives the same
    // unwrap error, so the caller isn't told which one was wrong.
    EXPECT_EQ(unwrap_identity_keys(ark, "user-2", 1, *sealed).error(), CryptoError::unwrap());
    EXPECT_EQ(unwrap_identity_keys(ark, "user-1", 2, *sealed).error(), CryptoError::unwrap());
    EXPECT_EQ(unwrap_identity_keys(testing::key_of(2), "user-1", 1, *sealed).error(), CryptoError::unwrap());
}

TEST(IdentityTest, DeviceCertificates) {
    Identity account = *generate_identity();
    PublicIdentity account_pub = public_identity_of(account);
    DeviceCertificate cert{"user", "device", public_identity_of(*generate_identity()), 1700000000};
    auto sig = sign_device_certificate(account, cert);
    ASSERT_TRUE(sig);
    EXPECT_TRUE(verify_device_certificate(account_pub, cert, *sig));
    // Edits a copy of the certificate and checks it against the original signature, so a false
    // result means that the edited field is covered by what was signed.
    auto changed = [&](auto edit) {
        DeviceCertificate c = cert;
        edit(c);
        return verify_device_certificate(account_pub, c, *sig);
    };
    EXPECT_FALSE(changed([](DeviceCertificate& c) { c.issued_at += 1; }));
    EXPECT_FALSE(changed([](DeviceCertificate& c) { c.user_id = "other"; }));
    EXPECT_FALSE(changed([](DeviceCertificate& c) { c.device_id = "other"; }));
    EXPECT_FALSE(changed([](DeviceCertificate& c) { c.device.x25519_pub[0] ^= 1; }));
    EXPECT_FALSE(verify_device_certificate(public_identity_of(*generate_identity()), cert, *sig));
    // A signature one byte short gives false, not an error the caller has to handle apart.
    EXPECT_FALSE(verify_device_certificate(account_pub, cert, ByteView(sig->data(), 63)));
}

TEST(Ed25519, VerificationIsStrict) {
    Identity id = *generate_identity();
    Bytes msg = {1, 2, 3};
    Signature sig = ed25519_sign(id, msg);
    EXPECT_TRUE(ed25519_verify_strict(id.ed25519_pub, msg, sig));
    // S + L (not reduced) must be refused even though it is the same scalar.
    static const std::uint8_t L[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                       0xa2, 0xde, 0xf9, 0xde, 0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
    Signature big = sig;
    unsigned carry = 0;
    // S is the second half of the signature, lowest byte first, so L is added from byte 32 upwards
    // with a carry. For example 0x20 + 0xed is 0x10d: 0x0d is stored and 1 carried.
    for (int i = 0; i < 32; ++i) {
        unsigned v = big[32 + i] + L[i] + carry;
        big[32 + i] = static_cast<std::uint8_t>(v);
        carry = v >> 8;
    }
    // A reduced S is below L, which is slightly above 2^252, so the sum fits in 32 bytes and the
    // carry ends at 0.
    if (carry == 0) {
        EXPECT_FALSE(ed25519_verify_strict(id.ed25519_pub, msg, big));
    }
    // A small-order key (the identity point) with R the identity and S = 0
    // verifies under lax rules for every message.
    PublicKey32 identity_point{};
    // A 1 followed by zeros encodes y = 1, the identity point. Any multiple of it is again the
    // identity, so the verification equation holds whatever the message hash is.
    identity_point[0] = 1;
    Signature forged{};
    forged[0] = 1;
    EXPECT_FALSE(ed25519_verify_strict(identity_point, msg, forged));
}

TEST(SafetyCode, IsSymmetricAndWellFormed) {
    PublicIdentity a = public_identity_of(*generate_identity());
    PublicIdentity b = public_identity_of(*generate_identity());
    std::string ab = compute_safety_code(a, b);
    EXPECT_EQ(ab, compute_safety_code(b, a));
    ASSERT_EQ(ab.size(), 35u);
    for (std::size_t i = 0; i < ab.size(); ++i) {
        // Six groups of five digits and five spaces make 35 characters, with the spaces at 5, 11,
        // 17, 23 and 29.
        if (i % 6 == 5) {
            EXPECT_EQ(ab[i], ' ');
        } else {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ab[i])));
        }
    }
    EXPECT_NE(ab, compute_safety_code(a, a));
    EXPECT_EQ(compute_safety_code(a, a).size(), 35u);

    // Spelled out: SHA-256(label, smaller, larger), 40-bit groups mod 100000.
    auto ea = encode_public_identity(a), eb = encode_public_identity(b);
    // Ordering the two encodings before hashing is what makes the code the same on both sides.
    if (eb < ea) std::swap(ea, eb);
    Bytes input(labels::ACCOUNT_SAFETY_LABEL.begin(), labels::ACCOUNT_SAFETY_LABEL.end());
    input.insert(input.end(), ea.begin(), ea.end());
    input.insert(input.end(), eb.begin(), eb.end());
    auto d = sha256(input);
    std::uint64_t first = 0;
    // Reads the first five digest bytes as one big-endian 40-bit number, which is why a 64-bit
    // variable is needed.
    for (int k = 0; k < 5; ++k) first = (first << 8) | d[static_cast<std::size_t>(k)];
    char buf[8];
    // Zero padding keeps the group at five digits: a remainder of 42 is shown as 00042.
    std::snprintf(buf, sizeof buf, "%05u", static_cast<unsigned>(first % 100000));
    EXPECT_EQ(ab.substr(0, 5), buf);
}

}  // namespace
}  // namespace orvane::vault
