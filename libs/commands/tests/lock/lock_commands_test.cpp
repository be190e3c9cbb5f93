/*
 * Runs the lock commands by looking up their rows in lock_command_bodies() and calling the bodies
 * on the fixture's context. install_lock() builds the session, the host and the service, then
 * hands the context a pointer to the service; until a test calls it, the bodies find no lock.
 * Tests that need stored data call open_database() first. The last test skips the table and asks
 * the service itself to prove the user for a restore, using files it writes into the test folder.
 */
#include <gtest/gtest.h>

#include "commands_fixture.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/base/files.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/testing/find_row.hpp"
#include "orvane/testing/no_openssl_algorithms.hpp"
#include "orvane/testing/parsed_invoke_error.hpp"
#include "orvane/testing/recovery_codes.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::commands {
namespace {

// The service is wired to raw pointers: its options point at host and verifier, and the context
// points at the service. These members therefore have to outlive the calls made through the
// context.
struct LockCommandsTest : testing::CommandsFixture {
    std::unique_ptr<boot::VaultSession> session;
    std::unique_ptr<ContextLockHost> host;
    lock::NoUserConsentVerifier verifier;
    std::unique_ptr<lock::LockService> service;

    // Not part of SetUp, so that a test can look at the commands before the lock exists. The
    // ASSERT inside leaves only this helper, not the test that called it.
    void install_lock() {
        session = std::make_unique<boot::VaultSession>(boot::DataFolder{dir, std::nullopt});
        host = std::make_unique<ContextLockHost>(*ctx, *session);
        lock::LockServiceOptions o;
        o.host = host.get();
        o.verifier = &verifier;
        o.log = base::Logger(router, "orvane_app_lib::app_lock");
        service = std::make_unique<lock::LockService>(std::move(o));
        ASSERT_TRUE(ctx->lock_service.set(service.get()));
    }
    // The context goes first because it holds the raw pointer given to lock_service.set().
    // Resetting the service before it would leave the context pointing at freed memory.
    void TearDown() override {
        ctx.reset();
        service.reset();
        CommandsFixture::TearDown();
    }
    // Calls a body the way the table offers it. An unknown name comes back as an error text, so a
    // typo in a test shows up as a failed reply and not as a null dereference.
    Reply lock_call(std::string_view name, nlohmann::json args = nlohmann::json::object()) {
        auto* entry = ::orvane::testing::find_row(lock_command_bodies(), name);
        if (!entry) return std::unexpected("no body for " + std::string(name));
        return entry->body(*ctx, Invocation{std::move(args), "main"});
    }
    // Reduces a reply to one comparable word: "ok", the code inside a structured error, or the
    // whole text when the error does not parse as one. It lets a test compare a code without
    // spelling out the JSON and args around it.
    std::string code(const Reply& r) {
        if (r) return "ok";
        if (auto parsed = ipc::parse_invoke_error(ipc::failure_text(r.error()))) return parsed->code;
        return ipc::failure_text(r.error());
    }
    // Writes the task straight through the database, so no lock command has touched it yet. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value. Both the result and the flag inside it must be true.
    base::Uuid add_task(bool locked) {
        domain::Task t;
        t.id = *base::Uuid::new_v4();
        t.title = "renew the passport";
        t.is_locked = locked;
        t.order_key = "a0";
        auto saved = ctx->database()->write_task(t.id, "#888888", [&](const auto&) { return db::Database::TaskWrite{t, {}}; });
        EXPECT_TRUE(saved && *saved);
        return t.id;
    }
};

TEST_F(LockCommandsTest, TheTableNamesEveryLockCommandOnce) {
    const std::vector<std::string_view> names = {
        "app_lock_status", "conceal_task",   "lock_app_now", "note_app_activity",        "passcode_status",
        "remove_passcode", "reveal_task",    "set_app_lock", "set_lock_method",          "set_passcode",
        "set_task_lock",   "unlock_app",     "unlock_app_with_passcode", "unlock_app_with_recovery_code"};
    // The equal sizes matter as much as the lookups: with 14 different names all found in 14 rows,
    // there is no room for a duplicate or an extra row.
    ASSERT_EQ(lock_command_bodies().size(), names.size());
    for (auto n : names) EXPECT_TRUE(::orvane::testing::find_row(lock_command_bodies(), n)) << n;
    EXPECT_FALSE(::orvane::testing::find_row(lock_command_bodies(), "save_task"));
}

TEST_F(LockCommandsTest, BeforeTheLockExistsEveryBodyAnswersLocked) {
    for (const auto& entry : lock_command_bodies()) {
        auto r = entry.body(*ctx, Invocation{});
        // The one body that succeeds without a lock: it answers null to an empty call, so it is
        // checked apart from the refusals.
        if (entry.name == "note_app_activity") {
            EXPECT_EQ(*r, "null");
            continue;
        }
        ASSERT_FALSE(r) << entry.name << " answered " << *r;
        // Bodies with arguments refuse the empty call before they look further.
        if (r.error() != "ORVANE_LOCKED") {
            EXPECT_NE(ipc::failure_text(r.error()).find("invalid args"), std::string::npos) << entry.name;
        }
    }
    // The service is now installed but no database has been opened, and the answer is still the
    // same code. Callers cannot tell the two states apart by it.
    install_lock();
    EXPECT_EQ(lock_call("passcode_status").error(), "ORVANE_LOCKED") << "no database yet";
}

// The arguments here are missing, of the wrong kind or out of range. The error must carry both the
// telling fragment and the command's name, so a refusal for some other reason does not pass. For
// example, idleMinutes of -1 has to be refused with a text that names idleMinutes.
TEST_F(LockCommandsTest, ArgumentsAreReadBeforeTheBodyRuns) {
    open_database();
    install_lock();
    struct Case {
        std::string command;
        nlohmann::json args;
        std::string has;
    };
    const std::vector<Case> cases = {
        {"set_app_lock", {{"mode", "hello"}}, "idleMinutes"},
        {"set_app_lock", {{"mode", "hello"}, {"idleMinutes", -1}}, "idleMinutes"},
        {"unlock_app_with_passcode", nlohmann::json::object(), "passcode"},
        {"remove_passcode", nlohmann::json::object(), "missing required key currentProof"},
        {"remove_passcode", {{"currentProof", {{"kind", "recovery_code"}}}}, "missing field `code`"},
        {"set_passcode", {{"passcode", "24681357"}, {"currentProof", {{"kind", "face"}}}}, "unknown variant"},
        {"set_task_lock", {{"id", "x"}}, "locked"},
    };
    for (const auto& c : cases) {
        auto r = lock_call(c.command, c.args);
        ASSERT_FALSE(r) << c.command;
        EXPECT_NE(ipc::failure_text(r.error()).find(c.has), std::string::npos) << c.command << ": " << ipc::failure_text(r.error());
        EXPECT_NE(ipc::failure_text(r.error()).find(c.command), std::string::npos) << ipc::failure_text(r.error());
    }
}

TEST_F(LockCommandsTest, APasscodeThenALockedTaskRevealedByIt) {
    open_database();
    install_lock();
    auto status = nlohmann::json::parse(*lock_call("app_lock_status"));
    EXPECT_EQ(status["mode"], "off");
    EXPECT_EQ(status["hello_available"], false);
    // Two minutes reads as a valid number, so this refusal comes from the choice of idle times and
    // not from argument reading. The lock stays off, which the last check of this test relies on.
    EXPECT_EQ(code(lock_call("set_app_lock", {{"mode", "hello"}, {"idleMinutes", 2}})), "APP_LOCK_IDLE_CHOICE");

    auto set = lock_call("set_passcode", {{"passcode", "24681357"}});
    ASSERT_TRUE(set) << set.error();
    // Compared as raw text, so key order counts too. An eight-digit passcode is reported as kind
    // "pin".
    EXPECT_EQ(*set, R"({"set":true,"kind":"pin","attempts_left":10,"wait_seconds":0})");

    auto task = add_task(true);
    auto hidden = lock_call("set_task_lock", {{"id", task.to_string()}, {"locked", true}});
    ASSERT_TRUE(hidden) << hidden.error();
    // The title was stored in full by add_task(); the reply blanks it, and the reveal below brings
    // the stored text back.
    EXPECT_EQ(nlohmann::json::parse(*hidden)["title"], "") << "a locked task goes out redacted";
    EXPECT_EQ(lock_call("reveal_task", {{"id", task.to_string()}}).error(), "PASSCODE_NEEDED");
    auto shown = lock_call("reveal_task", {{"id", task.to_string()}, {"passcode", "24681357"}});
    ASSERT_TRUE(shown) << shown.error();
    EXPECT_EQ(nlohmann::json::parse(*shown)["title"], "renew the passport");
    EXPECT_EQ(*lock_call("conceal_task", {{"id", task.to_string()}}), "null");
    // Asks the service itself, since the "null" reply of conceal_task does not show whether the
    // reveal was really undone.
    EXPECT_FALSE(service->is_task_revealed(task));
    EXPECT_EQ(lock_call("conceal_task", {{"id", "abc"}}).error(), "not a task id: abc");
    EXPECT_EQ(code(lock_call("lock_app_now")), "APP_LOCK_OFF");
}

TEST_F(LockCommandsTest, ARestoreWhileLockedTakesTheCodeOfTheVaultOnDisk) {
    open_database();
    install_lock();
    // The vault file holds one recovery entry; the session has no open vault.
    auto ark = *vault::generate_key();
    auto code = ::orvane::testing::random_recovery_code();
    vault::VaultFile file;
    file.vault_id = *base::Uuid::new_v4();
    // The data key is sealed under a throwaway key and the check value is just sixteen equal
    // bytes, so neither fits the ark. The right code is still accepted at the end, so the proof
    // does not depend on them.
    file.wrapped_dek = *vault::seal(*vault::generate_key(), vault::as_bytes(std::string_view("dek")), {});
    file.dek_kcv = vault::base64_encode(vault::Bytes(16, 1));
    vault::RecoveryProtector protector = vault::RecoveryProtector::from_secret(code.secret).value();
    // Adds the recovery entry that ties the code's secret to the ark. This entry is what a typed
    // code is tried against.
    ASSERT_TRUE(vault::add_protector(file, ark, protector, vault::Instant::from_time_point(std::chrono::system_clock::now())));
    auto text = vault::serialize_vault_file(file);
    ASSERT_TRUE(text);
    // Only the backup copy is written, so each answer below has to come from vault.json.bak.
    ASSERT_TRUE(base::write_file_atomically(dir / "vault.json.bak", *text));

    // The lock policy says the lock is on.
    lock::LockPolicy on;
    on.app_lock = "hello";
    ASSERT_TRUE(lock::save_lock_policy(dir, ark, file.vault_id, on));
    // A well-formed code that belongs to no entry in the file, so the refusal below is about the
    // match and not about the format.
    auto other = ::orvane::testing::random_recovery_code();
    // Gives "ok" or the bare error code. No typed code at all is a case of its own and asks for
    // one, while a typed code that does not match is called wrong.
    auto answer = [&](std::optional<std::string_view> typed) {
        auto r = service->prove_user_for_restore(typed ? std::optional(base::SecretString::copy_of(*typed)) : std::nullopt);
        return r ? std::string("ok") : std::string(r.error().code());
    };
    EXPECT_EQ(answer(std::nullopt), "RESTORE_NEEDS_KIT_CODE");
    EXPECT_EQ(answer(vault::format_recovery_code(other).view()), "WRONG_KIT_CODE");
    {
        // A code whose key cannot be derived was not tried: it is not called wrong.
        orvane::testing::NoOpensslAlgorithms none;
        // The algorithms are gone only while this object lives. The block ends before the last
        // check, which has to derive the key again and shows that the failed tries did not shut
        // out the right code.
        EXPECT_EQ(answer(vault::format_recovery_code(code).view()), "KIT_CANT_CHECK");
    }
    EXPECT_EQ(answer(vault::format_recovery_code(code).view()), "ok") << "vault.json is missing; the .bak copy answers";
}

}  // namespace
}  // namespace orvane::commands
