/*
 * Seals an archive into age files, by identity and by passphrase, and opens them again with
 * decrypt_export_file. The fixture gives each test a one-task archive and a new identity, and its
 * helpers return sealed bytes for the tests to open or damage. The fault table spoils one layer at
 * a time, from the file prefix through header, key and payload to the JSON inside, and ties each
 * to its OpenError.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <string>

#include "archive_fixtures.hpp"
#include "orvane/archive/export_file.hpp"
#include "orvane/testing/measured_work_factor_probe.hpp"

namespace orvane::archive {
namespace {

using namespace fixtures;
using base::SecretBuffer;
using base::SecretString;
using ipc::OpenError;

SecretBuffer fresh_identity() {
    SecretBuffer key(32);
    randombytes_buf(key.data(), key.size());
    return key;
}

class ExportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes passphrase files cheap to seal, and fixes the scrypt stanza's last argument at 10,
        // the text that EachFaultIsItsOpenError searches for and replaces.
        age::MeasuredWorkFactorProbe::set(10);
        archive = *parse_lossless_archive(archive_with_task(task_text()));
    }
    // The factor is static and outlives the fixture, so it is cleared for tests that run later in
    // the same process.
    void TearDown() override { age::MeasuredWorkFactorProbe::set(std::nullopt); }

    age::Bytes sealed_by_key() {
        return *seal_export(archive, archive.exported_at, IdentityProtection{identity.clone()}, base::Logger::null());
    }
    age::Bytes sealed_by_passphrase(std::string_view passphrase) {
        return *seal_export(archive, archive.exported_at, PassphraseProtection{SecretString::copy_of(passphrase)}, base::Logger::null());
    }
    // Any plaintext, sealed to the identity.
    age::Bytes sealed_text(std::string_view text) {
        // Goes round seal_export, so that a file with sound encryption can hold a document that is
        // wrong.
        return *age::encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                             age::KeyRecipient{age::public_key_of(identity)});
    }

    LosslessArchive archive;
    SecretBuffer identity = fresh_identity();
};

TEST_F(ExportFileTest, OpensByIdentityAndByPassphraseWithTheSameArchive) {
    // The matching identity stands second, so opening has to go on after the first one fails.
    const SecretBuffer identities[] = {fresh_identity(), identity.clone()};
    auto by_key = decrypt_export_file(sealed_by_key(), identities, nullptr);
    ASSERT_TRUE(by_key);
    EXPECT_EQ(by_key->opened_with, OpenedWith::recovery_kit);
    EXPECT_EQ(by_key->manifest, manifest_of(archive, archive.exported_at));
    EXPECT_EQ(*parse_lossless_archive(by_key->archive.view()), archive);

    const std::string long_passphrase(1024, 'x');
    const SecretString typed = SecretString::copy_of(long_passphrase);
    auto by_pass = decrypt_export_file(sealed_by_passphrase(long_passphrase), {}, &typed);
    ASSERT_TRUE(by_pass);
    EXPECT_EQ(by_pass->opened_with, OpenedWith::passphrase);
    EXPECT_EQ(*parse_lossless_archive(by_pass->archive.view()), archive);
}

TEST_F(ExportFileTest, EachFaultIsItsOpenError) {
    const SecretBuffer ours[] = {identity.clone()};
    const SecretBuffer others[] = {fresh_identity()};
    const SecretString right = SecretString::copy_of("right one");
    const SecretString spaced = SecretString::copy_of("right one ");
    const age::Bytes by_key = sealed_by_key();
    const age::Bytes by_pass = sealed_by_passphrase("right one");
    const std::string key_text(by_key.begin(), by_key.end());
    const std::string pass_text(by_pass.begin(), by_pass.end());
    // The length of the header. The 16-byte payload nonce follows it, so cutting at key_header +
    // 15 leaves the nonce one byte short.
    const std::size_t key_header = age::parse_header(by_key)->bytes;
    auto bytes = [](std::string_view s) { return age::Bytes(s.begin(), s.end()); };
    auto flip = [](age::Bytes b, std::size_t at) {
        b[at] ^= 1;
        return b;
    };
    // The version line with its newline takes 22 bytes, so this is the key file's second line, its
    // newline included.
    const std::string x25519_line = key_text.substr(22, key_text.find('\n', 22) - 22 + 1);
    std::string two_stanzas = pass_text;
    two_stanzas.insert(two_stanzas.find("\n---") + 1, x25519_line);
    std::string high_work = pass_text;
    // The edit also spoils the header MAC, but checking that needs the file key, which costs the
    // full scrypt work. too_much_work therefore shows that the factor is refused before any key is
    // derived.
    high_work.replace(high_work.find(" 10\n"), 4, " 21\n");
    std::string mac_changed = key_text;
    // Counts back past the newline and the last MAC character. That last one holds only four bits
    // of the 32-byte MAC, so a swap there might not be valid base64; this one holds six, and A or
    // B always gives a different, well-formed MAC.
    mac_changed[key_header - 3] = mac_changed[key_header - 3] == 'A' ? 'B' : 'A';
    const std::string document = std::string(write_export_document(archive, archive.exported_at).view());
    auto with = [&](std::string_view from, std::string_view to) {
        std::string d = document;
        d.replace(d.find(from), from.size(), to);
        return d;
    };

    // The span and the pointer only refer to the arrays and strings above, which must outlive the
    // table.
    struct Case {
        std::string name;
        age::Bytes file;
        std::span<const SecretBuffer> identities;
        const SecretString* passphrase;
        OpenError want;
    };
    // The trailing space in spaced must matter: a passphrase is not trimmed. Byte size - 20 lies
    // in the ciphertext, just before the final 16-byte tag. In "newer but not ours", offset 11 is
    // where the mark's text starts, and the replacement has the same 13 characters, so the JSON
    // stays valid and only the mark is wrong.
    const std::vector<Case> cases{
        {"empty", {}, ours, nullptr, OpenError::not_orvane},
        {"18 bytes of the prefix", bytes("age-encryption.org"), ours, nullptr, OpenError::not_orvane},
        {"version 2", bytes("age-encryption.org/v2\n-> X\n\n--- A\n"), ours, nullptr, OpenError::not_orvane},
        {"header breaks off", bytes(key_text.substr(0, 40)), ours, nullptr, OpenError::tampered},
        {"no nonce", bytes(key_text.substr(0, key_header + 15)), ours, nullptr, OpenError::tampered},
        {"scrypt and X25519", bytes(two_stanzas), {}, &right, OpenError::tampered},
        {"no identity at hand", by_key, {}, nullptr, OpenError::other_vault},
        {"another vault", by_key, others, nullptr, OpenError::other_vault},
        {"passphrase not given", by_pass, ours, nullptr, OpenError::needs_passphrase},
        {"wrong passphrase", by_pass, {}, &spaced, OpenError::wrong_passphrase},
        {"too much work", bytes(high_work), {}, &right, OpenError::too_much_work},
        {"payload byte", flip(by_key, by_key.size() - 20), ours, nullptr, OpenError::tampered},
        {"passphrase payload byte", flip(by_pass, by_pass.size() - 20), {}, &right, OpenError::tampered},
        {"header MAC", bytes(mac_changed), ours, nullptr, OpenError::tampered},
        {"newer", sealed_text(with(R"("format_version":1)", R"("format_version":2)")), ours, nullptr, OpenError::newer},
        {"newer but not ours",
         sealed_text(with(R"("format_version":1)", R"("format_version":2)").replace(11, 13, "other-export!")), ours,
         nullptr, OpenError::not_orvane},
        {"archive an array", sealed_text(document.substr(0, document.find(R"("archive":)") + 10) + "[]}"), ours, nullptr,
         OpenError::not_orvane},
        {"not JSON", sealed_text("hello"), ours, nullptr, OpenError::not_orvane},
    };
    for (const Case& c : cases) {
        auto opened = decrypt_export_file(c.file, c.identities, c.passphrase);
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error(), c.want) << c.name;
    }
}

TEST_F(ExportFileTest, SealsAnEmptyArchiveWithOneStanzaOfItsKind) {
    archive.tasks.clear();
    const age::Bytes by_key = sealed_by_key();
    const age::Bytes by_pass = sealed_by_passphrase("p");
    auto key_file = sniff_export_file(by_key);
    auto pass_file = sniff_export_file(by_pass);
    ASSERT_TRUE(key_file && pass_file);
    EXPECT_FALSE(is_passphrase_file(*key_file));
    ASSERT_EQ(key_file->header.stanzas.size(), 1u);
    EXPECT_EQ(key_file->header.stanzas[0].tag(), "X25519");
    EXPECT_TRUE(is_passphrase_file(*pass_file));
    const SecretBuffer ours[] = {identity.clone()};
    EXPECT_EQ(decrypt_export_file(by_key, ours, nullptr)->manifest.counts, ExportCounts{});
    // Sealing the same archive to the same key again must give other bytes, as each file gets
    // fresh random keys.
    EXPECT_NE(by_key, sealed_by_key());
}

}  // namespace
}  // namespace orvane::archive
