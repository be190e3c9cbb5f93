/*
 * Runs the boot commands by name with JSON arguments, as the page does, against vaults and
 * databases in temporary folders. A call passes through run_boot_command, which finds the row,
 * parses the arguments, runs the body and turns the result into a reply; a refusal is a JSON
 * string and a status is a JSON object. The fixture's runner and commands share one session, so
 * what complete_vault_boot does is visible to the commands that follow. Two tests copy the folder,
 * take files away and boot a second session on the copy.
 */
#include "orvane/boot/boot_commands.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/restore_request.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::FixedKeyProtector;
using testing::TempFolder;
using testing::write_text;

// The reply the page receives for a call by name; none for a name the
// rows lack.
std::optional<ipc::Reply> run_boot_command(BootCommands& c, std::string_view name, std::string_view args_json) {
    // Held in a local because the iterator found next points into it and is still used when the
    // body runs.
    const auto rows = boot_command_rows();
    const auto row = std::ranges::find(rows, name, &BootCommandRow::name);
    if (row == rows.end()) return std::nullopt;
    auto parsed = ipc::CommandArgs::parse(name, args_json);
    // Arguments that do not parse become a rejection of the same form as a refusal from the body,
    // so callers handle both alike.
    if (!parsed) return ipc::Reply::of(std::unexpected(std::move(parsed.error())));
    return ipc::Reply::of(row->body(c, *parsed));
}

class BootCommandsTest : public ::testing::Test {
protected:
    BootCommandsTest() {
        // Collects each reported state in order, so a test can check both which states were
        // announced and how often.
        runner_.on_state([this](const VaultStatus& s) { states_.push_back(s.state); });
    }
    // For names that must exist. A missing row fails the test, and the empty reply lets the caller
    // carry on without dereferencing nothing.
    ipc::Reply run(std::string_view name, std::string_view args = "{}") {
        auto reply = run_boot_command(commands_, name, args);
        EXPECT_TRUE(reply.has_value()) << name;
        return reply.value_or(ipc::Reply{});
    }
    // A rejection's error text (the reply holds it as a JSON string).
    static std::string rejection(const ipc::Reply& r) {
        // The raw JSON goes into the failure message, because a status object here would make the
        // conversion to a string below throw.
        EXPECT_FALSE(r.resolved) << r.json;
        return nlohmann::json::parse(r.json).get<std::string>();
    }
    static nlohmann::json status_of(const ipc::Reply& r) {
        EXPECT_TRUE(r.resolved) << r.json;
        return nlohmann::json::parse(r.json);
    }
    fs::path at(std::string_view name) const { return tmp_.path() / name; }

    // The order of these members matters: the session is built from the folder, the runner takes
    // the session and a pointer to the protector, and the commands take both. They are destroyed
    // in reverse, so nothing outlives what it refers to.
    TempFolder tmp_;
    FixedKeyProtector dpapi_;
    VaultSession session_{data_folder_at(tmp_.path())};
    BootRunner runner_{session_, DeviceProtectors{&dpapi_, nullptr}, BootServices{}};
    BootCommands commands_{session_, runner_, {}};
    std::vector<std::string> states_;
};

TEST_F(BootCommandsTest, FirstOpenUnlocksAndLaterRequestsAnswerTheStatus) {
    // Before the first opening has finished, a retry is turned down and does not start a second
    // opening.
    EXPECT_EQ(rejection(run("retry_open")), "Orvane is still opening your tasks.");
    auto first = runner_.complete_vault_boot(FirstOpen{});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, "unlocked");
    EXPECT_TRUE(runner_.database().has_value());
    // A first opening in an empty folder creates a vault, whose recovery secret stays with the
    // session until it is taken.
    EXPECT_TRUE(session_.has_pending_recovery_secret());
    // One entry means that only the final state was announced; "opening" never reaches the
    // callback.
    EXPECT_EQ(states_, std::vector<std::string>{"unlocked"});

    auto status = status_of(run("retry_open"));
    EXPECT_EQ(status["state"], "unlocked");
    // The writer's key order, checked on the text itself.
    const auto text = run("vault_status").json;
    // nlohmann::json sorts object keys when it parses, so a parsed status could not show the order
    // in which they were written.
    EXPECT_TRUE(text.starts_with(R"({"state":"unlocked","cause":null,"reason":null,"reason_code":null,"accepts_recovery_code":false,)"))
        << text;
    EXPECT_TRUE(text.ends_with(R"("icloud_restore":null,"notices":[],"progress":null})")) << text;
}

TEST_F(BootCommandsTest, TheDatabaseIsInstalledOnceBeforeTheStatusSaysUnlocked) {
    std::vector<std::string> seen_at_install;
    runner_.on_install([&](const db::Database& database) {
        // Asks for the status from inside the install callback, which pins the order: the database
        // is handed over while the status still says "opening".
        seen_at_install.push_back(status_of(run("vault_status"))["state"]);
        EXPECT_TRUE(database.get_meta("device_id"));
    });
    ASSERT_TRUE(runner_.complete_vault_boot(FirstOpen{}));
    ASSERT_TRUE(runner_.complete_vault_boot(RetryRequest{}));
    // The list has one entry although the boot ran twice, so the retry did not install the
    // database again.
    EXPECT_EQ(seen_at_install, std::vector<std::string>{"opening"});
    EXPECT_EQ(status_of(run("vault_status"))["state"], "unlocked");
}

TEST_F(BootCommandsTest, ArgumentRefusals) {
    ASSERT_TRUE(runner_.complete_vault_boot(FirstOpen{}));
    // A string argument that does not have the form of a recovery code is refused before any
    // unlocking, with a different answer from a well-formed but wrong code.
    EXPECT_EQ(rejection(run("unlock_with_recovery_code", R"({"code":"ABCD"})")),
              ipc::invoke_error_text("NOT_A_KIT_CODE"));
    // Choices are matched by their exact spelling, as in "start_empty" and "from_leftover", so a
    // capitalised word is refused.
    EXPECT_EQ(rejection(run("resolve_missing_database", R"({"choice":"Restore"})")),
              ipc::invoke_error_text("MISSING_DB_CHOICE"));
    // A number where text is expected fails in reading the arguments. Only the presence of a
    // message is checked, not its wording.
    EXPECT_FALSE(rejection(run("unlock_with_recovery_code", R"({"code":5})")).empty());
    // An unknown name gives no reply at all, which differs from a rejection.
    EXPECT_FALSE(run_boot_command(commands_, "not_a_boot_command", "{}"));
}

TEST_F(BootCommandsTest, MissingDatabaseChoicesThroughTheRunner) {
    ASSERT_TRUE(runner_.complete_vault_boot(FirstOpen{}));
    // A second process: the database went missing, two backups wait.
    TempFolder other;
    // The copied vault was made with dpapi_, and the second runner gets the same protector, so it
    // can unlock the vault without a recovery code.
    fs::copy(tmp_.path(), other.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(other.path() / "orvane.db");
    // Six bytes of text under a daily backup's name. That is enough to be listed, but it is no
    // database.
    write_text(other.path() / "backups/2026-01-04.db", "backup");
    write_text(other.path() / "backups/2026-01-05.db", "backup");
    VaultSession session(data_folder_at(other.path()));
    BootRunner runner(session, DeviceProtectors{&dpapi_, nullptr}, BootServices{});
    BootCommands commands{session, runner, {}};
    auto missing = runner.complete_vault_boot(FirstOpen{});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->cause, std::optional<std::string>("database_missing"));
    EXPECT_TRUE(missing->can_restore_backup);

    // Both commands are turned down because the folder is not in the state they are for: the
    // vault's key is at hand, and there is no plaintext copy. The refusals change nothing, as the
    // next calls still find the database missing.
    EXPECT_EQ(rejection(*run_boot_command(commands, "start_fresh_keep_backups", "{}")),
              "There are no backups to set aside right now.");
    EXPECT_EQ(rejection(*run_boot_command(commands, "resolve_missing_database", R"({"choice":"from_leftover"})")),
              "There's no older copy of your tasks to encrypt.");
    // No backup service: the chosen backup does not pass, the state stays and says so.
    auto chosen = status_of(*run_boot_command(commands, "restore_from_backup", R"({"backup":"2026-01-04.db"})"));
    EXPECT_EQ(chosen["cause"], "database_missing");
    EXPECT_EQ(chosen["notices"], nlohmann::json::array({std::string(chosen_backup_failed_notice)}));

    // The earlier failed restore does not block this choice. The same runner goes from the missing
    // state to unlocked.
    auto empty = status_of(*run_boot_command(commands, "resolve_missing_database", R"({"choice":"start_empty"})"));
    EXPECT_EQ(empty["state"], "unlocked");
    EXPECT_EQ(empty["notices"][0],
              "Your task database was missing, so Orvane started a new, empty one. Your backups were kept.");

    auto list = *run_boot_command(commands, "list_restorable_backups", "{}");
    ASSERT_TRUE(list.resolved);
    auto items = nlohmann::json::parse(list.json);
    // Starting empty must leave both backup files where they were.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(list.json.starts_with(R"([{"name":")")) << list.json;
    // The text stops before the last digit of the day, so it matches either of the two backups.
    EXPECT_NE(list.json.find(R"(,"kind":"daily","date":"2026-01-0)"), std::string::npos) << list.json;
    // The size is the byte count of the word "backup" written above.
    EXPECT_NE(list.json.find(R"("size":6})"), std::string::npos) << list.json;
}

TEST_F(BootCommandsTest, RestoreOnRestart) {
    // Without an open vault the command is refused as locked, before it looks at its arguments.
    EXPECT_EQ(rejection(run("restore_backup_on_restart", "{}")), "ORVANE_LOCKED");
    ASSERT_TRUE(runner_.complete_vault_boot(FirstOpen{}));
    EXPECT_EQ(run("list_restorable_backups").json, "[]");
    write_text(at("backups/2026-01-04.db"), "backup");
    // Differs from the real file only in the case of its ending. Names are compared exactly, even
    // where the file system would treat the two as one.
    EXPECT_EQ(rejection(run("restore_backup_on_restart", R"({"backup":"2026-01-04.DB"})")),
              ipc::invoke_error_text("BACKUP_NOT_IN_FOLDER"));
    EXPECT_FALSE(fs::exists(at("restore-requested.json")));

    int restarts = 0;
    // A needs_verifier failure does not stop the command, unlike the PASSCODE_WRONG failure
    // further down: the restore is still requested.
    commands_.hooks.prove_user = [](const std::optional<base::SecretString>&) -> ipc::Outcome<void> {
        return std::unexpected(ipc::Failure::coded(ipc::code::needs_verifier));
    };
    // Counts the calls, so the test can see that a restart is asked for once and only after an
    // accepted request.
    commands_.hooks.restart_for_restore = [&] { ++restarts; };
    auto done = run("restore_backup_on_restart", R"({"backup":"2026-01-04.db","passcode":"1234"})");
    // A command without a result resolves to JSON null.
    EXPECT_EQ(done, ipc::Reply::resolve("null"));
    EXPECT_EQ(restarts, 1);
    ASSERT_TRUE(fs::exists(at("restore-requested.json")));
    // Reading the request takes the opened vault's ark, so it runs inside with_open_vault. It has
    // to come before the last check of this test, which expects no request file.
    auto taken = session_.with_open_vault([&](std::optional<OpenedVault>& v) {
        return take_restore_request(*session_.data_folder(), v->ark);
    });
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->backup, std::optional<std::string>("2026-01-04.db"));

    // Another refusal from the proof is the answer, and nothing is written.
    commands_.hooks.prove_user = [](const std::optional<base::SecretString>&) -> ipc::Outcome<void> {
        return std::unexpected(ipc::Failure::coded("PASSCODE_WRONG"));
    };
    // The name is blank, yet the answer is the passcode error.
    EXPECT_EQ(rejection(run("restore_backup_on_restart", R"({"backup":" "})")), ipc::invoke_error_text("PASSCODE_WRONG"));
    EXPECT_FALSE(fs::exists(at("restore-requested.json")));
}

TEST_F(BootCommandsTest, WrongRecoveryCodesAreThrottledAndRightOneUnlocks) {
    std::vector<std::chrono::milliseconds> waits;
    SessionOptions options;
    // Records each wait without sleeping, so the test stays fast and can compare exact lengths.
    options.sleep = [&](std::chrono::milliseconds d) { waits.push_back(d); };
    // Only the copy in backups is left: the code is needed.
    vault::Secret16 secret;
    {
        ASSERT_TRUE(runner_.complete_vault_boot(FirstOpen{}));
        // Taken while the first session still holds it. Without it the test could not write out
        // the right code later.
        secret = *session_.take_pending_recovery_secret();
    }
    TempFolder other;
    fs::copy(tmp_.path(), other.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // With the vault file and its .bak gone, the copy in the backups folder is the only one left,
    // and the boot must ask for the code even though the same protector is present.
    fs::remove(other.path() / "vault.json");
    fs::remove(other.path() / "vault.json.bak");
    VaultSession session(data_folder_at(other.path()), options);
    BootRunner runner(session, DeviceProtectors{&dpapi_, nullptr}, BootServices{});
    BootCommands commands{session, runner, {}};
    auto locked = runner.complete_vault_boot(FirstOpen{});
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->cause, std::optional<std::string>("vault_missing_backup_copy_found"));
    EXPECT_TRUE(locked->accepts_recovery_code);

    vault::RecoveryCode wrong;
    // Gives a well-formed code for another secret, so it passes the form check and fails only at
    // the unlocking.
    wrong.secret[0] = 1;
    const std::string wrong_text(vault::format_recovery_code(wrong).view());
    auto refused = status_of(*run_boot_command(commands, "unlock_with_recovery_code", R"({"code":")" + wrong_text + R"("})"));
    EXPECT_EQ(refused["cause"], "code_not_accepted");
    // The first refused code costs one wait of 400 ms.
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(400)});

    const std::string right(vault::format_recovery_code(vault::RecoveryCode{secret}).view());
    // The vault's own secret opens the copy in the same session, after a refusal, so a wrong code
    // does not shut out the right one.
    auto opened = status_of(*run_boot_command(commands, "unlock_with_recovery_code", R"({"code":")" + right + R"("})"));
    EXPECT_EQ(opened["state"], "unlocked");
    // The unlock started the count again: a wrong code now waits the first wait.
    session.note_recovery_code_result(BootStateNeedsRecovery{RecoveryReason::of(RecoveryTag::CodeNotAccepted), 0});
    EXPECT_EQ(waits.back(), std::chrono::milliseconds(400));
}

}  // namespace
}  // namespace orvane::boot
