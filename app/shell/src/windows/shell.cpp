/*
 * Turns tray clicks, second launches, links and quit requests into calls on the window port, and
 * leaves the state a copy of actions and links for the page. The state is created once by
 * install_state; several handlers also work before that and then skip the state. Quitting clears
 * the flush signal, tells the page, and exits from a waiting thread. Two last checks bring up a
 * window that would otherwise stay hidden.
 */
#include "orvane/shell/windows/shell.hpp"

#include "orvane/sync/engine/sync_service.hpp"

#include <nlohmann/json.hpp>

namespace orvane::shell {

Shell::Shell(ShellPort& port, const base::Clock& clock, WaitClock& wait_clock, base::Logger log,
             ThreadStarter threads)
    : port_(port), clock_(clock), wait_clock_(wait_clock), log_(std::move(log)), threads_(std::move(threads)) {
    // Without a starter from the caller, threads come from the shell's own set; the lambda holds
    // this, so it must not outlive the shell.
    if (!threads_)
        threads_ = [this](std::string_view name, std::function<void()> body) {
            return own_threads_.start(name, std::move(body));
        };
}

AppState& Shell::install_state(std::optional<std::string> pending_link, InstallationOptions options) {
    // A second call returns the existing state and ignores both arguments.
    if (state_) return *state_;
    // The shell's record is handed over whole, so no service it was given is left behind.
    options.desktop = desktop_;
    if (!options.desktop.windows) options.desktop.windows = &windows_;
    state_ = std::make_unique<AppState>(std::move(pending_link), clock_, log_, std::move(options));
    state_->context().started_in_tray.store(in_tray.load());
    state_->sync_service().use_prompt_windows(&link_prompt_);
    return *state_;
}

void Shell::run_app_action(AppAction action) {
    log_.info("app action", {{"action", action_name(action)}});
    if (action == AppAction::new_task) {
        port_.show_quick_add_window();
        return;
    }
    port_.show_main_window();
    // Stored as well as emitted, so that a page which missed the event can still find the action.
    if (state_) state_->set_pending_action(std::string(action_name(action)));
    port_.emit_all("app-action", nlohmann::json(std::string(action_name(action))).dump());
}

void Shell::handle_tray_menu(std::string_view id) {
    if (id == "quick_add") run_app_action(AppAction::new_task);
    else if (id == "open") port_.show_main_window();
    else if (id == "quit") begin_quit();
    else if (auto action = parse_app_action(id)) run_app_action(*action);
}

void Shell::open_link(std::string link) {
    if (state_) state_->set_pending_link(link);
    port_.emit_all("open-link", nlohmann::json(link).dump());
}

void Shell::handle_second_launch(std::span<const std::string> argv) {
    // The first argument is the program's own name; an empty span is passed on as it is, since
    // subspan(1) on it would be undefined.
    auto args = argv.empty() ? argv : argv.subspan(1);
    if (auto action = find_action(args)) run_app_action(*action);
    else port_.show_main_window();
    if (auto link = find_link(args)) open_link(std::move(*link));
}

void Shell::begin_quit() {
    if (!quit_deadline_) {
        quit_deadline_ = wait_clock_.now() + kQuitFlushWait;
        log_.info("quit: asked");
    }
    if (!state_) {
        port_.exit_app(0);
        return;
    }
    QuitSignal* signal = &state_->quit();
    // Cleared before the page is told: the other way round, a quick answer could be wiped and the
    // wait would run to its deadline.
    clear_flush(*signal);
    port_.emit_all("app-quitting", "null");
    bool started = threads_("quit-flush-wait", [this, signal] {
        bool acked = wait_for_page_flush(*signal, wait_clock_);
        log_.info("quit: flush wait ended", {{"acked", acked}});
        port_.exit_app(0);
    });
    // With no thread to wait on, the program exits at once rather than not at all.
    if (!started) port_.exit_app(0);
}

void Shell::no_tray_shown() {
    // The exchange lets a single caller through, so a repeated report doesn't show the window
    // again.
    if (!held_for_tray.exchange(false)) return;
    // The page's ready, whenever it comes, is no longer to keep it hidden.
    tray_flag().store(false);
    log_.info("started in the tray, but no tray shows; showing the window");
    port_.show_main_window();
}

void Shell::watchdog_check(bool in_tray_at_setup) {
    if (in_tray_at_setup) {
        if (auto visible = port_.main_window_visible(); !visible || !*visible)
            log_.info("started in the tray; the window stays hidden");
        return;
    }
    auto visible = port_.main_window_visible();
    // An unknown visibility is treated like a visible window: nothing is done.
    if (!visible || *visible) return;
    log_.warn("page never reported ready; showing the window");
    if (!tray_flag().exchange(false)) port_.show_main_window();
}

}  // namespace orvane::shell
