// The start-up pass that runs once the event loop is ready: log folder,
// launch options, AppState, data folder and the vault boot, main window
// and its watchdog, quick-add backdrop, tray, jump list. Its effects go
// through SetupHost (the GTK host, or a recording double); main loop only.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/shell/windows/shell.hpp"
#include "orvane/shell/windows/tray.hpp"

namespace orvane::shell {

class SetupHost {
public:
    virtual ~SetupHost() = default;
    virtual void set_log_folder(std::optional<std::filesystem::path> folder) = 0;
    virtual std::optional<std::filesystem::path> framework_log_folder() = 0;
    virtual std::optional<std::filesystem::path> resolve_data_dir() = 0;
    // Threads that only run outside the developer sandbox.
    virtual void start_notifications(const std::filesystem::path& data_folder) = 0;
    virtual void start_renamed_exe_check(const std::filesystem::path& backups_folder) = 0;
    virtual bool has_window(std::string_view label) = 0;
    // Shrinks the main window to nine tenths of its monitor when larger.
    virtual void fit_main_window_to_monitor() = 0;
    virtual bool build_main_window() = 0;
    virtual void apply_window_backdrop(std::string_view label) = 0;
    virtual void start_window_watchdog(bool in_tray) = 0;
    virtual std::string current_ui_locale() = 0;
    virtual MessageLookup messages(std::string_view locale) = 0;
    virtual bool build_tray_menu(const TrayLabels& labels) = 0;
    virtual bool build_tray_icon() = 0;
    virtual void start_jump_list(std::string_view locale) = 0;
};

// The vault boot's first attempt, run on the "vault-boot" thread. The
// boot itself is not the shell's: the program hands one in.
class VaultBoot {
public:
    virtual ~VaultBoot() = default;
    virtual void run_boot_attempt(AppState& state, const std::filesystem::path& data_folder) = 0;
    // No data folder could be found: the vault fails at that step.
    virtual void fail_without_data_folder() = 0;
};

struct SetupInputs {
    std::span<const std::string> args;  // program path first
    bool sandbox = false;
    std::optional<std::string> env_data_dir;  // ORVANE_DATA_DIR as set
    // The run's keyring state, shared by its wrapping key and its sign-in.
    std::shared_ptr<platform::KeyringState> keyring;
};

std::expected<void, std::string> run_setup(Shell& shell, SetupHost& host, VaultBoot* boot,
                                           const ThreadStarter& threads, const SetupInputs& in);

}  // namespace orvane::shell
