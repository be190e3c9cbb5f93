// The program's vault boot: the session and the boot runner of the data
// folder, the start-up attempt on the "vault-boot" thread, the page's vault
// commands, and what follows an unlock (the database into the state and the
// command context, the services that need it, the vault-state event).
// Blocking members run on the boot thread or a command's worker; any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "orvane/boot/boot_commands.hpp"
#include "orvane/boot/boot_runner.hpp"
#include "orvane/boot/daily_upkeep.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/ipc/reply.hpp"
#include "orvane/shell/start/taskbar_progress.hpp"
#include "orvane/shell/commands/kit_services.hpp"
#include "orvane/shell/start/setup.hpp"
#include "orvane/shell/windows/shell_port.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::shell {

// The services that start once a database was newly installed, in order.
// Each is given the state; none may block for long.
using UnlockServices = std::function<void(AppState&)>;

struct VaultDriverOptions {
    std::optional<boot::DataFolder> folder;
    std::unique_ptr<::orvane::vault::Protector> bootstrap;  // this computer's protector
    // This computer's hardware protector; none keeps the vault off one.
    std::unique_ptr<::orvane::vault::Protector> hardware;
    base::Logger log;
    const base::Clock* clock = nullptr;  // the system clock when null
    UnlockServices services_after_unlock;
    // How the recovery-code throttle waits; the thread sleeps by default.
    std::function<void(std::chrono::milliseconds)> sleep;
    // The app lock built over the session once the driver meets the state
    // (its log is the driver's, target orvane_app_lib::app_lock).
    AppLockParts lock;
    // Restarts the program after a pause, on a thread of that name (a
    // restore at the next start, an erase).
    std::function<void(std::string_view thread)> restart_after_pause;
    // The Recovery Kit and erase services over the session; the bootstrap
    // protector and the restart are filled in from the above when empty.
    KitParts kit;
    // Before each boot attempt the user asked for: the protectors' stores
    // that went quiet are asked again.
    std::function<void()> ask_protectors_again;
    // The folder of the protector's key file when it is refused as open to
    // others; none asks nothing.
    std::function<std::optional<std::filesystem::path>()> refused_key_folder;
    // The dock entry that shows a long vault step; none shows nothing.
    platform::LauncherProgress* dock = nullptr;
};

class VaultDriver final : public VaultBoot {
public:
    VaultDriver(ShellPort& port, VaultDriverOptions options);

    // The start-up attempt: a plain open. The status reaches the page
    // through the vault-state event.
    void run_boot_attempt(AppState& state, const std::filesystem::path& data_folder) override;
    void fail_without_data_folder() override;
    // The keyring unlocked after the start stopped waiting for it: the start
    // that waits for the key goes on as a Try again does. Blocking.
    void retry_after_keyring_unlocked();

    // The vault commands' services, attached to `state` first when given.
    boot::BootCommands& commands_for(AppState* state);

    boot::VaultSession& session() { return session_; }
    // What the upkeep tells the user while the program runs: logged, kept
    // with the session's notices and sent to every window as vault-notice.
    boot::NoticeSink notice_sink();
    // Builds the state's app lock and kit services over this session (once)
    // and remembers the state; the boot attempt and the commands call it first.
    void attach(AppState& state);
    // The device-key upkeep of this unlocked run (the hardware protector's
    // enrolment and the old keys' deletion), logged; blocking, bounded by
    // the hardware's own waits. Does nothing without a hardware protector.
    void upkeep_device_keys();

private:
    void on_status(const boot::VaultStatus& status);
    // The opened database into the state, before the session says unlocked.
    void install(const db::Database& database);
    // Long vault work (3 s or more) that ends while the main window is not
    // in front is told in a notification.
    void follow_long_work(const boot::VaultStatus& status, AppState* state);
    // The erase marker and the lock policy learn of the database that the
    // boot opened, before the state installs it.
    void before_install(const db::Database& database);
    lock::LockService* lock() const;

    ShellPort& port_;
    base::Logger log_;
    UnlockServices services_;
    AppLockParts lock_parts_;
    std::function<void(std::string_view thread)> restart_after_pause_;
    KitParts kit_parts_;
    std::unique_ptr<::orvane::vault::Protector> bootstrap_;
    std::unique_ptr<::orvane::vault::Protector> hardware_;
    boot::VaultSession session_;
    boot::BootRunner runner_;
    boot::BootCommands commands_;
    std::atomic<AppState*> state_{nullptr};
    // A database was installed and the services that need it wait for the
    // status that follows.
    std::atomic<bool> services_pending_{false};
    std::unique_ptr<TaskbarProgress> dock_;
    std::mutex work_mutex_;
    std::optional<std::chrono::steady_clock::time_point> work_started_;
};

inline constexpr std::chrono::seconds kLongVaultWork{3};

}  // namespace orvane::shell
