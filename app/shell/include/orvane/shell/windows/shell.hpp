// The program's behaviour around its windows: app actions, the tray's
// choices, quitting and restarting, a second launch and the window
// watchdog. Holds the AppState once the setup made it. Members may be
// called from any thread; window effects go through the ShellPort.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/windows/launch_options.hpp"
#include "orvane/shell/windows/link_prompt_port.hpp"
#include "orvane/shell/windows/port_window_host.hpp"
#include "orvane/shell/windows/quit.hpp"
#include "orvane/shell/windows/shell_port.hpp"

namespace orvane::shell {

// Starts a named background thread; false when it could not be started.
using ThreadStarter = std::function<bool(std::string_view name, std::function<void()> body)>;

class Shell {
public:
    Shell(ShellPort& port, const base::Clock& clock, WaitClock& wait_clock, base::Logger log,
          ThreadStarter threads = {});

    AppState* state() { return state_.get(); }
    // Once, by the setup; later calls are ignored. The context's desktop
    // services are the record given to set_desktop_services, whole (what
    // `options` names there is replaced); its windows the shell's port when
    // the record names none.
    AppState& install_state(std::optional<std::string> pending_link, InstallationOptions options = {});

    // The start-hidden flag: written once by the setup, consumed by the
    // first of the page's app_ready command and the watchdog.
    std::atomic<bool> in_tray{false};
    // A start asked to wait in the tray (no action): written by the setup,
    // taken by the first word that no tray shows.
    std::atomic<bool> held_for_tray{false};
    // Nothing shows the tray: a start held for it shows the window instead,
    // or no one could reach the program.
    void no_tray_shown();

    void run_app_action(AppAction action);
    void handle_tray_menu(std::string_view item_id);
    void open_link(std::string link);
    // `argv` with the program's path first.
    void handle_second_launch(std::span<const std::string> argv);

    // Ends once the page's flush_done command reports its writes done, or
    // after the wait runs out.
    void begin_quit();
    // Once a quit was asked: its first moment plus the flush wait, by which
    // the whole quit ends, the stop after the loop included. Main loop only.
    std::optional<std::chrono::steady_clock::time_point> quit_deadline() const { return quit_deadline_; }
    void watchdog_check(bool in_tray_at_setup);

    // The desktop services the state's command context gets; set before
    // the setup installs the state.
    void set_desktop_services(commands::DesktopServices services) { desktop_ = services; }

    // The start-hidden flag as the commands see it once the state exists.
    std::atomic<bool>& tray_flag() { return state_ ? state_->context().started_in_tray : in_tray; }

    const base::Logger& log() const { return log_; }
    ShellPort& port() { return port_; }

private:
    ShellPort& port_;
    const base::Clock& clock_;
    WaitClock& wait_clock_;
    base::Logger log_;
    ThreadStarter threads_;
    PortWindowHost windows_{port_};
    LinkPromptPort link_prompt_{port_};  // outlives the state's sync threads
    commands::DesktopServices desktop_;
    std::unique_ptr<AppState> state_;
    std::optional<std::chrono::steady_clock::time_point> quit_deadline_;
    // The shell's own threads when it is given no starter; joined first.
    base::Threads own_threads_;
};

}  // namespace orvane::shell
