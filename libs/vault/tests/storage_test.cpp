/*
 * Saves and loads the vault file in a temporary directory and checks what stays on disk when a
 * file is missing, damaged, unreadable, newer or from another vault. A save looks at the live file
 * first, keeps it as vault.json.bak or puts it in quarantine, and writes through a temporary file
 * that is renamed into place. A load falls back to the previous generation when the live file is
 * missing or corrupt, and says why in a note. StorageHooks replace the clock, the pauses and the
 * rename, so failures and times can be scripted.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fake_protector.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"
#include "temp_dir.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::read_text;
using testing::write_text;
namespace fs = std::filesystem;

class Storage : public ::testing::Test {
protected:
    testing::TempDir dir;
    Key ark = testing::key_of(1);
    // make() reads ark, so ark has to be declared above this member.
    VaultFile file = make();

    // Each call gives a vault with its own vault id, even though the keys are the same. The tests
    // use that to get a foreign vault.
    VaultFile make() {
        VaultFile f = *new_vault_file(ark, testing::key_of(2), Instant{1700000000, 0});
        RecoveryProtector r(testing::key_of(3));
        add_protector(f, ark, r, Instant{1700000000, 0});
        return f;
    }
    fs::path live() const { return dir / "vault.json"; }
    fs::path bak() const { return dir / "vault.json.bak"; }
    std::string text_of(const VaultFile& f) { return *serialize_vault_file(f); }
};

TEST_F(Storage, FirstSaveWritesOnlyTheLiveFileWithPrivateMode) {
    EXPECT_EQ(load_vault(dir.path()).error().text(), "No vault file found");
    ASSERT_TRUE(save_vault_file(file, dir.path(), false, false));
    EXPECT_EQ(read_text(live()), text_of(file));
    EXPECT_FALSE(fs::exists(bak()));
    EXPECT_FALSE(fs::exists(dir / "vault.json.tmp"));
    struct stat st {};
    ::stat(live().c_str(), &st);
    // The mask removes the file type bits; only the owner may read and write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto loaded = load_vault(dir.path());
    ASSERT_TRUE(loaded);
    // An empty note means that the live file itself was used, without the fallback.
    EXPECT_FALSE(loaded->note);
    EXPECT_EQ(text_of(loaded->file), text_of(file));
}

TEST_F(Storage, LaterSavesKeepThePreviousGeneration) {
    ASSERT_TRUE(save_vault_file(file, dir.path(), false, false));
    std::string first = read_text(live());
    VaultFile next = file;
    next.extra["note"] = "second";
    ASSERT_TRUE(save_vault_file(next, dir.path(), false, false));
    EXPECT_EQ(read_text(bak()), first);
    EXPECT_EQ(read_text(live()), text_of(next));
    next.extra["note"] = "third";
    // With the third argument true, both generations receive the new text. "second" is gone from
    // the disk, whereas the save before had moved "first" to the .bak file.
    ASSERT_TRUE(save_vault_file(next, dir.path(), true, false));
    EXPECT_EQ(read_text(bak()), text_of(next));
    EXPECT_EQ(read_text(live()), text_of(next));
}

TEST_F(Storage, LoadFallsBackToThePreviousGeneration) {
    write_text(bak(), text_of(file));
    auto missing = load_vault(dir.path());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->note, "vault.json is missing");
    // An empty object parses as JSON but has no version, which counts as corrupt, so the previous
    // generation is used.
    write_text(live(), "{}");
    auto damaged = load_vault(dir.path());
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->note, "vault.json is corrupt: no version");
    write_text(bak(), "[]");
    // With no usable generation the error gives the reason for each file, the live one first.
    EXPECT_EQ(load_vault(dir.path()).error().text(),
              "vault.json and vault.json.bak are both unusable (vault.json is corrupt: no version; "
              "vault.json.bak is corrupt: not a JSON object)");
    fs::remove(bak());
    EXPECT_EQ(load_vault(dir.path()).error().text(),
              "vault.json and vault.json.bak are both unusable (vault.json is corrupt: no version; "
              "vault.json.bak is missing)");
}

TEST_F(Storage, NewerVersionStopsLoadAndSave) {
    std::string newer = text_of(file);
    // The 12 characters replaced are the quoted name, the colon, one space and the digit. This
    // relies on the serializer writing that space; without a match, replace would throw.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    write_text(live(), newer);
    write_text(bak(), text_of(file));
    // A newer file isn't treated as damaged: the load stops, though the .bak file beside it is
    // usable. Falling back would quietly bring up older content.
    EXPECT_EQ(load_vault(dir.path()).error().kind(), VaultError::Kind::UnsupportedVersion);
    EXPECT_EQ(save_vault_file(file, dir.path(), false, false).error().kind(), VaultError::Kind::UnsupportedVersion);
    EXPECT_EQ(read_text(live()), newer);
    fs::remove(live());
    // A newer .bak file stops the save too, even with no live file, because it may be the only
    // copy of that vault.
    write_text(bak(), newer);
    auto r = save_vault_file(file, dir.path(), false, false);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().text().find("vault.json.bak"), std::string::npos) << r.error().text();
    EXPECT_FALSE(fs::exists(live()));
}

TEST_F(Storage, LabelsShowBytesThatAreNotUtf8AsReplacementCharacters) {
    // An overlong "/" (two ill-formed bytes) and a truncated sequence (one).
    const fs::path odd = dir / "v\xC0\xAF\xE2\x82.json";
    // The content is corrupt on purpose, since the label shows up only in an error text.
    write_text(odd, "{}");
    auto r = read_vault_file(odd);
    ASSERT_FALSE(r);
    // Three replacement characters are expected: one for each byte of the overlong form and one
    // for the whole truncated sequence.
    EXPECT_NE(r.error().text().find("v\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.json"), std::string::npos) << r.error().text();
}

TEST_F(Storage, AnUnreadableLiveFileIsNeverReplaced) {
    fs::create_directories(live());  // reading it fails with a system error
    auto r = save_vault_file(file, dir.path(), false, false);
    ASSERT_FALSE(r);
    // A read error says nothing about the content, so the file counts as neither missing nor
    // corrupt, and the save stops before writing a temporary file.
    EXPECT_EQ(r.error().kind(), VaultError::Kind::Io);
    EXPECT_TRUE(r.error().text().starts_with("read vault.json failed: ")) << r.error().text();
    EXPECT_EQ(load_vault(dir.path()).error().kind(), VaultError::Kind::Io);
    EXPECT_FALSE(fs::exists(dir / "vault.json.tmp"));
}

TEST_F(Storage, DamagedLiveFileIsQuarantined) {
    write_text(live(), "not json");
    write_text(bak(), "old bak");
    StorageHooks hooks = StorageHooks::system();
    // Fixes the clock, because the quarantine name contains the time: 1741944600 is 09:30:00 UTC
    // on 14 March 2025.
    hooks.now = [] { return Instant{1741944600, 0}; };
    ASSERT_TRUE(save_vault_file(file, dir.path(), false, false, hooks));
    EXPECT_EQ(read_text(dir / "quarantine" / "vault.json.20250314T093000.000Z.corrupt"), "not json");
    // The damaged text must not become the previous generation, so .bak keeps what it had.
    EXPECT_EQ(read_text(bak()), "old bak");
    EXPECT_EQ(read_text(live()), text_of(file));
}

TEST_F(Storage, AnotherVaultsFileIsNeverReplaced) {
    ASSERT_TRUE(save_vault_file(file, dir.path(), false, false));
    std::string before = read_text(live());
    VaultFile other = make();
    auto r = save_vault_file(other, dir.path(), false, false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), "refusing to replace vault.json: it belongs to vault " + file.vault_id.to_string() +
                                    ", not " + other.vault_id.to_string());
    // The refusal comes before anything is written, so the live file is unchanged and no .bak
    // appears.
    EXPECT_EQ(read_text(live()), before);
    EXPECT_FALSE(fs::exists(bak()));
    // Same data key: the rotation's adoption may replace it.
    VaultFile same_key = file;
    same_key.vault_id = *random_uuid();
    // The same vault under a new id is refused by default and accepted only when the caller passes
    // both flags.
    EXPECT_FALSE(save_vault_file(same_key, dir.path(), false, false));
    EXPECT_TRUE(save_vault_file(same_key, dir.path(), true, true));
}

TEST_F(Storage, BackupCopyKeepsOnlyRecoveryAndPasskeyEntries) {
    testing::FakeProtector tpm(ProtectorKind(ProtectorKind::Tag::tpm));
    testing::FakeProtector dpapi(ProtectorKind(ProtectorKind::Tag::dpapi));
    ASSERT_TRUE(add_protector(file, ark, tpm, Instant{}));
    ASSERT_TRUE(add_protector(file, ark, dpapi, Instant{}));
    ASSERT_TRUE(save_vault_backup_copy(file, dir.path(), false));
    auto copy = read_vault_file(dir / "vault.backup.json");
    ASSERT_TRUE(copy);
    // The file held three entries. The two device-bound ones are left out and the recovery entry
    // from make() remains.
    ASSERT_EQ(copy->protectors.size(), 1u);
    EXPECT_EQ(copy->protectors[0].kind.tag(), ProtectorKind::Tag::recovery);
    VaultFile other = make();
    // The backup copy has the same ownership rule as the live file.
    EXPECT_EQ(save_vault_backup_copy(other, dir.path(), false).error().kind(), VaultError::Kind::ForeignVault);
}

TEST(ReplaceFile, RetriesTransientErrorsWithGrowingPauses) {
    testing::TempDir dir;
    write_text(dir / "a", "x");
    std::vector<long> pauses;
    int failures_left = 3;
    StorageHooks hooks = StorageHooks::system();
    // Records the pauses instead of sleeping, so the test takes no time.
    hooks.sleep = [&](std::chrono::milliseconds d) { pauses.push_back(d.count()); };
    hooks.rename = [&](const char* a, const char* b) {
        // The first three calls fail and the fourth does the rename, which gives three pauses.
        if (failures_left-- > 0) {
            errno = EACCES;
            return -1;
        }
        return ::rename(a, b);
    };
    ASSERT_TRUE(replace_file(dir / "a", dir / "b", hooks));
    EXPECT_EQ(pauses, (std::vector<long>{50, 100, 200}));
    EXPECT_EQ(read_text(dir / "b"), "x");

    pauses.clear();
    int calls = 0;
    hooks.rename = [&](const char*, const char*) {
        ++calls;
        // errno has to be set before returning, since replace_file decides from it whether to try
        // again.
        errno = EBUSY;
        return -1;
    };
    auto r = replace_file(dir / "b", dir / "c", hooks);
    ASSERT_FALSE(r);
    EXPECT_EQ(calls, 10);
    // Ten attempts have nine pauses between them. The pause doubles from 50 ms up to 1600 and is
    // then held at 2000, and none follows the last attempt.
    EXPECT_EQ(pauses, (std::vector<long>{50, 100, 200, 400, 800, 1600, 2000, 2000, 2000}));
    EXPECT_TRUE(r.error().text().starts_with("replace c failed: "));

    calls = 0;
    hooks.rename = [&](const char*, const char*) {
        ++calls;
        // Waiting doesn't bring back a missing file, so this error ends the attempts after one
        // call.
        errno = ENOENT;
        return -1;
    };
    EXPECT_FALSE(replace_file(dir / "b", dir / "c", hooks));
    EXPECT_EQ(calls, 1);
}

TEST_F(Storage, FailedFinalRenameLeavesTheLiveFileAndNoTemporaries) {
    ASSERT_TRUE(save_vault_file(file, dir.path(), false, false));
    std::string before = read_text(live());
    StorageHooks hooks = StorageHooks::system();
    hooks.rename = [](const char* a, const char* b) {
        // The suffix matches vault.json but not vault.json.bak, so only the last step fails and
        // the steps before it really happen.
        if (std::string_view(b).ends_with("vault.json")) {
            errno = EIO;
            return -1;
        }
        return ::rename(a, b);
    };
    VaultFile next = file;
    next.extra["x"] = 1;
    EXPECT_EQ(save_vault_file(next, dir.path(), false, false, hooks).error().text().substr(0, 7), "replace");
    EXPECT_EQ(read_text(live()), before);
    // The new text had been written to the temporary file by then, so the failed save has to
    // remove it.
    EXPECT_FALSE(fs::exists(dir / "vault.json.tmp"));
}

}  // namespace
}  // namespace orvane::vault
