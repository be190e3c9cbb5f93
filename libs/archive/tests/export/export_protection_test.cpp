/*
 * Pins down the rules for protecting an export: which passphrases are accepted, how a choice word
 * selects a passphrase or the vault's own identity, and which vault can open a sealed archive
 * again. The fixture gives the protected cases a session with a random ark, and the opening test
 * follows one archive from parsing through sealing to decrypting. Refusals are compared as whole
 * JSON strings, so key order and argument types count too.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <string>

#include "archive_fixtures.hpp"
#include "orvane/archive/export_protection.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/measured_work_factor_probe.hpp"

namespace orvane::archive {
namespace {

using base::SecretString;

TEST(ExportPassphrase, CountsCharactersAsTypedAndTheirVariety) {
    struct Case {
        std::string passphrase;
        std::string want;  // "" when accepted
    };
    // Replacing five bytes by five keeps the long rows at exactly 1024 and 1025 characters. Blanks
    // count towards the length: two of them plus "twelve chr" make 12. "abcdABCDabcdABCD" has
    // eight distinct bytes and is refused, while "abcd abcd abcd" passes with five, so variety is
    // no plain count of distinct bytes.
    const std::vector<Case> cases{
        {"", R"({"code":"PASSPHRASE_EMPTY","args":{}})"},
        {" \t\u3000 ", R"({"code":"PASSPHRASE_EMPTY","args":{}})"},
        {"short one", R"({"code":"PASSPHRASE_TOO_SHORT","args":{"chars":9,"min":12}})"},
        // Eleven scalars of two bytes each are still eleven characters.
        {"\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e4\u00f4\u00f6\u00fb\u00fc", R"({"code":"PASSPHRASE_TOO_SHORT","args":{"chars":11,"min":12}})"},
        {"  twelve chr", ""},
        {std::string(1024, 'a').replace(0, 5, "bcdef"), ""},
        {std::string(1025, 'a').replace(0, 5, "bcdef"), R"({"code":"PASSPHRASE_TOO_LONG","args":{"max":"1024"}})"},
        {"abcdABCDabcdABCD", R"({"code":"PASSPHRASE_REPEATS","args":{}})"},
        {"abcd abcd abcd", ""},
    };
    for (const Case& c : cases) {
        auto checked = check_export_passphrase(c.passphrase);
        EXPECT_EQ(checked ? std::string() : checked.error(), c.want) << c.passphrase;
    }
}

class ExportProtectionTest : public ::testing::Test {
protected:
    ExportProtectionTest() { randombytes_buf(session.ark.data(), session.ark.size()); }
    vault::VaultSession session;
    orvane::testing::CapturedLogs logs;
};

TEST_F(ExportProtectionTest, ChoosesTheRecipientByItsWord) {
    auto pass = choose_export_protection("passphrase", SecretString::copy_of(" a good long one "), &session);
    ASSERT_TRUE(pass);
    // The blanks at both ends must survive, since a trimmed passphrase would differ from the one
    // typed.
    EXPECT_EQ(std::get<PassphraseProtection>(*pass).passphrase.view(), " a good long one ");
    // "ignored" has seven characters and would fail as a passphrase, so success here shows that
    // this choice doesn't check it.
    auto kit = choose_export_protection("recovery_kit", SecretString::copy_of("ignored"), &session);
    ASSERT_TRUE(kit);
    EXPECT_TRUE(std::get<IdentityProtection>(*kit).secret.equals(vault::export_key_of(session.ark)->view()));

    struct Case {
        std::string word;
        const vault::VaultSession* session;
        std::string want;
    };
    // The word must match exactly, case and trailing blank included. The passphrase "short" goes
    // with every row but matters in the last alone, where its 5 characters are counted.
    const std::vector<Case> cases{
        {"recovery_kit", nullptr, R"({"code":"EXPORT_KEYS_LOCKED","args":{}})"},
        {"Passphrase", &session, R"({"code":"EXPORT_PROTECTION_CHOICE","args":{}})"},
        {"recovery_kit ", &session, R"({"code":"EXPORT_PROTECTION_CHOICE","args":{}})"},
        {"passphrase", &session, R"({"code":"PASSPHRASE_TOO_SHORT","args":{"chars":5,"min":12}})"},
    };
    for (const Case& c : cases) {
        auto chosen = choose_export_protection(c.word, SecretString::copy_of("short"), c.session);
        ASSERT_FALSE(chosen) << c.word;
        EXPECT_EQ(chosen.error(), c.want) << c.word;
    }
}

TEST_F(ExportProtectionTest, AKitExportOpensWithTheVaultsIdentitiesOnly) {
    // Set through a static call, so the value lives outside the fixture; the closing call with
    // nullopt clears it.
    age::MeasuredWorkFactorProbe::set(10);
    const LosslessArchive archive = *parse_lossless_archive(fixtures::archive_with_task(fixtures::task_text()));
    auto kit = choose_export_protection("recovery_kit", {}, &session);
    ASSERT_TRUE(kit);
    const age::Bytes sealed = *seal_export(archive, archive.exported_at, *kit, base::Logger::null());

    const auto identities = export_identities(&session, logs.logger());
    ASSERT_FALSE(identities.empty());
    auto opened = decrypt_export_file(sealed, identities, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->opened_with, OpenedWith::recovery_kit);

    EXPECT_TRUE(export_identities(nullptr, logs.logger()).empty());
    vault::VaultSession other;
    randombytes_buf(other.ark.data(), other.ark.size());
    // The file is the same as above and only the identities differ, so the error has to name the
    // wrong vault.
    EXPECT_EQ(decrypt_export_file(sealed, export_identities(&other, logs.logger()), nullptr).error(),
              ipc::OpenError::other_vault);
    age::MeasuredWorkFactorProbe::set(std::nullopt);
}

}  // namespace
}  // namespace orvane::archive
