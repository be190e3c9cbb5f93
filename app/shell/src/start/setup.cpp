/*
 * Runs the program's setup in one fixed order: log folder, launch options, application state,
 * vault boot, windows, tray and jump list. The launch options decide early whether the program
 * starts in the tray, and that choice is read again when the window watchdog starts. The vault
 * opens on its own thread while the rest of the setup goes on. A missing data folder, window or
 * tray is logged or passed on and setup continues; a vault-boot thread that can't be started ends
 * it with an error.
 */
#include "orvane/shell/start/setup.hpp"

namespace orvane::shell {

std::expected<void, std::string> run_setup(Shell& shell, SetupHost& host, VaultBoot* boot,
                                           const ThreadStarter& threads, const SetupInputs& in) {
    const auto& log = shell.log();
    // The log folder is chosen before the first line is logged. An empty override counts as none.
    if (in.env_data_dir && !in.env_data_dir->empty())
        host.set_log_folder(std::filesystem::path(*in.env_data_dir) / "logs");
    else
        host.set_log_folder(host.framework_log_folder());
    log.info("setup callback started", {{"sandbox", in.sandbox}});

    // Drops the program's own name. The empty case is kept apart because subspan(1) on an empty
    // span is undefined.
    auto args = in.args.empty() ? in.args : in.args.subspan(1);
    LaunchOptions options = parse_launch_options(args);
    shell.in_tray.exchange(options.start_hidden());
    // A hidden start that also carries an action is in the tray but not held for it.
    shell.held_for_tray.store(options.start_hidden() && !options.action);
    log.info("launch", {{"in_tray", shell.in_tray.load()},
                        {"action", options.action ? action_name(*options.action) : "none"}});

    auto folder = host.resolve_data_dir();
    InstallationOptions installation;
    installation.sandbox = in.sandbox;
    installation.keyring = in.keyring;
    if (folder) {
        installation.data_folder = *folder;
        // Where the host keeps the web view's storage; the erase takes it too.
        installation.webview_folder = *folder / "webview";
    }
    AppState& state = shell.install_state(options.pending_link, std::move(installation));
    // Only the program's own run: it shares one keyring state.
    if (in.keyring) state.finish_keyring_removals();
    // new_task is left out because the end of setup opens the quick-add window for it; other
    // actions wait in the state under their name.
    if (options.action && *options.action != AppAction::new_task)
        state.set_pending_action(std::string(action_name(*options.action)));

    if (folder) {
        state.data_folder.set(*folder);
        if (!in.sandbox) {
            host.start_notifications(*folder);
            host.start_renamed_exe_check(*folder / "agent-setup-backups");
        }
        if (boot) {
            // The folder is copied into the thread, but state and boot are used in place, so both
            // must outlive it.
            bool started = threads("vault-boot", [boot, &state, folder = *folder] {
                boot->run_boot_attempt(state, folder);
            });
            // Returning here skips the windows, the tray and the jump list.
            if (!started) return std::unexpected(std::string("could not start the vault-boot thread"));
        }
    } else {
        log.error("no data folder could be found");
        // Setup goes on without a folder; the boot object records the failure so that it shows up
        // as the vault's state.
        if (boot) boot->fail_without_data_folder();
    }

    if (host.has_window("main")) {
        host.apply_window_backdrop("main");
        host.fit_main_window_to_monitor();
        host.start_window_watchdog(shell.in_tray.load());
    } else {
        log.warn("'main' window was not in config, building it");
        bool ok = host.build_main_window();
        log.info("main window built", {{"ok", ok}});
        if (ok) host.apply_window_backdrop("main");
    }

    if (host.has_window("quick-add")) {
        log.info("applying native materials to the quick-add window");
        host.apply_window_backdrop("quick-add");
    }

    log.info("configuring the tray");
    std::string locale = host.current_ui_locale();
    // The icon is tried only once the menu exists. A failure of either one ends in
    // no_tray_shown().
    if (host.build_tray_menu(tray_labels(host.messages(locale)))) {
        // The language change that follows the unlock knows the tray has it.
        static_cast<void>(state.context().ui_language().remember_ui_language(locale));
        bool ok = host.build_tray_icon();
        log.info("tray built", {{"ok", ok}});
        if (!ok) shell.no_tray_shown();
    } else {
        shell.no_tray_shown();
    }
    host.start_jump_list(locale);

    // Comes last, when the windows and the tray have already been dealt with.
    if (options.action == AppAction::new_task) shell.port().show_quick_add_window();
    log.info("setup callback completed");
    return {};
}

}  // namespace orvane::shell
