/*
 * Runs the recovery kit, privacy, key rotation and erase commands through their table over a
 * freshly booted vault. Outside effects are replaced by members that record them: the save dialog,
 * the waits, the proof of the user, the end of logging and the restart. A test issues a command,
 * then compares its reply with those records and with the files left in the folder. The kit tests
 * follow one kit from setup to verified, and the erase tests show that a refused erase leaves
 * everything switched on.
 */
#include "orvane/commands/kit/kit_commands.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "../commands_fixture.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/testing/find_row.hpp"
#include "orvane/testing/fixed_key_protector.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::commands {
namespace {

using json = nlohmann::json;
using std::chrono::milliseconds;

std::string coded(std::string_view c) { return ipc::invoke_error_text(c); }

using ::orvane::testing::FixedKeyProtector;
using ::orvane::testing::write_text;

// Gives the same answer to each request until a test changes it, and keeps the requests so a test
// can see what was proposed and how often it was asked.
class ScriptedDialog final : public SaveDialog {
public:
    SaveChoice answer = SaveCancelled{};
    std::vector<SaveDialogRequest> asked;
    SaveChoice ask(const SaveDialogRequest& request) override {
        asked.push_back(request);
        return answer;
    }
};

struct KitCommands : testing::CommandsFixture {
    std::optional<boot::VaultSession> session;
    std::optional<lock::RecoveryKit> kit;
    FixedKeyProtector device;
    ScriptedDialog dialog;
    std::vector<milliseconds> waits;
    std::vector<std::string> proofs;
    // Read at the moment of the call through the hook below, so a test can raise the lock screen
    // after SetUp.
    bool lock_screen = false;
    int logging_stopped = 0;
    int restarts = 0;

    void SetUp() override {
        CommandsFixture::SetUp();
        session.emplace(boot::DataFolder{dir, std::nullopt, {}, false});
        boot::BootInputs in;
        in.folder = *session->data_folder();
        in.protectors.bootstrap = &device;
        auto database = boot::apply_boot_result(*session, boot::run_vault_boot(in, boot::BootServices{}));
        ASSERT_TRUE(database);
        ctx->install_database(*database);

        auto services = std::make_shared<KitServices>();
        lock::RecoveryKitOptions options;
        // Asks the context each time, so the kit follows the database's present state and not the
        // one at setup.
        options.database_installed = [this] { return ctx->database().has_value(); };
        // The lambda holds only the bare pointer. The services live on after SetUp because the
        // context is given the shared pointer below.
        options.locale = [this, raw = services.get()] { return kit_locale_of(*ctx, *raw); };
        // Records the delay and returns at once, so the tests can check a wait without spending
        // the time.
        options.sleep = [this](milliseconds d) { waits.push_back(d); };
        kit.emplace(*session, options);
        services->session = &*session;
        services->kit = &*kit;
        services->save_dialog = &dialog;
        // Notes the reason and answers that there is no verifier. The commands that ask for proof
        // in these tests still go through with this answer, so the recorded reason is the evidence
        // that proof was asked.
        services->prove_user = [this](std::string_view reason, const std::optional<base::SecretString>&) {
            proofs.emplace_back(reason);
            return ipc::Outcome<void>(std::unexpected(ipc::Failure::coded("NEEDS_VERIFIER")));
        };
        services->lock_screen_up = [this] { return lock_screen; };
        services->stop_logging = [this] { ++logging_stopped; };
        services->restart_after_pause = [this] { ++restarts; };
        ASSERT_TRUE(ctx->kit_services.set(services));
    }
    // The kit was built on the session, so it has to go before it.
    void TearDown() override {
        kit.reset();
        session.reset();
        CommandsFixture::TearDown();
    }

    Reply kit_call(std::string_view name, json args = json::object()) {
        auto* entry = ::orvane::testing::find_row(kit_command_bodies(), name);
        if (!entry) return std::unexpected("no body for " + std::string(name));
        return entry->body(*ctx, Invocation{std::move(args), "main"});
    }
    // For calls that must succeed. A failure is recorded with the command's name and error, and
    // null JSON is returned so that there is still a value to hand back.
    json ok(std::string_view name, json args = json::object()) {
        auto r = kit_call(name, std::move(args));
        EXPECT_TRUE(r) << name << ": " << r.error();
        return r ? json::parse(*r) : json();
    }
};

// The names are compared in table order, so a new command has to be added here in its sorted
// place.
TEST_F(KitCommands, TableIsSortedAndComplete) {
    std::vector<std::string> names;
    for (const auto& e : kit_command_bodies()) names.emplace_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"erase_all_data", "privacy_status", "recovery_kit_begin",
                                               "recovery_kit_print", "recovery_kit_save", "recovery_kit_status",
                                               "recovery_kit_verify", "rotate_keys"}));
}

// Follows one kit through its states: needs_setup, then saved_unverified once a file is written,
// then verified. The steps depend on each other, since printing opens the saved file and verifying
// uses the groups shown at the start.
TEST_F(KitCommands, BeginShowSavePrintVerify) {
    EXPECT_EQ(ok("recovery_kit_status")["state"], "needs_setup");
    const auto shown = ok("recovery_kit_begin");
    ASSERT_EQ(shown["groups"].size(), 7u);
    EXPECT_EQ(shown["replaced"], false);
    EXPECT_TRUE(proofs.empty());

    // The format is matched by exact case. The refusal comes before the dialog, which is why only
    // one request has been recorded after the next call.
    EXPECT_EQ(kit_call("recovery_kit_save", {{"format", "HTML"}}).error(), coded("KIT_FORMAT_HTML"));
    const auto cancelled = ok("recovery_kit_save", {{"format", "html"}});
    // Cancelling is no error, and the kit can still be saved afterwards.
    EXPECT_EQ(cancelled, json::parse(R"({"saved":false,"file_name":null,"status":null})"));
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].extension, "html");
    EXPECT_TRUE(dialog.asked[0].proposed_name.ends_with(".html"));

    // An answer that is not a path is refused with the folder error, and it does not use up the
    // one save either.
    dialog.answer = SaveNotAPath{};
    EXPECT_EQ(kit_call("recovery_kit_save", {{"format", "html"}}).error(), ipc::kit_folder_refused_error());
    const auto page = dir / "my kit.html";
    dialog.answer = page;
    const auto saved = ok("recovery_kit_save", {{"format", "html"}});
    EXPECT_EQ(saved["saved"], true);
    EXPECT_EQ(saved["file_name"], "my kit.html");
    EXPECT_EQ(saved["status"]["state"], "saved_unverified");
    EXPECT_TRUE(std::filesystem::exists(page));
    // Only a save that wrote its file counts, and after it a second one is refused.
    EXPECT_EQ(kit_call("recovery_kit_save", {{"format", "html"}}).error(), coded("KIT_ALREADY_SAVED"));

    EXPECT_EQ(ok("recovery_kit_print")["state"], "saved_unverified");
    // The space in the file name has to be escaped as %20 in the address handed to the browser.
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"file://" + dir.string() + "/my%20kit.html"});

    // Changes the first character to one that surely differs: a '0' becomes '1', and anything else
    // becomes '0'. The last of the 7 groups, at index 6, is the one asked for.
    std::string wrong = shown["groups"][6];
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    EXPECT_EQ(kit_call("recovery_kit_verify", {{"lastGroup", wrong}}).error(), coded("KIT_WRONG_GROUP"));
    // The wrong group cost one delay of 400 ms, recorded and not slept.
    EXPECT_EQ(waits, std::vector<milliseconds>{milliseconds(400)});
    EXPECT_EQ(ok("recovery_kit_verify", {{"lastGroup", shown["groups"][6]}})["state"], "verified");

    // A second kit asks for proof.
    EXPECT_EQ(ok("recovery_kit_begin")["replaced"], true);
    // The first kit replaced nothing and asked for no proof, so this single entry comes from the
    // second.
    EXPECT_EQ(proofs, std::vector<std::string>{"hello-reason-kit-replace"});
}

TEST_F(KitCommands, PrivacyAndRotationRefusals) {
    const auto privacy = ok("privacy_status");
    EXPECT_EQ(privacy["device_protection"], "dpapi");
    // The right word gets past the confirmation, so this refusal comes from the rotation itself.
    EXPECT_EQ(kit_call("rotate_keys", {{"confirm", "rotate"}}).error(), coded("KEYS_NOT_SAVED"))
        << "no account rotation in this build";
    // The word comes first, whatever this build can rotate.
    for (const char* typed : {"", "  ", "erase"})
        EXPECT_EQ(kit_call("rotate_keys", {{"confirm", typed}}).error(), coded("KEYS_NOT_CONFIRMED")) << typed;
}

// Tries two refusals in turn, a wrong word and a raised lock screen, then checks that login start,
// desktop files, logging and the data are all as before.
TEST_F(KitCommands, RefusedEraseSwitchesNothingOff) {
    login.set_enabled(true);
    write_text(dir / "agent-clients.app", "client\n");
    EXPECT_EQ(kit_call("erase_all_data", {{"confirm", "delete"}}).error(), coded("ERASE_NOT_CONFIRMED"));
    lock_screen = true;
    EXPECT_EQ(kit_call("erase_all_data", {{"confirm", "erase"}}).error(), "ORVANE_UI_LOCKED");
    EXPECT_TRUE(proofs.empty()) << "no proof is asked, and none is skipped, while the lock screen is up";
    EXPECT_EQ(*login.is_enabled(), true);
    EXPECT_EQ(desktop_files_removed, 0);
    EXPECT_EQ(logging_stopped, 0);
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(ctx->erasing());
    EXPECT_TRUE(std::filesystem::exists(dir / "vault.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "agent-clients.app"));
}

// The hook sets the claim in the middle of the command, after its first checks have passed. The
// erase therefore has to look at the claim again once sync has stopped, and before it switches
// anything off.
TEST_F(KitCommands, EraseLosingTheRaceSwitchesNothingOff) {
    login.set_enabled(true);
    // Another erase claims the run while this one stops sync.
    (*ctx->kit_services.get())->stop_sync = [this](milliseconds) {
        (*ctx->kit_services.get())->erase_claimed = true;
        return true;
    };
    EXPECT_EQ(kit_call("erase_all_data", {{"confirm", "ERASE"}}).error(), coded("ERASE_ALREADY_ERASING"));
    EXPECT_EQ(*login.is_enabled(), true);
    EXPECT_EQ(logging_stopped, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "vault.json"));
}

// The confirmation ignores case and surrounding spaces, so " Erase " is accepted.
TEST_F(KitCommands, EraseRemovesTheDataAndRestarts) {
    login.set_enabled(true);
    write_text(dir / "agent-clients.app", "client\n");
    write_text(dir / "agent-clients.app.tmp", "client\n");
    // A file the program did not make, which has to survive the erase.
    write_text(dir / "notes.txt", "mine");
    const auto erased = ok("erase_all_data", {{"confirm", " Erase "}});
    EXPECT_EQ(erased, json::parse(R"({"restarting":true})"));
    EXPECT_EQ(proofs, std::vector<std::string>{"hello-reason-erase"});
    EXPECT_EQ(*login.is_enabled(), false);
    EXPECT_EQ(desktop_files_removed, 1) << "the desktop entry and the icon point at this program";
    EXPECT_EQ(logging_stopped, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(ctx->erasing());
    // The list includes the leftover .tmp file and the erase's own pending marker, so a finished
    // erase leaves no sign that one is still under way.
    for (const char* gone : {"vault.json", "orvane.db", "agent-clients.app", "agent-clients.app.tmp", "backups",
                             "erase-pending.json"})
        EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    // The claim outlasts the erase, so a second one is told that an erase is running, while the
    // other commands answer as locked.
    EXPECT_EQ(kit_call("erase_all_data", {{"confirm", "ERASE"}}).error(), coded("ERASE_ALREADY_ERASING"));
    EXPECT_EQ(kit_call("recovery_kit_status").error(), "ORVANE_LOCKED");
    EXPECT_EQ(kit_call("privacy_status").error(), "ORVANE_LOCKED");
}

}  // namespace
}  // namespace orvane::commands
