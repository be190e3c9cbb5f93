/*
 * Fixes the status that is built from a VaultSession: its fields, its JSON and its message codes,
 * together with the session's own rules. Most tests put a boot state on a session, build the
 * status and compare. The order of the JSON keys, the codes and the argument names are compared
 * exactly, while the English text is often matched only in part or taken from the status itself.
 * The later tests cover what the session remembers between calls: progress, rejected recovery
 * codes, database health and notices.
 */
#include "orvane/boot/vault_status.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::TempFolder;
using testing::write_text;

std::string json_of(const LocalizedMessage& m) {
    std::string out;
    write_localized_message(m, out);
    return out;
}

TEST(VaultStatus, KeysInOrderForAMissingDatabaseWithLeftover) {
    TempFolder tmp;
    // The SQLite signature with its NUL makes this file count as a plaintext leftover, which is
    // what gives the status its leftover date.
    write_text(tmp.path() / "orvane_todo.db", std::string("SQLite format 3") + '\0' + "page");
    VaultSession session(data_folder_at(tmp.path()));
    session.set_boot_state(BootStateNeedsRecovery{RecoveryReason::database_missing(true), 3});
    session.push_notice("first");
    const auto status = build_vault_status(session);
    ASSERT_TRUE(status.leftover_date);
    // The English text is the catalogue's; the rest is fixed here.
    ASSERT_TRUE(status.reason);
    EXPECT_NE(status.reason->find("3 backups"), std::string::npos);
    std::string reason_json;
    // Adds the quotes and escapes the text as JSON, so the expected string stays valid whatever
    // characters the sentence holds.
    base::json::append_string(reason_json, *status.reason);
    // Compares the whole text, so a moved key or a null that is left out fails the test. The
    // reason and the leftover date are spliced in from the status, because the wording belongs to
    // the catalogue and the date varies from run to run.
    const std::string expected =
        R"({"state":"needs_recovery","cause":"database_missing","reason":)" + reason_json + ","
        R"("reason_code":{"code":"vault-reason-database-missing-and-leftover","args":{"backups":3}},)"
        R"("accepts_recovery_code":false,"can_restore_backup":true,"can_start_empty":true,"can_reencrypt_leftover":true,)"
        R"("leftover_date":")" + *status.leftover_date + R"(","can_start_fresh_keep_backups":false,"onedrive_warning":false,)"
        R"("icloud_restore":null,"notices":["first"],"progress":null})";
    EXPECT_EQ(serialize_vault_status(status), expected);
}

TEST(VaultStatus, RecoveryReasonsAndTheirFlags) {
    VaultSession session(std::nullopt);
    // One row for each reason, with the cause, the message id and the two flags it must give. The
    // number of backups matters too: a missing database with a leftover has the id ending in
    // leftover-only at 0 backups, but and-leftover at 3, as in the test above.
    struct Row {
        RecoveryReason reason;
        std::uint64_t backups;
        const char* cause;
        const char* id;
        bool accepts_code;
        bool fresh_keep;
    } rows[] = {
        {RecoveryReason::vault_missing(false), 0, "vault_missing", "vault-reason-vault-missing", false, false},
        {RecoveryReason::vault_missing(true), 0, "vault_missing_backup_copy_found", "vault-reason-vault-missing-backup-copy-found", true, false},
        {RecoveryReason::of(RecoveryTag::OnlyBackupsFound), 2, "only_backups_found", "vault-reason-only-backups-found", true, true},
        {RecoveryReason::of(RecoveryTag::BackupsWithoutKeyFile), 1, "backups_without_key_file", "vault-reason-backups-without-key-file", false, true},
        {RecoveryReason::of(RecoveryTag::WrongKey), 0, "wrong_key", "vault-reason-wrong-key", false, false},
        {RecoveryReason::database_missing(true), 0, "database_missing", "vault-reason-database-missing-leftover-only", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        // Replaces the state of the row before, so one session serves them all.
        session.set_boot_state(BootStateNeedsRecovery{r.reason, r.backups});
        auto s = build_vault_status(session);
        EXPECT_EQ(s.cause, std::optional<std::string>(r.cause));
        EXPECT_EQ(s.reason_code->id, r.id);
        EXPECT_EQ(s.accepts_recovery_code, r.accepts_code);
        EXPECT_EQ(s.can_start_fresh_keep_backups, r.fresh_keep);
        ASSERT_TRUE(s.reason);
        EXPECT_NE(*s.reason, r.id);  // rendered from the catalogue, not the id
    }
    // No data folder: no folder name, no leftover date.
    session.set_boot_state(BootStateNeedsRecovery{RecoveryReason::database_missing(false), 0});
    auto s = build_vault_status(session);
    EXPECT_EQ(json_of(*s.reason_code), R"({"code":"vault-reason-database-missing","args":{"backups":0}})");
    // With no backups there is nothing to restore, but starting empty is still offered.
    EXPECT_TRUE(s.can_start_empty);
    EXPECT_FALSE(s.can_restore_backup);

    // A known folder name selects the named variant of the message, whose arguments hold the
    // folder and not the count.
    EXPECT_EQ(json_of(recovery_reason_message(RecoveryReason::of(RecoveryTag::BackupsWithoutKeyFile), 1, "com.orvane.todo")),
              R"({"code":"vault-reason-backups-without-key-file-named","args":{"folder":"com.orvane.todo"}})");
}

TEST(VaultStatus, FailureMessages) {
    // The step text becomes a key in lower case with hyphens: "move your tasks" gives
    // move-your-tasks. A locked file during this step also gets its own explanation, unlike the
    // same failure while reading the vault.
    EXPECT_EQ(json_of(boot_failure_message({BootFailureKind::FileLocked, "move your tasks"})),
              R"({"code":"vault-failure","args":{"step":{"code":"vault-failure-step","args":{"step":"move-your-tasks"}},"why":{"code":"vault-failure-why-file-locked-move","args":{}}}})");
    EXPECT_EQ(json_of(boot_failure_message({BootFailureKind::FileLocked, "read the vault"})),
              R"({"code":"vault-failure","args":{"step":{"code":"vault-failure-step","args":{"step":"read-the-vault"}},"why":{"code":"vault-failure-why-file-locked","args":{}}}})");
    // A step without a catalogue entry is passed on as plain text in place of the nested message,
    // so the user still sees what failed.
    EXPECT_EQ(json_of(boot_failure_message({BootFailureKind::Io, "do something new"})),
              R"({"code":"vault-failure","args":{"step":"do something new","why":{"code":"vault-failure-why-io","args":{}}}})");
    EXPECT_EQ(json_of(boot_failure_message({BootFailureKind::NoPermission, "create the Recovery Kit"})),
              R"({"code":"vault-failure","args":{"step":{"code":"vault-failure-step","args":{"step":"create-the-recovery-kit"}},"why":{"code":"vault-failure-why-no-permission","args":{}}}})");
    // The cause is coarser than the message: a missing permission counts as io here, while the
    // text above keeps its own no-permission code.
    EXPECT_EQ(boot_failure_cause(BootFailureKind::NoPermission), "io");

    VaultSession session(std::nullopt);
    session.set_boot_state(BootStateFailed{{BootFailureKind::DiskFull, "save the vault"}});
    auto s = build_vault_status(session);
    EXPECT_EQ(s.cause, std::optional<std::string>("disk_full"));
    EXPECT_EQ(s.reason, std::optional<std::string>(
                            "Orvane couldn't save the vault because the disk is full. Free some space, then choose Try "
                            "again. Your tasks weren't changed."));
    // The text for this failure doesn't mention the step at all, so its value has no effect.
    session.set_boot_state(BootStateFailed{{BootFailureKind::PlatformNotSupported, "x"}});
    EXPECT_EQ(build_vault_status(session).reason,
              std::optional<std::string>("This version of Orvane keeps your encryption keys with the operating system, "
                                         "and this one isn't supported yet."));

    // Corrupt: the chosen-backup wording only for the exact cause text.
    session.set_boot_state(BootStateCorrupt{std::string("the chosen backup didn't pass the check"), 2});
    EXPECT_EQ(build_vault_status(session).reason_code->id, "vault-corrupt-chosen-backup-failed");
    // One added full stop is enough to miss the exact match. The message then depends on the
    // count: 2 backups give the wording with backups, and 0 gives the one without.
    session.set_boot_state(BootStateCorrupt{std::string("the chosen backup didn't pass the check."), 2});
    EXPECT_EQ(build_vault_status(session).reason_code->id, "vault-corrupt-with-backups");
    session.set_boot_state(BootStateCorrupt{std::nullopt, 0});
    EXPECT_EQ(build_vault_status(session).reason_code->id, "vault-corrupt-no-backups");
}

TEST(VaultStatus, ProgressAndIcloud) {
    VaultSession session(std::nullopt);
    const VaultProgress p{ProgressPhase::encrypting, 2, 4, 40, std::nullopt};
    EXPECT_TRUE(session.store_progress(p));
    // Storing an equal value again returns false, which lets a caller tell a repeat from a real
    // change.
    EXPECT_FALSE(session.store_progress(p));
    EXPECT_EQ(serialize_vault_progress(p), R"({"phase":"encrypting","step":2,"steps":4,"percent":40,"label":null})");
    session.store_icloud_record(IcloudRestore{"a", "b"});
    session.set_boot_state(BootStateNeedsRecovery{RecoveryReason::of(RecoveryTag::OnlyBackupsFound), 1});
    auto s = build_vault_status(session);
    EXPECT_EQ(s.icloud_restore, std::optional<std::string>("restored"));
    ASSERT_TRUE(s.progress);
    session.set_boot_state(BootStateUnlocked{});
    // The record is still stored, but an unlocked vault no longer reports it; it shows only while
    // the user has to recover.
    EXPECT_FALSE(build_vault_status(session).icloud_restore);
    // Taking the progress also clears it, so the next status has none.
    EXPECT_TRUE(session.take_progress());
    EXPECT_FALSE(build_vault_status(session).progress);
}

// Each rejected code waits 400 ms times the number of rejections so far, up to 4000 ms. The 3rd
// waits 1200 and the 10th reaches 4000; the 11th would be 4400 and is held at the limit.
TEST(VaultSession, RecoveryCodeThrottle) {
    std::vector<std::chrono::milliseconds> waits;
    ::orvane::testing::CapturedLogs logs;
    SessionOptions options;
    options.log = logs.logger();
    // Records the waits instead of sleeping, so the test takes no real time.
    options.sleep = [&](std::chrono::milliseconds d) { waits.push_back(d); };
    const auto logged_count = [&]() -> std::optional<std::string> {
        auto lines = logs.sink->lines();
        return lines.empty() ? std::nullopt : lines.back().field("count");
    };
    VaultSession session(std::nullopt, options);
    const BootState rejected = BootStateNeedsRecovery{RecoveryReason::of(RecoveryTag::CodeNotAccepted), 0};
    for (int i = 0; i < 11; ++i) session.note_recovery_code_result(rejected);
    // Denied is not a rejected code: after 12 calls there are still only 11 waits.
    session.note_recovery_code_result(BootStateNeedsRecovery{RecoveryReason::of(RecoveryTag::Denied), 0});
    ASSERT_EQ(waits.size(), 11u);
    EXPECT_EQ(waits[0].count(), 400);
    EXPECT_EQ(waits[2].count(), 1200);
    EXPECT_EQ(waits[9].count(), 4000);
    EXPECT_EQ(waits[10].count(), 4000);
    // The logged count goes on rising after the wait has reached its limit.
    EXPECT_EQ(logged_count(), "11");
    // An unlock starts the count again.
    session.note_recovery_code_result(BootStateUnlocked{});
    session.note_recovery_code_result(rejected);
    EXPECT_EQ(logged_count(), "1");
    EXPECT_EQ(waits.back().count(), 400);
}

TEST(VaultSession, BackupProblemWordingAndHealth) {
    // A time that can't be read leaves its place in the sentence empty, hence the two spaces after
    // "on".
    EXPECT_EQ(backup_problem_text({"not a time", "disk_full"}),
              "Orvane's backup on  didn't work because the disk was full. Free some space; Orvane tries again "
              "tomorrow, or the next time it opens. Your tasks themselves are fine, and the older backups were kept.");
    // The cause is matched with its exact case, so this spelling gets the sentence that gives no
    // reason.
    EXPECT_NE(backup_problem_text({"2026-01-05T10:15:00+00:00", "Disk_Full"}).find(" didn't work. Orvane tries again"),
              std::string::npos);
    VaultSession session(std::nullopt);
    EXPECT_EQ(session.note_health(DatabaseHealth::Healthy), DatabaseHealth::Healthy);
    EXPECT_EQ(session.note_health(DatabaseHealth::Damaged), DatabaseHealth::Damaged);
    // Damage sticks: a later healthy result doesn't clear it for this session.
    EXPECT_EQ(session.note_health(DatabaseHealth::Healthy), DatabaseHealth::Damaged);
}

TEST(VaultSession, LockedResultsReplaceNoticesAndState) {
    TempFolder tmp;
    VaultSession session(data_folder_at(tmp.path()));
    session.push_notice("old");
    // Returns false because the result is not an unlocked one. It still replaces the session's
    // state and drops notices left from an earlier attempt, so old messages don't appear beside
    // the new state.
    EXPECT_FALSE(apply_boot_result(session, BootCorrupt{std::nullopt, 2}));
    EXPECT_TRUE(session.notices().empty());
    EXPECT_EQ(session.boot_state(), (BootState{BootStateCorrupt{std::nullopt, 2}}));
}

}  // namespace
}  // namespace orvane::boot
