/*
 * Tests the lock policy, a sealed file beside the database that repeats its lock settings,
 * passcode, wrong tries and locked tasks. The tests go from the plain envelope through saving,
 * loading and building the policy to applying it. The last group runs the check after boot, where
 * the way the vault was opened decides whether the file strengthens the database or the database
 * simply rewrites the file. Helpers write settings, records and forged files first, and the
 * results are read back from the database, the file and the log.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "orvane/base/files.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

namespace fs = std::filesystem;

// Makes base64 of a chosen length that no key has sealed. It is good enough for reading the
// envelope, which looks at the form, but not for opening the policy.
std::string sealed_of(std::size_t bytes) { return vault::base64_encode(vault::Bytes(bytes, 7)); }

TEST(LockPolicyEnvelope, ReadsObjectAndArrayAndRefusesBrokenForms) {
    const std::string blob = sealed_of(48);
    // White space around the object and an unknown field are accepted. The array form below
    // carries the same three values by position: version, flag, sealed text.
    auto object = read_lock_policy_envelope(" \n{\"v\":1,\"lock_on\":true,\"sealed\":\"" + blob + "\",\"later\":[1]}\r\n");
    auto array = read_lock_policy_envelope("[1,true,\"" + blob + "\"]");
    ASSERT_TRUE(object) << object.error();
    ASSERT_TRUE(array) << array.error();
    EXPECT_EQ(object->v, 1);
    EXPECT_TRUE(object->lock_on);
    EXPECT_EQ(object->sealed, array->sealed);
    EXPECT_EQ(object->lock_on, array->lock_on);

    struct Case {
        std::string text;
        // An empty text is found in any error, so those rows check the refusal and not its
        // wording.
        std::string error_has;
    };
    // A repeated field is refused instead of letting one of the two values win, and types are
    // strict: neither "1" for the version nor 1 for the flag will do. Sealed data of 39 bytes is
    // too short, while the 48 bytes above are accepted.
    const std::vector<Case> refused = {
        {"{\"v\":1,\"lock_on\":true,\"lock_on\":false,\"sealed\":\"" + blob + "\"}", "lock_on"},
        {"{\"v\":1,\"sealed\":\"" + blob + "\"}", "lock_on"},
        {"{\"v\":1,\"lock_on\":true,\"sealed\":\"" + sealed_of(39) + "\"}", ""},
        {"{\"v\":\"1\",\"lock_on\":true,\"sealed\":\"" + blob + "\"}", "v"},
        {"{\"v\":1,\"lock_on\":1,\"sealed\":\"" + blob + "\"}", "lock_on"},
        {"{\"v\":1,\"lock_on\":true,\"sealed\":\"not base64!\"}", ""},
        {"[1,true]", "3"},
        {"{\"v\":1,\"lock_on\":true,\"sealed\":\"" + blob + "\"} x", ""},
        {"true", ""},
    };
    for (const auto& c : refused) {
        auto r = read_lock_policy_envelope(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.error().find(c.error_has), std::string::npos) << r.error();
    }
}

struct PolicyTest : testing::LockFixture {
    // Fills every field the tests compare, so that a field lost in saving or loading makes the
    // round trip unequal.
    LockPolicy sample() {
        LockPolicy p;
        p.app_lock = "hello";
        p.idle_minutes = 15;
        p.lock_method = "passcode";
        p.passcode = R"({"kind":"pin","phc":"x"})";
        p.failures = R"({"count":3,"last_ms":1,"up_ms":2})";
        p.locked_tasks = {"00000000-0000-4000-8000-00000000000a"};
        return p;
    }
    fs::path file() { return dir / kLockPolicyFile; }
    // The result is one of three: the policy, PolicyMissing when there is no file, or
    // PolicyInvalid when there is one that does not open.
    LoadedPolicy load() { return load_lock_policy(dir, host.ark, host.vault_id); }
    base::Logger log() { return base::Logger(router, "orvane_app_lib::lock_policy"); }
};

TEST_F(PolicyTest, OpensOnlyWithTheVaultsKeyAndItsAssociatedData) {
    ASSERT_TRUE(save_lock_policy(dir, host.ark, host.vault_id, sample()));
    auto loaded = load();
    ASSERT_TRUE(std::holds_alternative<LockPolicy>(loaded));
    EXPECT_EQ(std::get<LockPolicy>(loaded), sample());
    // Reads the plain flag from the folder alone; no key is passed, so it also works before the
    // vault is open.
    EXPECT_EQ(lock_policy_lock_on(dir), true);
    auto text = *base::read_file(file());
    EXPECT_EQ(text.find("passcode"), std::string::npos) << "nothing readable outside the seal";

    EXPECT_TRUE(std::holds_alternative<PolicyInvalid>(load_lock_policy(dir, *vault::generate_key(), host.vault_id)));
    // The key is right here and the vault ID is not. The ID is bound into the seal, so a file from
    // another vault does not open.
    EXPECT_TRUE(std::holds_alternative<PolicyInvalid>(load_lock_policy(dir, host.ark, *base::Uuid::new_v4())));
    // Flipping the plain flag breaks the seal.
    auto flipped = text;
    // The 14 characters are the quoted name, the colon and the old value. The sealed part stays
    // untouched, so the failure can come just from the plain flag being bound to it.
    flipped.replace(flipped.find("\"lock_on\":true"), 14, "\"lock_on\":false");
    ASSERT_TRUE(base::write_file_atomically(file(), flipped));
    EXPECT_TRUE(std::holds_alternative<PolicyInvalid>(load()));
    // The flag is read without checking the seal and follows the changed text. Whoever needs a
    // reliable answer has to load the policy with the key.
    EXPECT_EQ(lock_policy_lock_on(dir), false);
    auto v2 = text;
    // Starts again from the untouched text, so the version is the one difference from a valid
    // file.
    v2.replace(v2.find("\"v\":1"), 5, "\"v\":2");
    ASSERT_TRUE(base::write_file_atomically(file(), v2));
    EXPECT_TRUE(std::holds_alternative<PolicyInvalid>(load()));
    fs::remove(file());
    EXPECT_TRUE(std::holds_alternative<PolicyMissing>(load()));
    EXPECT_EQ(lock_policy_lock_on(dir), std::nullopt);
}

TEST_F(PolicyTest, SavingTheSamePolicyTwiceWritesOnce) {
    EXPECT_EQ(save_lock_policy(dir, host.ark, host.vault_id, sample()), true);
    // The returned value tells whether a write took place: false means the file already held this
    // policy.
    EXPECT_EQ(save_lock_policy(dir, host.ark, host.vault_id, sample()), false);
    auto changed = sample();
    changed.idle_minutes = 1;
    EXPECT_EQ(save_lock_policy(dir, host.ark, host.vault_id, changed), true);
    // The write goes through a temporary file, which must not stay behind once the save is done.
    EXPECT_FALSE(fs::exists(dir / kLockPolicyTemp));
}

TEST_F(PolicyTest, BuiltFromTheDatabase) {
    store_settings("off", 0, "hello");
    auto locked = add_task(true);
    add_task(false);
    // A locked task deleted since is no longer the policy's.
    ASSERT_TRUE(database().delete_task(add_task(true)));
    store_passcode("123456");
    auto policy = lock_policy_from_database(database());
    ASSERT_TRUE(policy);
    EXPECT_EQ(policy->app_lock, "off");
    EXPECT_EQ(policy->locked_tasks, std::vector<std::string>{locked.to_string()});
    EXPECT_TRUE(policy->passcode);
    // No wrong try was recorded, so the policy has no value here, which is different from a record
    // with a count of zero.
    EXPECT_FALSE(policy->failures);
    EXPECT_TRUE(policy_lock_on(*policy)) << "a locked task turns the plain flag on";
}

TEST_F(PolicyTest, AppliedOnlyEverStrengthens) {
    struct Case {
        std::string db_lock;
        std::uint32_t db_idle;
        std::string policy_lock;
        std::uint32_t policy_idle;
        std::string lock_after;
        std::uint32_t idle_after;
    };
    // The lock is on afterwards if either side had it on. Of the idle times the smaller one wins,
    // but 0 is weaker than any number and not the smallest: 0 against 15 gives 15, and 5 against 0
    // stays 5.
    const std::vector<Case> cases = {
        {"hello", 5, "hello", 15, "hello", 5},  {"hello", 0, "hello", 15, "hello", 15},
        {"hello", 5, "hello", 0, "hello", 5},   {"off", 60, "hello", 15, "hello", 15},
        {"hello", 5, "off", 60, "hello", 5},
    };
    for (const auto& c : cases) {
        store_settings(c.db_lock, c.db_idle);
        LockPolicy p;
        p.app_lock = c.policy_lock;
        p.idle_minutes = c.policy_idle;
        ASSERT_TRUE(apply_lock_policy(database(), p, log()));
        EXPECT_EQ(settings().app_lock, c.lock_after) << c.db_lock << c.db_idle << c.policy_lock << c.policy_idle;
        EXPECT_EQ(settings().app_lock_idle_minutes, c.idle_after) << c.db_idle << "/" << c.policy_idle;
    }
}

TEST_F(PolicyTest, AppliedPolicyBringsPasscodeWrongTriesAndLockedTasks) {
    auto task = add_task(false);
    store_passcode("999999");
    // One wrong try in the database against six in the policy: the higher count has to survive, or
    // a replaced database would give tries back.
    ASSERT_TRUE(database().put_secret(kAttemptsSecret, vault::as_bytes(write_passcode_attempts({1, 0, std::nullopt}))));
    LockPolicy p;
    p.lock_method = "passcode";
    // The cheap cost keeps the test quick; applying copies the record as text, as the comparison
    // further down shows.
    p.passcode = write_saved_passcode({PasscodeKind::pin, *hash_passcode("111111", testing::kCheapCost)});
    p.failures = write_passcode_attempts({6, 0, 5});
    // A text that is no UUID and a task the database does not have are passed over, and the real
    // task after them is still locked.
    p.locked_tasks = {"not-a-uuid", base::Uuid::new_v4()->to_string(), task.to_string()};
    ASSERT_TRUE(apply_lock_policy(database(), p, log()));
    EXPECT_TRUE(task_locked(task));
    EXPECT_EQ(settings().lock_method, "passcode");
    auto stored = *database().get_secret(kPasscodeSecret);
    EXPECT_EQ(vault::as_text((*stored).span()), *p.passcode);
    auto tries = *database().get_secret(kAttemptsSecret);
    EXPECT_EQ(parse_passcode_attempts(vault::as_text((*tries).span()))->count, 6u);
    // A policy with fewer wrong tries leaves the database's count alone; a
    // record that does not read counts as paused.
    p.failures = write_passcode_attempts({2, 0, 5});
    ASSERT_TRUE(apply_lock_policy(database(), p, log()));
    tries = *database().get_secret(kAttemptsSecret);
    EXPECT_EQ(parse_passcode_attempts(vault::as_text((*tries).span()))->count, 6u);
    p.failures = "garbled";
    ASSERT_TRUE(apply_lock_policy(database(), p, log()));
    tries = *database().get_secret(kAttemptsSecret);
    // Ten is the count at which the throttle pauses, so an unreadable record gives the strictest
    // result and not a fresh start.
    EXPECT_EQ(parse_passcode_attempts(vault::as_text((*tries).span()))->count, 10u);
    // No passcode in the policy removes the database's.
    p.passcode.reset();
    // The passcode follows the policy both ways, replaced or removed, unlike the count, which does
    // not go down.
    ASSERT_TRUE(apply_lock_policy(database(), p, log()));
    EXPECT_FALSE(*database().get_secret(kPasscodeSecret));
}

// Fills in the vault ID, the key, the opener and the opening note; the rest keeps its empty value.
// The opener is the device protector unless a test names another.
boot::OpenedVault opened_vault(const testing::FakeHost& host, boot::OpeningNote note,
                               vault::ProtectorKind::Tag opener = vault::ProtectorKind::Tag::dpapi) {
    boot::OpenedVault v{};
    v.file.vault_id = host.vault_id;
    v.ark = host.ark;
    v.opener_kind = vault::ProtectorKind(opener);
    v.opening = note;
    return v;
}

TEST_F(PolicyTest, AnotherDatabaseCameInOnlyByRestoreLeftoverOrRecoveryCode) {
    using N = boot::OpeningNote;
    // The three notes marked true bring in a database other than the one last used, and so one
    // whose settings may be weaker than the policy.
    const std::vector<std::pair<N, bool>> notes = {
        {N::Plain, false},           {N::FirstRun, false},       {N::Encrypted, false},       {N::NewEmptyDatabase, false},
        {N::RestoredMissing, true},  {N::RestoredDamaged, true}, {N::EncryptedLeftover, true},
    };
    for (auto [note, came_in] : notes) EXPECT_EQ(another_database_came_in(opened_vault(host, note)), came_in) << int(note);
    // The recovery code as opener is enough by itself, even when the note is Plain.
    EXPECT_TRUE(another_database_came_in(opened_vault(host, N::Plain, vault::ProtectorKind::Tag::recovery)));
}

TEST_F(PolicyTest, AFirstRunIsNotLocked) {
    for (auto note : {boot::OpeningNote::FirstRun, boot::OpeningNote::NewEmptyDatabase}) {
        // The check saves a new policy file. Without removing it, the second round would find the
        // first round's file and not test a missing one.
        fs::remove(file());
        check_lock_policy_after_boot(dir, opened_vault(host, note), database(), log());
        EXPECT_EQ(settings().app_lock, "off");
        auto saved = load();
        ASSERT_TRUE(std::holds_alternative<LockPolicy>(saved));
        EXPECT_EQ(std::get<LockPolicy>(saved).app_lock, "off");
        EXPECT_EQ(lock_policy_lock_on(dir), false);
    }
    // A missing file is normal on a first run, so it must neither turn the lock on nor leave the
    // warning.
    EXPECT_FALSE(logs->contains("another database came in and the lock policy is missing or changed: the app lock goes on"));
}

TEST_F(PolicyTest, AReplacedDatabaseGetsTheStrongerPolicy) {
    // The policy of the database that was there: lock on, a passcode, wrong tries, a locked task.
    auto task = add_task(false);
    // Stands for the file that stayed in the folder while the database was replaced. The task has
    // the same ID in the database that came in, so its lock can be carried over.
    LockPolicy before;
    before.app_lock = "hello";
    before.idle_minutes = 1;
    before.passcode = write_saved_passcode({PasscodeKind::pin, *hash_passcode("111111", testing::kCheapCost)});
    before.failures = write_passcode_attempts({7, 0, 1});
    before.locked_tasks = {task.to_string()};
    ASSERT_TRUE(save_lock_policy(dir, host.ark, host.vault_id, before));
    store_settings("off", 5);  // the one that came in is weaker

    check_lock_policy_after_boot(dir, opened_vault(host, boot::OpeningNote::RestoredDamaged), database(), log());
    EXPECT_EQ(settings().app_lock, "hello");
    // One minute from the policy beats the five in the database.
    EXPECT_EQ(settings().app_lock_idle_minutes, 1u);
    EXPECT_TRUE(task_locked(task));
    EXPECT_TRUE(*database().get_secret(kPasscodeSecret));
    EXPECT_TRUE(logs->contains("the lock policy was applied to the database that came in"));
    // And the file now follows the database.
    EXPECT_EQ(std::get<LockPolicy>(load()), *lock_policy_from_database(database()));
}

TEST_F(PolicyTest, AMissingOrChangedPolicyTurnsTheLockOnForADatabaseThatCameIn) {
    store_settings("off", 5);
    check_lock_policy_after_boot(dir, opened_vault(host, boot::OpeningNote::RestoredMissing), database(), log());
    EXPECT_EQ(settings().app_lock, "hello");
    EXPECT_TRUE(logs->contains("another database came in and the lock policy is missing or changed: the app lock goes on",
                               base::LogLevel::warn));

    // The same for a plain opening by the recovery code with a forged file.
    store_settings("off", 5);
    // The forged file has a readable envelope that says the lock is off, but its sealed part does
    // not open. It is treated like a missing file, and its flag has no say.
    ASSERT_TRUE(base::write_file_atomically(file(), "{\"v\":1,\"lock_on\":false,\"sealed\":\"" + sealed_of(60) + "\"}"));
    check_lock_policy_after_boot(dir, opened_vault(host, boot::OpeningNote::Plain, vault::ProtectorKind::Tag::recovery),
                                 database(), log());
    EXPECT_EQ(settings().app_lock, "hello");
}

// Settings that no longer read are answered, not overwritten with defaults.
TEST_F(PolicyTest, UnreadableSettingsAreLeftAsTheyAre) {
    // Puts the settings row in place first, because the UPDATE below would change nothing without
    // one.
    store_settings("off", 5);
    const std::string broken = "{not json";
    {
        // Uses a second connection of its own to put text into the row that is not JSON, going
        // around the database class.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "orvane.db").c_str(), &h), SQLITE_OK);
        std::string hex;
        // Builds the 32-byte key as 64 hex digits, high half first: the third byte is 2 * 7 + 1 =
        // 15 and becomes 0f. It has to equal the key the fixture's database was created with, or
        // the statement cannot read the file.
        for (std::size_t i = 0; i < 32; ++i) {
            static const char* digits = "0123456789abcdef";
            const auto b = static_cast<std::uint8_t>(i * 7 + 1);
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
        // The key has to be given before the first statement that touches the encrypted data. The
        // x'...' form passes it as raw bytes and not as a passphrase.
        const std::string sql = "PRAGMA key = \"x'" + hex + "'\"; UPDATE app_settings SET value_json = '" + broken +
                                "' WHERE key = 'app_settings';";
        char* error = nullptr;
        const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
        // Copies the message before it is freed. The result is checked after the close, because a
        // failed ASSERT leaves the function at once.
        const std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(h);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }
    ASSERT_FALSE(database().load_settings());

    check_lock_policy_after_boot(dir, opened_vault(host, boot::OpeningNote::RestoredMissing), database(), log());
    EXPECT_TRUE(logs->contains("the lock policy could not be applied to the database that came in", base::LogLevel::error));
    // Loading still fails, so the broken row was neither repaired nor replaced by defaults.
    EXPECT_FALSE(database().load_settings()) << "the stored settings were replaced";
}

TEST_F(PolicyTest, APlainOpeningKeepsItsOwnSettingsAndRewritesTheFile) {
    LockPolicy other;
    other.app_lock = "hello";
    // The stronger policy is saved on purpose: after a plain opening the database is the one to
    // believe, and the file is rewritten to match it, even though that turns the lock off.
    ASSERT_TRUE(save_lock_policy(dir, host.ark, host.vault_id, other));
    store_settings("off", 5);
    check_lock_policy_after_boot(dir, opened_vault(host, boot::OpeningNote::Plain), database(), log());
    EXPECT_EQ(settings().app_lock, "off");
    EXPECT_EQ(std::get<LockPolicy>(load()).app_lock, "off");
}

}  // namespace
}  // namespace orvane::lock
