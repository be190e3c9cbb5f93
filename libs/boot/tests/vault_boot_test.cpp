/*
 * Runs the whole start sequence on a temporary data folder and checks the result, the files left
 * behind, the notices and the log lines. A test arranges files, boots, and looks at which
 * alternative came back: unlocked, needs recovery, corrupt or failed. The folder, the device
 * protector and the services last for the whole test, so a second boot acts as the next start of
 * the program. An unlocked result holds the open database, so tests often let it go out of scope
 * before they boot again. Migration and restore are replaced by lambdas that record the job they
 * are given.
 */
#include "orvane/boot/vault_boot.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/pending_deletes.hpp"
#include "orvane/boot/restore_request.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/no_openssl_algorithms.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::FixedKeyProtector;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// The 16-byte SQLite signature followed by 100 filler bytes. The NUL is added separately because a
// std::string built from a literal ends at the first NUL. This is enough to be recognised as
// plaintext, but it isn't a database that could be opened.
const std::string plaintext_header = std::string("SQLite format 3") + '\0' + std::string(100, 'x');

// Holds what must survive from one boot to the next within a test. GoogleTest builds a new fixture
// for each test, so no files, refusals or replaced services carry over between tests.
class VaultBoot : public ::testing::Test {
protected:
    // The member initialisers further down run before this body, so the router and the sink
    // already exist here.
    VaultBoot() {
        router_->add_sink(sink_);
        services_.log = base::Logger(router_, "vault_boot");
    }

    // Builds new inputs on each call, with no recovery secret, choice or progress callback, so a
    // test sets only what it needs. The protector is passed by address: a refusal set on dpapi_
    // applies to the next boot. The cast is needed because this method is const, while the fixture
    // object itself is not.
    BootInputs inputs() const {
        BootInputs in;
        in.folder = data_folder_at(tmp_.path());
        in.protectors.bootstrap = const_cast<FixedKeyProtector*>(&dpapi_);
        return in;
    }
    BootResult boot() { return run_vault_boot(inputs(), services_); }
    fs::path at(std::string_view name) const { return tmp_.path() / name; }

    // A first run; gives the Recovery Kit secret and leaves the database closed.
    vault::Secret16 first_run() {
        // The result is local, so the database it holds closes on return and the caller may delete
        // or replace the files. The check is an EXPECT because ASSERT can't be used in a function
        // that returns a value, which is also why the return tests the pointer again.
        auto result = boot();
        auto* u = std::get_if<BootUnlocked>(&result);
        EXPECT_NE(u, nullptr);
        return u ? *u->vault.pending_secret : vault::Secret16{};
    }

    // Declared first and so destroyed last, after the other members.
    TempFolder tmp_;
    FixedKeyProtector dpapi_;
    BootServices services_;
    std::shared_ptr<base::LogRouter> router_ = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> sink_ = std::make_shared<base::CaptureLogSink>();
};

// Keeps the order of the notices, so a comparison fixes their sequence as well as their kinds.
std::vector<BootNoticeKind> kinds_of(const std::vector<BootNotice>& notices) {
    std::vector<BootNoticeKind> out;
    for (const auto& n : notices) out.push_back(n.kind);
    return out;
}

TEST_F(VaultBoot, FirstRunCreatesVaultCopyAndEncryptedDatabaseThatOpenAgain) {
    // Outlives the block below, which must end before the second boot so that the first database
    // is closed.
    base::Uuid vault_id;
    {
        auto result = boot();
        auto* u = std::get_if<BootUnlocked>(&result);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->vault.opening, OpeningNote::FirstRun);
        EXPECT_TRUE(u->vault.pending_secret.has_value());
        EXPECT_TRUE(u->vault.notices.empty());
        ASSERT_EQ(u->vault.file.protectors.size(), 2u);
        EXPECT_EQ(u->vault.file.protectors[0].kind.tag(), vault::ProtectorKind::Tag::dpapi);
        EXPECT_EQ(u->vault.file.protectors[1].kind.tag(), vault::ProtectorKind::Tag::recovery);
        vault_id = u->vault.file.vault_id;
        // Reading this value back after the second boot shows that the same database was opened,
        // not a new one made.
        ASSERT_TRUE(u->database.set_meta("probe", "kept"));
    }
    EXPECT_TRUE(sink_->contains("first run: vault and encrypted database created"));
    auto copy = vault::read_vault_file(at("backups/vault.backup.json"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->vault_id, vault_id);
    // Compares the permission bits exactly, so any access for group or others fails the test, as
    // would an execute bit for the owner.
    EXPECT_EQ(fs::status(at("vault.json")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Encrypted: no plaintext header on disk.
    EXPECT_FALSE(*is_plaintext_sqlite(at("orvane.db")));

    auto again = boot();
    auto* u = std::get_if<BootUnlocked>(&again);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->vault.opening, OpeningNote::Plain);
    EXPECT_FALSE(u->vault.pending_secret);
    EXPECT_EQ(u->vault.file.vault_id, vault_id);
    // The outer dereference unwraps the call's result; the inner optional tells a missing value
    // from a stored one.
    EXPECT_EQ(*u->database.get_meta("probe"), std::optional<std::string>("kept"));
}

// When the device can't wrap the new key, no vault.json may remain, or the next start would find a
// key file instead of an empty folder.
TEST_F(VaultBoot, BootstrapThatRefusesLeavesNoVault) {
    dpapi_.refuse_wrap = vault::ProtectorError::unavailable();
    auto result = boot();
    auto* f = std::get_if<BootFailed>(&result);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->failure, (BootFailure{BootFailureKind::NoDeviceProtector, "protect a new key"}));
    EXPECT_FALSE(fs::exists(at("vault.json")));
}

// A plain file under the name of the backups folder stops the first run halfway: vault.json is
// already written, but there is no database yet. Once the obstacle is gone, the next start keeps
// that vault and reports NewEmptyDatabase, not FirstRun.
TEST_F(VaultBoot, BackupsFolderInTheWayThenNextBootMakesTheDatabase) {
    write_text(at("backups"), "a file, not a folder");
    auto result = boot();
    auto* f = std::get_if<BootFailed>(&result);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->failure.step, "create the backups folder");
    EXPECT_TRUE(fs::exists(at("vault.json")));
    fs::remove(at("backups"));
    auto next = boot();
    auto* u = std::get_if<BootUnlocked>(&next);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->vault.opening, OpeningNote::NewEmptyDatabase);
}

TEST_F(VaultBoot, DamagedKeyFileIsReadFromBakThenFromTheBackupCopy) {
    first_run();
    // A second save keeps the first vault.json as vault.json.bak.
    {
        auto loaded = vault::load_vault(tmp_.path());
        ASSERT_TRUE(vault::save_vault_file(loaded->file, tmp_.path(), true, false));
    }
    // Spoils only the main file, so the .bak copy from the second save is the source of the
    // repair.
    write_text(at("vault.json"), "{ damaged");
    {
        auto result = boot();
        auto* u = std::get_if<BootUnlocked>(&result);
        ASSERT_NE(u, nullptr);
        ASSERT_EQ(u->vault.notices.size(), 1u);
        EXPECT_EQ(u->vault.notices[0].kind, BootNoticeKind::KeyFileRepaired);
        EXPECT_EQ(u->vault.notices[0].repaired_from, RepairSource::BakFile);
        EXPECT_EQ(boot_notice_text(u->vault.notices[0].kind), "Orvane's key file was repaired from its copy.");
    }
    EXPECT_TRUE(vault::read_vault_file(at("vault.json")));  // put back

    // Both gone: only the backup copy is left; it holds no device entry, so
    // the Recovery Kit code is needed.
    fs::remove(at("vault.json"));
    fs::remove(at("vault.json.bak"));
    auto locked = boot();
    auto* n = std::get_if<BootNeedsRecovery>(&locked);
    ASSERT_NE(n, nullptr);
    // The true says that a backup copy of the key file was found. That is the variant for which
    // the status offers to accept a recovery code.
    EXPECT_EQ(n->reason, RecoveryReason::vault_missing(true));
}

TEST_F(VaultBoot, RecoveryCodeOpensTheBackupCopyAndRestoresTheDeviceEntry) {
    auto secret = first_run();
    fs::remove(at("vault.json"));
    fs::remove(at("vault.json.bak"));
    auto in = inputs();
    // With both device-side key files gone, this secret is what opens the backup copy. The notices
    // then come in the order of the work: the key file is put back first, then the device entry is
    // added to it.
    in.recovery_secret = secret;
    auto result = run_vault_boot(in, services_);
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->vault.opener_kind.tag(), vault::ProtectorKind::Tag::recovery);
    EXPECT_EQ(kinds_of(u->vault.notices),
              (std::vector{BootNoticeKind::KeyFileRepaired, BootNoticeKind::DeviceProtectorRestored}));
    // The next start opens on its own again.
    auto again = boot();
    EXPECT_TRUE(std::holds_alternative<BootUnlocked>(again));

    // A wrong code: CodeNotAccepted; without a code while the device refuses: Denied.
    fs::remove(at("vault.json"));
    fs::remove(at("vault.json.bak"));
    write_text(at("backups/vault.backup.json"), read_text(at("backups/vault.backup.json")));
    dpapi_.refuse_unwrap = vault::ProtectorError::not_accepted();
    auto wrong = inputs();
    wrong.recovery_secret = vault::Secret16{};
    auto refused = run_vault_boot(wrong, services_);
    ASSERT_TRUE(std::holds_alternative<BootNeedsRecovery>(refused));
    EXPECT_EQ(std::get<BootNeedsRecovery>(refused).reason, RecoveryReason::of(RecoveryTag::CodeNotAccepted));

    // The right code whose key cannot be derived was not tried: it is not called wrong.
    auto underivable = inputs();
    underivable.recovery_secret = secret;
    std::optional<BootResult> untried;
    {
        // Key derivation fails for as long as this object lives. The block limits that to one
        // boot, and the optional outside it lets the result be built inside and checked
        // afterwards.
        orvane::testing::NoOpensslAlgorithms none;
        untried.emplace(run_vault_boot(underivable, services_));
    }
    ASSERT_TRUE(std::holds_alternative<BootNeedsRecovery>(*untried));
    // CodeNotAccepted here would tell the user that a correct code is wrong, so the reason has to
    // be a different one.
    EXPECT_EQ(std::get<BootNeedsRecovery>(*untried).reason, RecoveryReason::of(RecoveryTag::DeviceUnavailable));
}

TEST_F(VaultBoot, PlaintextDatabaseGoesToTheMigrationHandOver) {
    write_text(at("orvane.db"), plaintext_header);
    std::optional<MigrationJob> handed;
    // Records the job and then fails on purpose, which leaves the files as they stood at the
    // moment of the hand-over.
    services_.migrate = [&](const MigrationJob& job) -> db::DbResult<MigrationOutcome> {
        handed = job;
        return std::unexpected(db::DbError::internal("stopped here"));
    };
    auto result = boot();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->plaintext, at("orvane_todo.db"));
    EXPECT_EQ(handed->target, at("orvane.db"));
    // The plaintext file moved out of the encrypted name; a new vault exists.
    EXPECT_TRUE(*is_plaintext_sqlite(at("orvane_todo.db")));
    EXPECT_FALSE(fs::exists(at("orvane.db")));
    EXPECT_TRUE(fs::exists(at("vault.json")));
    EXPECT_TRUE(sink_->contains("encryption migration failed", base::LogLevel::error));
    auto* f = std::get_if<BootFailed>(&result);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->failure.step, "encrypt your tasks");

    // An unfinished erase stops the migration before anything moves.
    write_text(at("erase-pending.json"), R"({"stage":"started"})");
    // The plaintext file from the first boot is still waiting, so a migration would be due again.
    // Clearing the record makes a second hand-over visible.
    handed.reset();
    auto stopped = boot();
    EXPECT_FALSE(handed);
    ASSERT_TRUE(std::holds_alternative<BootFailed>(stopped));
    EXPECT_EQ(std::get<BootFailed>(stopped).failure, (BootFailure{BootFailureKind::FileLocked, "finish erasing your data"}));
}

// The backups belong to a key that isn't here, so the new vault made for the migration could not
// open them. They are set aside without asking, because the plaintext tasks are there to carry on
// with.
TEST_F(VaultBoot, MigrationWithoutVaultSetsOldBackupsAsideAndOpensTheResult) {
    write_text(at("orvane_todo.db"), plaintext_header);
    write_text(at("backups/2026-01-01.db"), "a backup of some other key");
    services_.migrate = [](const MigrationJob& job) -> db::DbResult<MigrationOutcome> {
        // Stands in for the migration: an encrypted database under the new key.
        db::NullProgressSink sink;
        // Creates the target under the key from the job, as boot opens that file with the same key
        // afterwards. The opened database isn't kept.
        TRY(db::open_database(job.target, db::DataKey(job.dek->span()), sink));
        return MigrationOutcome{true};
    };
    std::vector<VaultProgress> reports;
    auto in = inputs();
    in.progress = [&](const VaultProgress& p) { reports.push_back(p); };
    auto result = run_vault_boot(in, services_);
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    // A new vault was made, as the pending secret shows, yet the opening is Encrypted and not
    // FirstRun, because existing tasks were carried over.
    EXPECT_EQ(u->vault.opening, OpeningNote::Encrypted);
    EXPECT_TRUE(u->vault.pending_secret.has_value());
    EXPECT_EQ(kinds_of(u->vault.notices), (std::vector{BootNoticeKind::UnkeyedBackupsSetAside, BootNoticeKind::LeftoverInUse}));
    EXPECT_TRUE(has_backups_aside(tmp_.path()));
    ASSERT_FALSE(reports.empty());
    // Reads as phase moving, step 1 of 4, at 2 percent, with a label for the user.
    EXPECT_EQ(reports.front(), (VaultProgress{ProgressPhase::moving, 1, 4, 2, std::string("Getting your tasks ready")}));
    EXPECT_TRUE(sink_->contains("backups from another key were set aside before a new vault"));
}

// With both files present the encrypted database wins: it opens as usual, the plaintext file is
// neither migrated nor deleted, and a notice mentions it.
TEST_F(VaultBoot, PlaintextBesideTheEncryptedDatabaseIsLeftAlone) {
    first_run();
    write_text(at("orvane_todo.db"), plaintext_header);
    auto result = boot();
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(kinds_of(u->vault.notices), std::vector{BootNoticeKind::LeftoverKept});
    EXPECT_TRUE(fs::exists(at("orvane_todo.db")));
}

TEST_F(VaultBoot, MissingDatabaseOffersTheRestoreChoices) {
    first_run();
    fs::remove(at("orvane.db"));
    write_text(at("backups/2026-01-04.db"), "backup one");
    write_text(at("backups/2026-01-05.db"), "backup two");

    auto asked = boot();
    auto* n = std::get_if<BootNeedsRecovery>(&asked);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->reason, RecoveryReason::database_missing(false));
    // The two files are counted although their contents are no databases, so the count says
    // nothing about whether a backup can be restored.
    EXPECT_EQ(n->backups, 2u);

    // Restore: the backup service restores into orvane.db.
    std::optional<RestoreJob> job;
    services_.restore = [&](const RestoreJob& j) -> db::DbResult<std::optional<std::string>> {
        job = j;
        // An empty optional inside a success means the service ran but found nothing usable, which
        // is different from returning an error.
        return std::optional<std::string>{};  // nothing passed the check
    };
    auto in = inputs();
    in.choice = MissingDatabaseChoice::Restore;
    auto corrupt = run_vault_boot(in, services_);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->target, at("orvane.db"));
    // No backup was named, so the service was free to use any of them. When none passes there is
    // nothing left to offer, and the result is corrupt.
    ASSERT_TRUE(std::holds_alternative<BootCorrupt>(corrupt));
    EXPECT_EQ(std::get<BootCorrupt>(corrupt).cause, std::optional<std::string>("no backup passed the integrity check"));

    // A chosen backup that fails leaves the choice open.
    in.chosen_backup = "2026-01-04.db";
    auto still = run_vault_boot(in, services_);
    ASSERT_TRUE(std::holds_alternative<BootNeedsRecovery>(still));
    EXPECT_EQ(job->backup, std::optional<std::string>("2026-01-04.db"));

    // Start empty keeps the backups.
    in = inputs();
    in.choice = MissingDatabaseChoice::StartEmpty;
    auto empty = run_vault_boot(in, services_);
    auto* u = std::get_if<BootUnlocked>(&empty);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->vault.opening, OpeningNote::NewEmptyDatabase);
    EXPECT_TRUE(fs::exists(at("backups/2026-01-04.db")));
}

TEST_F(VaultBoot, RestoreRequestWithABadMacIsRefusedAndDeleted) {
    first_run();
    bool restored = false;
    services_.restore = [&](const RestoreJob&) -> db::DbResult<std::optional<std::string>> {
        restored = true;
        return std::optional<std::string>("2026-01-04.db");
    };
    // Only has to differ from the vault's own key, so that the MAC in the request doesn't match.
    vault::Key other;
    other[0] = 1;
    ASSERT_TRUE(write_restore_request(data_folder_at(tmp_.path()), other, std::nullopt));
    auto result = boot();
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    // The restore service must not be reached at all; the request is dropped before it, and the
    // present database opens as on an ordinary start.
    EXPECT_FALSE(restored);
    EXPECT_EQ(u->vault.opening, OpeningNote::Plain);
    EXPECT_FALSE(fs::exists(at("restore-requested.json")));
    EXPECT_TRUE(sink_->contains("a restore request this vault didn't make was removed, not honoured"));
}

TEST_F(VaultBoot, GenuineRestoreRequestThatFailsOpensThePresentDatabase) {
    first_run();
    std::optional<RestoreJob> job;
    services_.restore = [&](const RestoreJob& j) -> db::DbResult<std::optional<std::string>> {
        job = j;
        return std::optional<std::string>{};
    };
    write_text(at("backups/2026-01-04.db"), "a backup");
    {
        auto result = boot();
        auto& u = std::get<BootUnlocked>(result);
        // The request needs the vault's own key, which an unlocked result carries. The block then
        // closes that database before the next boot acts on the request.
        ASSERT_TRUE(write_restore_request(data_folder_at(tmp_.path()), u.vault.ark, std::string("2026-01-04.db")));
    }
    auto result = boot();
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(job);
    // With a database present, the restore writes to a separate file, so a failed one leaves
    // orvane.db untouched. When the database is missing, the target is orvane.db itself.
    EXPECT_EQ(job->target, at("orvane.db.restoring"));
    EXPECT_EQ(job->backup, std::optional<std::string>("2026-01-04.db"));
    EXPECT_EQ(kinds_of(u->vault.notices), std::vector{BootNoticeKind::ChosenBackupFailed});
    // The request is used up even though the restore failed, so the next start doesn't try it
    // again.
    EXPECT_FALSE(fs::exists(at("restore-requested.json")));
}

TEST_F(VaultBoot, ARequestedBackupMustBeOneTheFolderLists) {
    first_run();
    bool restored = false;
    services_.restore = [&](const RestoreJob&) -> db::DbResult<std::optional<std::string>> {
        restored = true;
        return std::optional<std::string>("x");
    };
    write_text(at("elsewhere.db"), "not a backup");
    // Both requests carry a genuine MAC, so only the check of the name can stop them. The first
    // name leads from the backups folder to a file that does exist, which a mere existence check
    // would accept; the second looks like a backup but has no file.
    for (const char* name : {"../elsewhere.db", "2026-01-09.db"}) {
        SCOPED_TRACE(name);
        {
            auto result = boot();
            auto& u = std::get<BootUnlocked>(result);
            ASSERT_TRUE(write_restore_request(data_folder_at(tmp_.path()), u.vault.ark, std::string(name)));
        }
        auto result = boot();
        auto* u = std::get_if<BootUnlocked>(&result);
        ASSERT_NE(u, nullptr);
        EXPECT_FALSE(restored);
        EXPECT_EQ(kinds_of(u->vault.notices), std::vector{BootNoticeKind::ChosenBackupFailed});
    }
}

// A queued delete applies only to the file as it was when queued. If the stamp no longer matches,
// something else may now be stored under that name, so the file stays and the entry goes without a
// notice.
TEST_F(VaultBoot, QueuedDeletesOfChangedOrGoneFilesAreDroppedQuietly) {
    write_text(at("orvane_todo.db-wal"), "held");
    auto folder = data_folder_at(tmp_.path());
    ASSERT_TRUE(queue_pending_delete(folder, at("orvane_todo.db-wal"), FileStamp{1, "1"}));  // unreadable stamp -> changed
    ASSERT_TRUE(queue_pending_delete(folder, at("orvane.db-shm"), FileStamp{4, "1"}));       // gone -> dropped
    auto result = boot();
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->vault.notices.empty());
    EXPECT_TRUE(fs::exists(at("orvane_todo.db-wal")));
}

TEST_F(VaultBoot, StartFreshSetsUnkeyedBackupsAside) {
    write_text(at("backups/2026-01-04.db"), "someone else's");
    // Backups without a key file make a normal start stop and ask, because a new vault could not
    // open them. Only the explicit fresh start below goes on, and it moves them aside instead of
    // deleting them.
    auto locked = boot();
    ASSERT_TRUE(std::holds_alternative<BootNeedsRecovery>(locked));
    EXPECT_EQ(std::get<BootNeedsRecovery>(locked).reason, RecoveryReason::of(RecoveryTag::BackupsWithoutKeyFile));
    EXPECT_EQ(std::get<BootNeedsRecovery>(locked).backups, 1u);

    auto result = boot_fresh_keeping_backups(inputs(), services_);
    auto* u = std::get_if<BootUnlocked>(&result);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(kinds_of(u->vault.notices), std::vector{BootNoticeKind::UnkeyedBackupsSetAside});
    EXPECT_TRUE(has_backups_aside(tmp_.path()));
    EXPECT_TRUE(sink_->contains("backups nothing here opens were moved aside; starting fresh"));
}

}  // namespace
}  // namespace orvane::boot
