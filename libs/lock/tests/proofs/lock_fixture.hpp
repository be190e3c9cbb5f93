// A lock service over a host with an encrypted database in a temporary data
// folder, a vault key and recovery code of its own, a scripted verifier and
// a manual clock. Passcodes are stored with a cheap hash so throttle tests
// stay quick; the check reads the cost from the stored string.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "orvane/db/database_files.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/db/database.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/manual_lock_clock.hpp"
#include "orvane/testing/scripted_consent.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::lock::testing {

namespace fs = std::filesystem;

inline constexpr HashCost kCheapCost{8, 1, 1};

// The overrides read the public fields at the moment of the call, so a test can change a field
// halfway and the service meets the new value the next time it asks.
class FakeHost final : public LockHost {
public:
    std::optional<db::Database> db;
    bool erase = false;
    std::optional<fs::path> folder;
    bool vault_open = true;
    vault::Key ark;
    base::Uuid vault_id;
    vault::Secret16 recovery;
    std::vector<std::string> events;
    int refreshes = 0;
    int imports_dropped = 0;
    std::vector<std::string> reminders_cleared;

    // Returns a copy of the optional. Resetting `db` is how a test shows the service a closed
    // database.
    std::optional<db::Database> database() const override { return db; }
    bool erasing() const override { return erase; }
    std::optional<fs::path> data_folder() const override { return folder; }
    // With the vault closed `f` is not run at all and the caller learns it from the false.
    // Otherwise `f` has finished by the time this returns.
    bool with_vault_keys(const std::function<void(const vault::Key&, const base::Uuid&)>& f) override {
        if (!vault_open) return false;
        f(ark, vault_id);
        return true;
    }
    // The closed vault is answered before the comparison, so even the right secret gives no_vault
    // then.
    RecoveryCheck check_recovery_secret(const vault::Secret16& secret) override {
        if (!vault_open) return RecoveryCheck::no_vault;
        return vault::ct_equal(secret.view(), recovery.view()) ? RecoveryCheck::accepted : RecoveryCheck::refused;
    }
    void emit(std::string_view event) override { events.emplace_back(event); }
    void send_refresh_signal() override { ++refreshes; }
    void discard_opened_import() override { ++imports_dropped; }
    void queue_reminder_clear(std::string_view tag) override { reminders_cleared.emplace_back(tag); }
    // The prefix shows that a reason id went through the host: "hello-reason-test" is shown as
    // "prompt:hello-reason-test".
    std::string format_reason(std::string_view id) override { return "prompt:" + std::string(id); }
};

// Availability replies of the scripted verifier.
inline ScriptedUserConsentVerifier::Availability hello_value(std::int32_t v) { return {VerifierReply{v, 0}}; }
// With the lock method "hello", ready leads to a hello prompt, missing falls back to a stored
// passcode, and busy ends in HELLO_NO_ANSWER even when a passcode is stored.
inline const ScriptedUserConsentVerifier::Availability kHelloReady = hello_value(0);
inline const ScriptedUserConsentVerifier::Availability kHelloMissing = hello_value(1);
inline const ScriptedUserConsentVerifier::Availability kHelloBusy = hello_value(4);

// `service` holds raw pointers to the host, the verifier and the clock, and its sleep callback
// uses `sleeps`. It is declared last so that it is destroyed before them; a new member the service
// points to belongs above it.
struct LockFixture : ::testing::Test {
    fs::path dir;
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> logs = std::make_shared<base::CaptureLogSink>();
    FakeHost host;
    ScriptedUserConsentVerifier verifier;
    ManualLockClock clock;
    std::vector<std::chrono::milliseconds> sleeps;
    std::unique_ptr<LockService> service;

    void SetUp() override {
        // The process id keeps test processes running side by side apart, the counter the tests
        // within one process.
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() / ("orvane-lock-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        router->add_sink(logs);
        host.folder = dir;
        host.ark = *vault::generate_key();
        host.vault_id = *base::Uuid::new_v4();
        host.recovery = vault::random_secret_16().value();
        // Hello is missing unless a test scripts otherwise, so a stored passcode is what the
        // service asks for by default.
        verifier.script_availability({kHelloMissing});
        open_database();
        make_service();
    }
    void TearDown() override {
        // The service goes first because it uses the host, then the database is closed, and only
        // then is its folder removed. The error_code overload keeps a failed removal from throwing
        // out of the teardown.
        service.reset();
        host.db.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // May be called again: the new service is built before the old one is destroyed, and both
    // share the host, the verifier and the clock.
    void make_service() {
        LockServiceOptions o;
        o.host = &host;
        o.verifier = &verifier;
        o.clock = &clock;
        // Waits are recorded instead of slept, so a test reads the length of a brake from `sleeps`
        // without spending the time.
        o.sleep = [this](std::chrono::milliseconds d) { sleeps.push_back(d); };
        // Ignores the limit it is given and only looks whether the reply is already there. A reply
        // that is not ready counts as no answer at once.
        o.answer_wait = [](std::future<VerifierReply>& f, std::chrono::milliseconds) {
            return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        };
        o.log = base::Logger(router, "orvane_app_lib::app_lock");
        service = std::make_unique<LockService>(std::move(o));
    }

    // Each call derives the same key (bytes 1, 8, 15 and so on up to 218), so a test can reset
    // host.db and open the same file again. A failure throws because ASSERT macros work only in
    // functions returning void.
    db::Database open_database() {
        std::array<std::uint8_t, 32> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        host.db = *opened;
        return *opened;
    }
    // Needs an open database: after host.db.reset(), call open_database() before this or any
    // helper built on it.
    db::Database& database() { return *host.db; }

    // Writes the secret straight into the database, so no service method runs and no proof is
    // asked. A failing ASSERT leaves only this helper; the test body goes on.
    void store_passcode(std::string_view passcode, PasscodeKind kind = PasscodeKind::pin) {
        auto phc = hash_passcode(passcode, kCheapCost);
        ASSERT_TRUE(phc);
        auto text = write_saved_passcode({kind, *phc});
        ASSERT_TRUE(database().put_secret(kPasscodeSecret, vault::as_bytes(text)));
    }
    // Changes the stored row only. A test that needs the service or the policy file to follow
    // calls install() or persist_lock_policy() afterwards.
    void store_settings(std::string app_lock, std::uint32_t idle, std::string method = "hello") {
        ASSERT_TRUE(database().update_settings([&](db::AppSettings& s) {
            s.app_lock = app_lock;
            s.app_lock_idle_minutes = idle;
            s.lock_method = method;
        }));
    }
    db::AppSettings settings() { return *database().load_settings(); }
    // The settings applied as at start-up.
    void install() { service->on_database_installed(database()); }

    std::string recovery_code_text() const {
        vault::RecoveryCode code{host.recovery};
        return std::string(vault::format_recovery_code(code).view());
    }

    base::Uuid add_task(bool locked, std::string title = "call the bank") {
        domain::Task t;
        t.id = *base::Uuid::new_v4();
        t.title = std::move(title);
        t.is_locked = locked;
        t.order_key = "a0";
        // The callback ignores what it is passed and always writes `t`. The result has two layers,
        // an error or a flag, and both must be good for the task to count as saved.
        auto saved = database().write_task(t.id, "#888888", [&](const auto&) { return db::Database::TaskWrite{t, {}}; });
        EXPECT_TRUE(saved && *saved) << (saved ? "" : db::to_string(saved.error()));
        return t.id;
    }
    // Unwraps the load result and then the task inside it, so the id must belong to a stored task.
    bool task_locked(const base::Uuid& id) { return (*database().load_task(id))->is_locked; }

    static base::SecretString secret(std::string_view s) { return base::SecretString::copy_of(s); }
    static std::optional<base::SecretString> maybe(std::string_view s) { return base::SecretString::copy_of(s); }
};

// The code of an invoke error text, or the text itself.
std::string code_of(const std::string& text);
// The code of a failure, or its text when it has none.
std::string code_of(const ipc::Failure& failure);

}  // namespace orvane::lock::testing
