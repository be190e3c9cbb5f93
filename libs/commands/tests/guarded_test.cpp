/*
 * Checks which connection ids are accepted, then runs export commands over a booted vault to show
 * what happens around a command body. The fixture holds the database back, so the test can go from
 * locked, through installed, to erasing. Two traces tell whether a call got through: the count of
 * save dialogs and the lock policy file on disk.
 */
#include <gtest/gtest.h>

#include "commands_fixture.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/guarded.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/testing/find_row.hpp"
#include "orvane/testing/fixed_key_protector.hpp"

namespace orvane::commands {
namespace {

TEST(ConnectionId, OneTo64LowercaseLettersDigitsDashOrUnderscore) {
    const std::string refusal = "A connection id is 1 to 64 lowercase letters, digits, - or _.";
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"claude-desktop_2", true},
        {"Claude", false},
        {"a b", false},
        {"caf\xc3\xa9", false},
        {"a.b", false},
    };
    // The result is an optional refusal, so no value means the id is accepted. The accented letter
    // fails because its two UTF-8 bytes are outside the allowed set, and the two long ids sit on
    // either side of the limit, 64 and 65.
    for (const auto& [id, ok] : cases) {
        auto r = check_connection_id(id);
        EXPECT_EQ(!r.has_value(), ok) << id;
        if (r) {
            EXPECT_EQ(*r, refusal);
        }
    }
}

// The export commands, the program's lock-guarded ones, over a booted vault
// with the lock service installed so that the lock policy is really saved.
class ScriptedSaveDialog final : public SaveDialog {
public:
    // Counts the calls that got as far as the dialog. Since the answer is a cancel, no export file
    // is written.
    int asked = 0;
    SaveChoice ask(const SaveDialogRequest&) override {
        ++asked;
        return SaveCancelled{};
    }
};

// The parts point at each other without owning: the context holds a bare pointer to the service,
// and the service holds bare pointers to the host and the verifier. Each must outlive whatever
// points at it.
struct GuardedCommands : testing::CommandsFixture {
    std::optional<boot::VaultSession> session;
    ::orvane::testing::FixedKeyProtector device;
    ScriptedSaveDialog dialog;
    std::optional<db::Database> database;
    std::unique_ptr<ContextLockHost> host;
    lock::NoUserConsentVerifier verifier;
    std::unique_ptr<lock::LockService> service;

    void SetUp() override {
        CommandsFixture::SetUp();
        session.emplace(boot::DataFolder{dir, std::nullopt, {}, false});
        boot::BootInputs in;
        in.folder = *session->data_folder();
        in.protectors.bootstrap = &device;
        // The opened database is only kept here, not installed in the context, so a test starts
        // with its commands locked.
        database = boot::apply_boot_result(*session, boot::run_vault_boot(in, boot::BootServices{}));
        ASSERT_TRUE(database);

        auto services = std::make_shared<KitServices>();
        services->session = &*session;
        services->save_dialog = &dialog;
        ASSERT_TRUE(ctx->kit_services.set(services));
        host = std::make_unique<ContextLockHost>(*ctx, *session);
        lock::LockServiceOptions o;
        o.host = host.get();
        o.verifier = &verifier;
        o.log = base::Logger(router, "orvane_app_lib::app_lock");
        service = std::make_unique<lock::LockService>(std::move(o));
        ASSERT_TRUE(ctx->lock_service.set(service.get()));
    }
    // The context goes first because it points at the service, then the service, whose host was
    // built on the session, and the session after both.
    void TearDown() override {
        ctx.reset();
        service.reset();
        session.reset();
        CommandsFixture::TearDown();
    }

    // Looks the body up in the export table and calls it directly. An unknown name comes back as
    // an error reply, so a renamed command fails the test with its name and not with a null
    // pointer.
    Reply export_call(std::string_view name, nlohmann::json args) {
        auto* entry = ::orvane::testing::find_row(export_command_bodies(), name);
        if (!entry) return std::unexpected("no body for " + std::string(name));
        return entry->body(*ctx, Invocation{std::move(args), "main"});
    }
    // Whether the lock policy was saved since the last look; forgets it.
    bool policy_saved() {
        const auto path = dir / lock::kLockPolicyFile;
        const bool saved = std::filesystem::exists(path);
        std::filesystem::remove(path);
        return saved;
    }
};

TEST_F(GuardedCommands, LockedAnswersWithoutTheBodyAndEveryAnswerSavesTheLockPolicy) {
    const nlohmann::json encrypted = {{"protection", "passphrase"}, {"passphrase", "correct horse battery"}};
    // Boot and setup must not have saved the policy themselves, or the later checks would prove
    // nothing.
    ASSERT_FALSE(policy_saved());
    EXPECT_EQ(export_call("export_encrypted", encrypted).error(), "ORVANE_LOCKED") << "no database yet";
    EXPECT_EQ(dialog.asked, 0);
    EXPECT_FALSE(policy_saved());

    // From here the same call with the same arguments reaches its body, so the installed database
    // alone makes the difference.
    ctx->install_database(*database);
    auto ran = export_call("export_encrypted", encrypted);
    ASSERT_TRUE(ran) << ipc::failure_text(ran.error());
    // A cancelled dialog is a successful reply with saved false, not an error.
    EXPECT_EQ(nlohmann::json::parse(*ran)["saved"], false);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_TRUE(policy_saved());

    // An error of the body still saves the lock policy.
    auto refused = export_call("export_plaintext", {{"format", "csv"}, {"confirmUnencrypted", false}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(ipc::failure_text(refused.error()), ipc::invoke_error_text("EXPORT_NEEDS_CONFIRMATION"));
    EXPECT_TRUE(policy_saved());

    // The database is still installed, yet both commands answer as locked once an erase has begun.
    // The dialog count stays at 1 and no policy is saved, so neither body ran.
    ctx->begin_erase();
    EXPECT_EQ(export_call("export_encrypted", encrypted).error(), "ORVANE_LOCKED");
    EXPECT_EQ(export_call("export_plaintext", {{"format", "csv"}, {"confirmUnencrypted", true}}).error(),
              "ORVANE_LOCKED");
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_FALSE(policy_saved());
}

}  // namespace
}  // namespace orvane::commands
