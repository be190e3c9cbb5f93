// The desktop program apart from its windows: what this run asks for, its
// log, the maintenance before any window, and the shell, dispatcher, vault
// driver, after-unlock services and updates the GTK host drives, with the
// threads they own. Made and ended on the main thread, in the order of the
// functions below; the host only adds its windows and event loop.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/threads.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/folder_lock.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/platform/browser.hpp"
#include "orvane/platform/global_shortcut.hpp"
#include "orvane/platform/keyring_state.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/launcher_progress.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/commands/worker_pool.hpp"
#include "orvane/shell/log/program_log.hpp"
#include "orvane/shell/start/setup.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "orvane/shell/updates/update_commands.hpp"
#include "orvane/shell/updates/updater.hpp"
#include "orvane/shell/windows/quit.hpp"
#include "orvane/shell/windows/shell.hpp"
#include "orvane/shell/windows/shell_port.hpp"

namespace orvane::shell {

// What the services ask of the windows: the GTK host, seen four ways.
struct ProgramWindows {
    ShellPort& port;
    SetupHost& setup;
    commands::SaveDialog& save_dialog;
    PluginHandler plugin;
    commands::OpenDialog* open_dialog = nullptr;
};

struct Program {
    std::vector<std::string> argv;
    // The exit code when begin_program ends the run before the desktop.
    int early_exit_code = 1;
    bool automation = false;
    // The desktop entry and the icon written at start and removed by an
    // erase: not in an automation run, which must leave the user's desktop
    // alone, unless ORVANE_AUTOMATION_DESKTOP=1 says its home is a test's own.
    bool desktop_files = true;
    bool sandbox = false;
    ProgramLog logging;
    base::Logger log;
    // One for the run: a keyring that did not answer one store is out for all.
    std::shared_ptr<platform::KeyringState> keyring;
    // Held from before the vault opens to the end of the process.
    std::optional<boot::FolderLock> folder_lock;
    base::SystemClock clock;
    SteadyWaitClock wait_clock;
    std::unique_ptr<WorkerPool> workers;
    std::unique_ptr<BlockingPoolExecutor> executor;
    std::unique_ptr<Shell> shell;
    // Outlives the vault driver, which shows long steps on it.
    std::unique_ptr<platform::LauncherProgress> dock = platform::make_launcher_entry_progress();
    std::unique_ptr<VaultDriver> vault;
    platform::XdgBrowserOpener browser;
    platform::LinuxNotifier notifier;
    std::unique_ptr<platform::KeybinderShortcuts> shortcuts;
    std::optional<platform::XdgAutostart> autostart;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<AfterUnlockServices> services;
    // The program's file as it was started: an installed update replaces
    // it, and a restart must run the new one, not the running image.
    std::filesystem::path program_file;
    std::unique_ptr<ProgramFileInstaller> installer;
    std::unique_ptr<UpdateService> updates;
    // Joined before the host goes: a quit may come while they still run.
    // Their stop also ends the upkeep's wait for the next day.
    base::Threads threads;
    std::mutex restart_mutex;
    bool restart_started = false;
    bool upkeep_started = false;
};

// Before anything else of the process, the Program included.
void prepare_process();
// The run's options and its log. False for the stdio mode, which ends at
// once and writes nothing on the protocol streams, and for --help.
bool begin_program(Program& p, int argc, char** argv);
// The data folder, locked for this process, once an erase cut short is
// finished and the web view's old storage cleaned; before any window or web
// view. Fails when another program holds the folder or it cannot be locked.
base::Result<std::optional<boot::DataFolder>, boot::FolderLockError> prepare_data_folder(Program& p);
// Everything the windows' page calls reach, over the host's declared windows.
void build_program_services(Program& p, const std::optional<boot::DataFolder>& folder, ProgramWindows windows);
// The start-up pass; false (logged) when the program cannot run.
bool run_program_setup(Program& p, SetupHost& host);
// After the event loop: the threads joined and the services ended, the
// state's bodies before it. The host goes after this. The whole stop, the
// sync engine's running turn included, is given as long as the quit's flush
// wait; what was still running then is answered (and logged), and the
// caller ends the process at once.
std::vector<std::string> stop_program(Program& p);
// The same program again in this process; returns only when that failed.
void restart_program(Program& p);

}  // namespace orvane::shell
