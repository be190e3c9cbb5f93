// The program's vault boot on real data folders: the first run and the
// reopen, the database reaching the command context and the page's bodies,
// and the recovery code kept between requests.
#include "orvane/shell/start/vault_driver.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/start/start_up_maintenance.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "recording_port.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;
namespace ov = ::orvane::vault;
using testing::TempFolder;

// One run of the program on a folder: its state, driver and bodies.
struct ProgramRun {
    ProgramRun(const fs::path& folder, bool refuse_device_key) {
        router->add_sink(sink);
        VaultDriverOptions o = testing::instant_driver_options(folder, refuse_device_key);
        o.log = base::Logger(router, "orvane_app_lib");
        o.services_after_unlock = [this](AppState&) { ++services_started; };
        driver = std::make_unique<VaultDriver>(port, std::move(o));
        InstallationOptions installation;
        installation.data_folder = folder;
        state = std::make_unique<AppState>(std::nullopt, clock, o.log, std::move(installation));
        bodies = library_command_bodies(driver.get());
    }

    Reply call(const std::string& name, nlohmann::json args = nlohmann::json::object()) {
        CommandRequest request{name, "main", PageOrigin::local, args.dump()};
        CommandCall c{request, state.get(), args};
        // As the dispatcher answers a command without a body.
        auto body = bodies.find(name);
        if (body == bodies.end()) return reject(not_available_error(name));
        return body->second(c);
    }
    std::string status_state() {
        auto r = call("vault_status");
        return r ? nlohmann::json::parse(*r).value("state", "") : "error: " + ipc::failure_text(r.error());
    }
    std::string cause() {
        auto r = call("vault_status");
        if (!r) return "error: " + ipc::failure_text(r.error());
        auto j = nlohmann::json::parse(*r);
        return j["cause"].is_string() ? j["cause"].get<std::string>() : "";
    }
    // The turned-down recovery codes the session counted, one line each.
    std::size_t failures_counted() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            sink->lines(), [](const auto& line) { return line.message == "recovery code not accepted"; }));
    }

    base::SystemClock clock;
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    testing::RecordingPort port;
    int services_started = 0;
    std::unique_ptr<VaultDriver> driver;
    std::unique_ptr<AppState> state;
    CommandBodies bodies;
};

std::string typed(const ov::Secret16& secret) {
    return std::string(ov::format_recovery_code(ov::RecoveryCode{secret}).view());
}

TEST(VaultDriver, WithoutADataFolderThePageIsToldTheVaultFailedToFindIt) {
    TempFolder folder;
    ProgramRun run(folder.path(), false);
    EXPECT_EQ(run.status_state(), "opening");
    run.driver->fail_without_data_folder();
    auto status = run.call("vault_status");
    ASSERT_TRUE(status) << status.error();
    auto j = nlohmann::json::parse(*status);
    EXPECT_EQ(j["state"], "failed") << *status;
    EXPECT_EQ(j["cause"], "io") << *status;
    EXPECT_EQ(j["reason_code"]["args"]["step"]["args"]["step"], "find-its-data-folder") << *status;
}

TEST(VaultDriver, FirstRunUnlocksInstallsTheDatabaseAndTheNextRunOpensWithoutACode) {
    TempFolder folder;
    {
        ProgramRun run(folder.path(), false);
        EXPECT_TRUE(run.state->context().locked());
        run.driver->run_boot_attempt(*run.state, folder.path());
        EXPECT_TRUE(std::holds_alternative<boot::BootStateUnlocked>(run.driver->session().boot_state()));
        ASSERT_TRUE(run.state->context().database().has_value());
        EXPECT_FALSE(run.state->context().locked());
        EXPECT_EQ(run.services_started, 1);
        auto calls = run.port.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().rfind("emit vault-state {\"state\":\"unlocked\"", 0), 0u) << calls.back();
        EXPECT_TRUE(fs::exists(folder.path() / "vault.json"));
        EXPECT_TRUE(fs::exists(folder.path() / "orvane.db"));

        // A second request runs no boot and starts nothing again.
        auto again = run.call("retry_open");
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(run.services_started, 1);
        // A body that needs the database answers through the context.
        auto state = run.call("get_desktop_integration");
        EXPECT_TRUE(state) << state.error();
    }
    ProgramRun second(folder.path(), false);
    EXPECT_EQ(second.status_state(), "opening");
    second.driver->run_boot_attempt(*second.state, folder.path());
    EXPECT_EQ(second.status_state(), "unlocked");
    EXPECT_TRUE(second.state->context().database().has_value());
}

// At each line the program logs, a vault the page would be told is unlocked
// already has its database where the commands look for it.
struct UnlockedMeansInstalled final : base::LogSink {
    explicit UnlockedMeansInstalled(ProgramRun& r) : run(r) {}
    void write(const base::LogRecord& record) noexcept override {
        if (!run.state) return;
        messages.emplace_back(record.message);
        const bool said_unlocked = std::holds_alternative<boot::BootStateUnlocked>(run.driver->session().boot_state());
        const bool usable = run.state->context().database().has_value();
        if (said_unlocked && !usable) broken.emplace_back(record.message);
    }
    ProgramRun& run;
    std::vector<std::string> messages;
    std::vector<std::string> broken;
};

TEST(VaultDriver, NoCommandSeesAnUnlockedVaultWithoutItsDatabase) {
    TempFolder folder;
    // The lock policy cannot be saved: a line is logged while the opened
    // database is on its way to the state.
    fs::create_directories(folder.path() / "lock-policy.json");
    ProgramRun run(folder.path(), false);
    auto check = std::make_shared<UnlockedMeansInstalled>(run);
    run.router->add_sink(check);
    run.driver->run_boot_attempt(*run.state, folder.path());
    EXPECT_EQ(run.status_state(), "unlocked");
    EXPECT_NE(std::find(check->messages.begin(), check->messages.end(), "the lock policy could not be saved"),
              check->messages.end());
    EXPECT_TRUE(check->broken.empty()) << check->broken.front();
    EXPECT_EQ(run.services_started, 1);
}

TEST(VaultDriver, AnEraseStoppedAfterItOverwroteTheKeyFileEndsErasedAtTheNextStart) {
    TempFolder folder;
    {
        ProgramRun run(folder.path(), false);
        run.driver->run_boot_attempt(*run.state, folder.path());
        ASSERT_EQ(run.status_state(), "unlocked");
    }
    const auto old_id = ov::read_vault_file(folder.path() / "vault.json")->vault_id.to_string();
    fs::copy_file(folder.path() / "orvane.db", folder.path() / "backups" / "2026-12-01.db");
    // Where the erase stopped: its marker written, vault.json overwritten
    // with zeros and not yet removed, its copies and the data still there.
    lock::EraseMarker marker;
    marker.keys = std::vector<std::string>{old_id};
    ASSERT_TRUE(lock::write_erase_marker(folder.path(), marker, base::RetryPolicy::standard()));
    const auto size = fs::file_size(folder.path() / "vault.json");
    { std::ofstream(folder.path() / "vault.json", std::ios::binary | std::ios::in) << std::string(size, '\0'); }

    StartUpMaintenance m;
    m.data_folder = folder.path();
    m.deleter = no_device_keys_deleter();
    auto finished = finish_erase_at_start(m);
    ASSERT_TRUE(finished && *finished) << (finished ? (*finished).error().text() : "no marker");
    EXPECT_TRUE((*finished)->complete);
    ProgramRun next(folder.path(), false);
    next.driver->run_boot_attempt(*next.state, folder.path());
    EXPECT_EQ(next.status_state(), "unlocked");
    EXPECT_NE(ov::read_vault_file(folder.path() / "vault.json")->vault_id.to_string(), old_id);
    EXPECT_FALSE(fs::exists(folder.path() / "backups" / "2026-12-01.db"));
    EXPECT_FALSE(fs::exists(folder.path() / "erase-pending.json"));
}

TEST(VaultDriver, BodiesAnswerTheLockCodeBeforeTheUnlockAndUnknownCommandsAreNotAvailable) {
    TempFolder folder;
    ProgramRun run(folder.path(), false);
    auto locked = run.call("get_desktop_integration");
    ASSERT_FALSE(locked);
    EXPECT_NE(ipc::failure_text(locked.error()).find("LOCKED"), std::string::npos) << ipc::failure_text(locked.error());
    auto missing = run.call("update_check");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), not_available_error("update_check"));
}

TEST(VaultDriver, AGoodCodeIsTriedAgainByTheNextRequestATurnedDownOneIsNot) {
    TempFolder folder;
    std::string good;
    {
        ProgramRun run(folder.path(), false);
        run.driver->run_boot_attempt(*run.state, folder.path());
        auto kit = run.driver->session().take_pending_recovery_secret();
        ASSERT_TRUE(kit);
        good = typed(*kit);
    }
    // The database is gone but a daily backup of it is there: the choice is the user's.
    fs::copy_file(folder.path() / "orvane.db", folder.path() / "backups" / "2026-12-01.db");
    fs::remove(folder.path() / "orvane.db");

    ProgramRun run(folder.path(), true);  // this computer's key is gone
    run.driver->run_boot_attempt(*run.state, folder.path());
    EXPECT_EQ(run.status_state(), "needs_recovery");

    ov::Secret16 wrong{};
    auto refused = run.call("unlock_with_recovery_code", {{"code", typed(wrong)}});
    ASSERT_TRUE(refused) << refused.error();
    EXPECT_EQ(run.cause(), "code_not_accepted");
    EXPECT_EQ(run.failures_counted(), 1u);
    // A retry does not bring the turned-down code back to fail and count again.
    ASSERT_TRUE(run.call("retry_open"));
    EXPECT_NE(run.cause(), "code_not_accepted");
    EXPECT_EQ(run.failures_counted(), 1u);

    // The right code opens the vault, but the database is missing; the
    // choice that follows opens the vault with the same code again.
    ASSERT_TRUE(run.call("unlock_with_recovery_code", {{"code", good}}));
    EXPECT_EQ(run.cause(), "database_missing") << *run.call("vault_status");
    auto chosen = run.call("resolve_missing_database", {{"choice", "start_empty"}});
    ASSERT_TRUE(chosen) << chosen.error();
    EXPECT_EQ(run.status_state(), "unlocked");
    EXPECT_TRUE(run.state->context().database().has_value());
}


// The TZ variable for one test, put back after it.
class ZoneVariable {
public:
    explicit ZoneVariable(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
    }
    ~ZoneVariable() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
    }
    ZoneVariable(const ZoneVariable&) = delete;
    ZoneVariable& operator=(const ZoneVariable&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(VaultDriver, FloatingTasksKeepTheirSavedTimesAtTheNextReadInTheComputersZone) {
    // Days on either side of each zone's clock change in spring 2025.
    struct Case {
        const char* zone;
        const char* before;
        const char* after;
    };
    for (const Case c : {Case{"Europe/Berlin", "2025-03-29", "2025-03-31"},
                         Case{"America/New_York", "2025-03-08", "2025-03-10"},
                         Case{"Australia/Sydney", "2025-04-05", "2025-04-07"}}) {
        SCOPED_TRACE(c.zone);
        ZoneVariable tz(c.zone);
        TempFolder folder;
        std::map<std::string, std::pair<std::string, std::string>> saved;  // id: due, reminder
        const auto times_of = [](const nlohmann::json& view) {
            return std::pair(view.at("due_date").get<std::string>(), view.at("reminder_at").get<std::string>());
        };
        const auto expect_as_saved = [&](ProgramRun& run) {
            auto boot = run.call("get_bootstrap_state");
            ASSERT_TRUE(boot) << boot.error();
            std::size_t seen = 0;
            const auto state = nlohmann::json::parse(*boot);
            for (const auto& view : state.at("tasks")) {
                auto it = saved.find(view.at("id").get<std::string>());
                if (it == saved.end()) continue;
                ++seen;
                EXPECT_EQ(times_of(view), it->second) << view.at("title");
            }
            EXPECT_EQ(seen, saved.size());
        };
        {
            ProgramRun run(folder.path(), false);
            run.driver->run_boot_attempt(*run.state, folder.path());
            ASSERT_EQ(run.status_state(), "unlocked");
            for (const char* day : {c.before, c.after}) {
                nlohmann::json payload = {{"title", std::string("Due ") + day},
                                          {"due_date", day},
                                          {"reminder_at", std::string(day) + "T08:00:00Z"}};
                auto r = run.call("save_task", {{"payload", payload}});
                ASSERT_TRUE(r) << r.error();
                const auto view = nlohmann::json::parse(*r);
                saved[view.at("id").get<std::string>()] = times_of(view);
            }
            expect_as_saved(run);
            expect_as_saved(run);
        }
        // The next start re-times afresh: what it stored is read back the same.
        ProgramRun next(folder.path(), false);
        next.driver->run_boot_attempt(*next.state, folder.path());
        expect_as_saved(next);
    }
}

}  // namespace
}  // namespace orvane::shell
