/*
 * Seals generated bytes with a passphrase or an X25519 key, opens them again, and checks which
 * failure comes back when the file, the secret or the limits are wrong. Damaged files are made
 * from good ones, at offsets taken from `parse_header` or by replacing header text, and then go
 * through the same `decrypt` calls. The fixture sets the measured work factor to 10 before each of
 * its tests and clears it afterwards, because that setting outlives a single test. The last test
 * does without the fixture and asks for the factor with the setting cleared.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <string>

#include "age/age_text.hpp"
#include "orvane/archive/age.hpp"
#include "orvane/testing/age_key_text.hpp"
#include "orvane/testing/age_open.hpp"
#include "orvane/testing/measured_work_factor_probe.hpp"

namespace orvane::archive::age {
namespace {

using base::SecretBuffer;
using base::SecretString;

constexpr std::size_t kCap = 200 * 1024 * 1024;

// The odd step 31 gives 256 different values before the pattern repeats: byte 8 is 255, and byte 9
// is 286, stored as 30.
Bytes plaintext_of(std::size_t size) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return out;
}

// Any 32 random bytes will do as an X25519 private key, since the curve function fixes the bits
// that matter itself.
SecretBuffer fresh_identity() {
    SecretBuffer key(32);
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string text_of(const Bytes& b) { return {b.begin(), b.end()}; }
Bytes bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

// With the measured factor at 10, files sealed at 10 open quickly, while one that asks for 15 is
// over the limit.
class AgeTest : public ::testing::Test {
protected:
    void SetUp() override { MeasuredWorkFactorProbe::set(10); }
    void TearDown() override { MeasuredWorkFactorProbe::set(std::nullopt); }
};

TEST_F(AgeTest, SealsAndOpensEachChunkingByPassphraseAndByKey) {
    const SecretString passphrase = SecretString::copy_of(" correct horse ");
    const SecretBuffer identity = fresh_identity();
    const SecretBuffer identities[] = {fresh_identity(), identity.clone()};
    for (std::size_t size : {0u, 1u, 65536u, 65537u, 3u * 65536u}) {
        SCOPED_TRACE(size);
        const Bytes plain = plaintext_of(size);
        // Rounds up to whole 64 KiB chunks: 65536 bytes make one and 65537 make two. Empty input
        // is set apart because it still has one chunk, which holds just a tag.
        const std::size_t chunks = size == 0 ? 1 : (size + 65535) / 65536;

        auto by_pass = encrypt(plain, PassphraseRecipient{&passphrase, 10});
        ASSERT_TRUE(by_pass);
        auto header = parse_header(*by_pass);
        ASSERT_TRUE(header);
        EXPECT_TRUE(is_passphrase_header(*header));
        // Sealing adds a 16-byte tag for each chunk and no padding, so 65537 bytes take 65569
        // after the nonce.
        EXPECT_EQ(by_pass->size(), header->bytes + kNonceBytes + size + 16 * chunks);
        auto opened = decrypt(*by_pass, passphrase, kCap);
        ASSERT_TRUE(opened) << opened.error().detail;
        EXPECT_TRUE(opened->equals(plain));

        auto by_key = encrypt(plain, KeyRecipient{public_key_of(identity)});
        ASSERT_TRUE(by_key);
        header = parse_header(*by_key);
        ASSERT_TRUE(header);
        ASSERT_EQ(header->stanzas.size(), 1u);
        EXPECT_EQ(header->stanzas[0].tag(), "X25519");
        // The right identity is found after one that is not for this file.
        opened = decrypt(*by_key, identities, kCap);
        ASSERT_TRUE(opened) << opened.error().detail;
        EXPECT_TRUE(opened->equals(plain));
    }
}

TEST_F(AgeTest, TwoSealsOfTheSameBytesDiffer) {
    const SecretBuffer identity = fresh_identity();
    const Bytes plain = plaintext_of(100);
    // Each seal draws a new file key, a new ephemeral share and a new nonce, so equal input must
    // not give equal files.
    EXPECT_NE(*encrypt(plain, KeyRecipient{public_key_of(identity)}), *encrypt(plain, KeyRecipient{public_key_of(identity)}));
}

TEST_F(AgeTest, NewPassphraseFilesUseTheMeasuredFactor) {
    const SecretString passphrase = SecretString::copy_of("p");
    // Differs from the fixture's 10, so an 11 in the header shows that the probe's value was used.
    MeasuredWorkFactorProbe::set(11);
    auto sealed = encrypt(plaintext_of(1), PassphraseRecipient{&passphrase, std::nullopt});
    ASSERT_TRUE(sealed);
    EXPECT_EQ(parse_header(*sealed)->stanzas[0].args[2], "11");
}

TEST_F(AgeTest, IdentityAndRecipientTextsRoundTrip) {
    const SecretBuffer identity = fresh_identity();
    const SecretString text = identity_text(identity);
    EXPECT_TRUE(text.view().starts_with("AGE-SECRET-KEY-1"));
    auto back = parse_identity_text(text.view());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(identity));
    const std::string recipient = recipient_text(public_key_of(identity));
    EXPECT_TRUE(recipient.starts_with("age1"));
    EXPECT_EQ(*parse_recipient_text(recipient), public_key_of(identity));

    std::string flipped(text.view());
    // The prefix is 16 characters long, so index 20 lies in the data. Q and P are both Bech32
    // letters, which leaves the checksum to catch the change.
    flipped[20] = flipped[20] == 'Q' ? 'P' : 'Q';
    std::string mixed(text.view());
    // The search starts after the prefix and passes over digits, which have no case. One small
    // letter among capitals breaks Bech32's rule against mixed case.
    const std::size_t letter = mixed.find_first_of("ACDEFGHJKLMNPQRSTUVWXYZ", 16);
    mixed[letter] = static_cast<char>(std::tolower(mixed[letter]));
    // The recipient is sound Bech32 with the wrong prefix, and the last text is a prefix with no
    // data or checksum.
    for (const std::string& bad : {flipped, mixed, recipient, std::string("AGE-SECRET-KEY-1")})
        EXPECT_FALSE(parse_identity_text(bad)) << bad;
    EXPECT_FALSE(parse_recipient_text(std::string(text.view())));
}

TEST_F(AgeTest, Base64IsCanonicalAndUnpadded) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Bits left over after the last whole byte must be zero. "AA" carries 12 bits for one byte and
    // its last four are zero, while "AB" ends in 0001. A single letter has six bits, too few for a
    // byte.
    for (const Case& c : std::vector<Case>{{"", true}, {"AA", true}, {"AB", false}, {"AA==", false},
                                           {"AAA", true}, {"AAB", false}, {"A", false}, {"AA A", false}})
        EXPECT_EQ(detail::unbase64_raw(c.text).has_value(), c.ok) << c.text;
    EXPECT_EQ(detail::base64_raw(bytes_of("ab")), "YWI");
}

// Replaces the first `from` in the file's header by `to`.
Bytes edited(const Bytes& file, std::string_view from, std::string_view to) {
    std::string text = text_of(file);
    // The header stands at the front of the file, so the first match is found there before any
    // chance match in the payload.
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return bytes_of(text);
}

TEST_F(AgeTest, EachDamageFallsIntoItsClass) {
    const SecretString passphrase = SecretString::copy_of("open sesame");
    const SecretBuffer identity = fresh_identity();
    const SecretBuffer identities[] = {identity.clone()};
    const Bytes plain = plaintext_of(65537);
    const Bytes by_pass = *encrypt(plain, PassphraseRecipient{&passphrase, 10});
    const Bytes by_key = *encrypt(plain, KeyRecipient{public_key_of(identity)});
    const std::size_t pass_header = parse_header(by_pass)->bytes;
    const std::size_t key_header = parse_header(by_key)->bytes;
    // The version line and its newline take 22 bytes, so this is the opening line of the X25519
    // stanza, newline included. Its body line follows directly, at 22 plus this length.
    const std::string x25519_line = text_of(by_key).substr(22, text_of(by_key).find('\n', 22) - 22 + 1);

    auto flip = [](Bytes b, std::size_t at) {
        b[at] ^= 1;
        return b;
    };
    // A base64 letter changed into another, so the text stays well formed.
    auto change = [](Bytes b, std::size_t at) {
        // Not for the last letter of a base64 run, where spare bits must stay zero. That is why
        // the MAC is changed five bytes before the header's end, three letters ahead of its last
        // one.
        b[at] = b[at] == 'A' ? 'B' : 'A';
        return b;
    };
    auto cut = [](Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    struct Case {
        std::string name;
        Bytes file;
        bool with_passphrase;
        Failure expected;
    };
    // Matches the whole last argument of the scrypt line, here " 10" and its newline.
    const std::string scrypt_factor = " " + parse_header(by_pass)->stanzas[0].args[2] + "\n";
    // Cutting the last chunk leaves a first chunk that is whole but not marked as final, so the
    // missing end is noticed. An altered recipient body no longer unwraps the file key, which
    // looks the same as a file for someone else: NoMatch. A changed MAC leaves that key intact,
    // hence HeaderMac. Four more letters make the 43-letter body decode to 35 bytes instead of 32.
    // A leading zero in the factor is malformed, whatever its value.
    const std::vector<Case> cases{
        {"not age", bytes_of("hello"), false, Failure::UnknownFormat},
        {"version 2", edited(by_key, "/v1\n", "/v2\n"), false, Failure::UnknownFormat},
        {"header cut", cut(by_key, 40), false, Failure::Read},
        {"no nonce", cut(by_key, key_header + 10), false, Failure::Read},
        {"last byte cut", cut(by_key, by_key.size() - 1), false, Failure::Read},
        {"last chunk cut", cut(by_key, key_header + 16 + 65536 + 16), false, Failure::Read},
        {"chunk extended", [&] { Bytes b = by_key; b.insert(b.end(), 17, 0); return b; }(), false, Failure::Read},
        {"payload altered", flip(by_key, key_header + 100), false, Failure::Read},
        {"MAC altered", edited(by_key, "--- ", "--- A"), false, Failure::MalformedHeader},
        {"MAC changed", change(by_key, key_header - 5), false, Failure::HeaderMac},
        {"recipient body altered", change(by_key, x25519_line.size() + 22 + 3), false, Failure::NoMatch},
        {"scrypt beside X25519", edited(by_pass, "\n---", "\n" + x25519_line + "---"), true, Failure::MalformedHeader},
        {"body line too long", edited(by_key, "\n---", "AAAA\n---"), false, Failure::MalformedHeader},
        {"passphrase payload altered", flip(by_pass, pass_header + 20), true, Failure::Read},
        {"work factor 0 padded", edited(by_pass, scrypt_factor, " 010\n"), true, Failure::MalformedHeader},
        {"work factor 15", edited(by_pass, scrypt_factor, " 15\n"), true, Failure::TooMuchWork},
    };
    for (const Case& c : cases) {
        auto opened = c.with_passphrase ? decrypt(c.file, passphrase, kCap) : decrypt(c.file, identities, kCap);
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error().kind, c.expected) << c.name << ": " << opened.error().detail;
    }
}

TEST_F(AgeTest, AWrongOrUntrimmedPassphraseIsADecryptionFailure) {
    const SecretString passphrase = SecretString::copy_of(" spaced ");
    const Bytes sealed = *encrypt(plaintext_of(10), PassphraseRecipient{&passphrase, 10});
    // The spaces at both ends and the letter case all count. If either side trimmed its input,
    // "spaced" would open the file.
    for (std::string_view wrong : {"spaced", " spaced", "Spaced ", ""}) {
        auto opened = decrypt(sealed, SecretString::copy_of(wrong), kCap);
        ASSERT_FALSE(opened) << wrong;
        EXPECT_EQ(opened.error().kind, Failure::Decryption);
    }
    const SecretBuffer none[] = {fresh_identity()};
    // A key does not fit a passphrase file at all, so this is NoMatch and not the Decryption
    // failure of a wrong passphrase.
    EXPECT_EQ(decrypt(sealed, none, kCap).error().kind, Failure::NoMatch);
}

// However fast this computer, a file asking scrypt for more than 1 GiB is
// refused before any work is done.
TEST_F(AgeTest, AWorkFactorAboveTwentyIsRefusedOnAFastComputer) {
    const SecretString passphrase = SecretString::copy_of("p");
    const Bytes sealed = *encrypt(plaintext_of(1), PassphraseRecipient{&passphrase, 10});
    // A measured 18 would leave room for more, but the limit stops at `kMaxWorkFactor`.
    MeasuredWorkFactorProbe::set(18);
    EXPECT_EQ(work_factor_limit(), kMaxWorkFactor);
    // With age's block size of 8, scrypt needs 1 GiB at factor 20 and twice that at 21, the first
    // value refused.
    for (std::string_view factor : {" 21\n", " 22\n", " 63\n"}) {
        auto opened = decrypt(edited(sealed, " 10\n", factor), passphrase, kCap);
        ASSERT_FALSE(opened) << factor;
        EXPECT_EQ(opened.error().kind, Failure::TooMuchWork) << factor;
    }
}

TEST_F(AgeTest, APlaintextPastTheCapIsTooBig) {
    const SecretBuffer identity = fresh_identity();
    const SecretBuffer identities[] = {identity.clone()};
    const Bytes sealed = *encrypt(plaintext_of(1000), KeyRecipient{public_key_of(identity)});
    // The cap is inclusive: 1000 bytes fit a cap of 1000 and fail at 999.
    EXPECT_TRUE(decrypt(sealed, identities, 1000));
    EXPECT_EQ(decrypt(sealed, identities, 999).error().kind, Failure::TooBig);
}

TEST(AgeWorkFactor, IsMeasuredOnceWithinItsBounds) {
    // Clears any set value, so that the factor has to come from a measurement.
    MeasuredWorkFactorProbe::set(std::nullopt);
    const int factor = one_second_work_factor();
    EXPECT_GE(factor, 10);
    EXPECT_LE(factor, kMaxWorkFactor);
    // Two timings could differ, so the second call must return the first result.
    EXPECT_EQ(one_second_work_factor(), factor);
}

}  // namespace
}  // namespace orvane::archive::age
