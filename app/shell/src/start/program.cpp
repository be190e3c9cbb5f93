#include "orvane/shell/start/program.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "orvane/base/thread_priority.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/boot/daily_upkeep.hpp"
#include "orvane/bridge/stdio_proxy.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/platform/desktop_watch.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/session_idle.hpp"
#include "orvane/platform/shared_types.hpp"
#include "orvane/shell/log/log_scrub.hpp"
#include "orvane/shell/log/panic_log.hpp"
#include "orvane/shell/start/desktop_threads.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/start/memory_release.hpp"
#include "orvane/shell/start/start_up_maintenance.hpp"
#include "orvane/shell/start/tool_protector.hpp"
#include "orvane/shell/start/upkeep_days.hpp"
#include "orvane/shell/updates/update_config.hpp"
#include "orvane/shell/windows/app_config.hpp"
#include "orvane/shell/windows/launch_options.hpp"
#include "orvane/shell/windows/window_state.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "orvane/sync/engine/sync_service.hpp"

namespace orvane::shell {
namespace {

// Long enough for a program that was just quit to end.
constexpr std::chrono::milliseconds kFolderLockWait{3000};

bool dev_sandbox_enabled() {
    const char* data = std::getenv("ORVANE_DATA_DIR");
    const char* sandbox = std::getenv("ORVANE_DEV_SANDBOX");
    if (!data || !*data || !sandbox || !*sandbox) return false;
    std::string_view s(sandbox);
    return s != "0" && base::is_valid_utf8(s);
}

std::optional<boot::DataFolder> find_data_folder() {
    auto env = boot::process_environment();
    return boot::resolve_data_dir(boot::platform_data_folder(env), std::nullopt, env);
}

// This computer's protector: the user's keyring, else the key file beside
// the user's settings. A user with neither gets a protector that refuses,
// and the vault boot reports it.
std::unique_ptr<::orvane::vault::Protector> device_protector(const base::Logger& log,
                                                             std::shared_ptr<platform::KeyringState> keyring) {
    auto layer = platform::open_user_data_protection(log.with_target("orvane_app_lib::protector"), std::move(keyring));
    if (layer) return std::make_unique<::orvane::vault::DpapiProtector>(*layer);
    log.warn("this user's data protection could not be opened", {{"hresult", std::int64_t(layer.error())}});
    return std::make_unique<::orvane::vault::DpapiProtector>(
        std::make_shared<platform::UserKeyDataProtection>(std::filesystem::path("/nonexistent/user-protection.key")));
}

// A restore at the next start and the erase restart the program once their
// answer reached the page.
void restart_after_pause(Program& p, ShellPort& port, std::string_view thread) {
    std::lock_guard lock(p.restart_mutex);
    if (p.restart_started) return;
    ShellPort* host = &port;
    p.restart_started = p.threads.start(thread, [host] {
        std::this_thread::sleep_for(kRestartPause);
        host->restart_app();
    });
    if (!p.restart_started) p.log.error("could not start the restart thread", {});
}

// Before any window or web view: an erase cut short is finished, then the
// web view's old storage cleaned.
void run_start_up_maintenance(Program& p, const std::optional<boot::DataFolder>& folder) {
    StartUpMaintenance m;
    if (folder) m.data_folder = folder->path;
    const char* override_dir = std::getenv("ORVANE_DATA_DIR");
    m.data_dir_overridden = override_dir && *override_dir;
    m.sandbox = p.sandbox;
    // Where the windows' places are kept: an erase takes them too.
    if (auto places = window_state_file()) m.config_folder = places->parent_path();
    m.deleter = no_device_keys_deleter();
    m.log = p.log;
    static_cast<void>(finish_erase_at_start(m));
    static_cast<void>(clean_webview_at_start(m));
}

// The damage check, the retention purge and today's verified backup after
// each unlock and then once a day while the program runs, on their own
// thread; what the user must see becomes a vault notice.
void start_vault_upkeep(Program& p, AppState& state) {
    auto database = state.context().database();
    if (!database || p.upkeep_started) return;
    auto& session = p.vault->session();
    auto log = p.log.with_target("orvane_app_lib::vault_upkeep");
    p.upkeep_started = p.threads.start("vault-backup", [&p, &state, &session, database = std::move(*database), log] {
        // A day's backup of a large folder reads all of it: it takes what
        // the start, the page's first read and the user leave over.
        if (!base::lower_this_thread()) log.info("the backup thread keeps its priority", {});
        auto today = [&p] { return domain::local_now(p.clock, base::SystemTimeZoneProvider{}).date; };
        const auto notice = p.vault->notice_sink();
        auto upkeep = [&](domain::CivilDate day) {
            boot::run_vault_upkeep(session, database, boot::verified_backup_writer(log), day, notice);
            // The check and the copy read the whole file through this thread's arena.
            return_free_memory();
        };
        auto sleep = [&p, &session](std::chrono::milliseconds d) {
            return p.threads.sleep(d) && !session.erasing();
        };
        const auto lock_open = [&state] { return !state.app_lock() || !state.app_lock()->is_locked(); };
        run_upkeep_each_day(today, upkeep, sleep, lock_open);
    });
    if (!p.upkeep_started) p.log.error("could not start the vault upkeep thread", {});
}

}  // namespace

void prepare_process() {
    // Everything this program and its web processes make (the web view's
    // profile and local storage above all, whose modes are not ours to
    // pass) is for this user alone. Set before any file or thread exists.
    ::umask(077);
    // The main thread keeps the process's own name: naming it renames the
    // process for ps, pgrep and system monitors.
    platform::register_shared_types();
}

bool begin_program(Program& p, int argc, char** argv) {
    p.argv.assign(argv, argv + argc);
    std::vector<std::string> args(p.argv.begin() + (argc > 0 ? 1 : 0), p.argv.end());
    if (auto stdio = parse_stdio_arguments(args)) {
        // An AI tool started this copy to reach the running one: nothing of
        // the desktop starts, and the proxy's code is the process's.
        p.early_exit_code = bridge::run_stdio_proxy(stdio->client);
        return false;
    }
    if (asks_for_help(args)) {
        std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
        p.early_exit_code = 0;
        return false;
    }
    p.automation = std::find(args.begin(), args.end(), "--automation") != args.end();
    if (p.automation) {
        const char* own = std::getenv("ORVANE_AUTOMATION_DESKTOP");
        p.desktop_files = own && std::string_view(own) == "1";
    }
    p.sandbox = dev_sandbox_enabled();
    // No log line names a user's folder.
    p.logging = make_program_log({.sandbox = p.sandbox,
                                  .env = [](std::string_view name) -> std::optional<std::string> {
                                      const char* v = std::getenv(std::string(name).c_str());
                                      return v ? std::optional<std::string>(v) : std::nullopt;
                                  },
                                  .home = log_home_folder(i18n::ProcessEnvironment{}),
                                  .echo_to_stderr = true});
    install_panic_log(p.logging.file, log_home_folder(i18n::ProcessEnvironment{}));
    p.log = p.logging.logger;
    p.keyring = std::make_shared<platform::KeyringState>(p.log.with_target("orvane_app_lib::keyring"));
    p.log.info("orvane_app starting", {{"version", kVersion}});
    return true;
}

base::Result<std::optional<boot::DataFolder>, boot::FolderLockError> prepare_data_folder(Program& p) {
    auto folder = find_data_folder();
    if (folder) {
        // Without a session bus no second start reaches this one; the lock
        // keeps it from opening the vault beside it.
        auto lock = boot::FolderLock::take(folder->path, kFolderLockWait);
        if (!lock) {
            p.log.error("the data folder could not be taken", {{"reason", lock.error().kind == boot::FolderLockError::Kind::held
                                                                              ? std::string("held by another program")
                                                                              : lock.error().message}});
            return std::unexpected(lock.error());
        }
        p.folder_lock.emplace(std::move(*lock));
    }
    run_start_up_maintenance(p, folder);
    return folder;
}

void build_program_services(Program& p, const std::optional<boot::DataFolder>& folder, ProgramWindows windows) {
    p.shell = std::make_unique<Shell>(windows.port, p.clock, p.wait_clock, p.log);
    p.workers = std::make_unique<WorkerPool>(4);
    // Bodies run on the state's blocking pool, the workers only until the
    // setup has made the state.
    {
        Shell* s = p.shell.get();
        p.executor = std::make_unique<BlockingPoolExecutor>(
            [s]() -> ipc::BlockingPool* { return s->state() ? &s->state()->runtime().blocking_pool() : nullptr; },
            p.workers.get());
    }
    p.autostart.emplace(platform::XdgAutostart::for_this_user());
    ShellPort* host = &windows.port;
    SetupHost* setup_host = &windows.setup;
    p.shortcuts = std::make_unique<platform::KeybinderShortcuts>([host] { host->toggle_quick_add_window(); });
    p.shell->set_desktop_services({nullptr, &p.browser, &p.notifier, &*p.autostart, p.shortcuts.get(),
                                   [setup_host](std::string_view locale) { setup_host->start_jump_list(locale); },
                                   p.desktop_files ? std::function(remove_desktop_files) : nullptr});
    UnlockServiceParts parts;
    parts.port = host;
    parts.clock = &p.clock;
    parts.wait_clock = &p.wait_clock;
    parts.log = p.log;
    parts.notifier = &p.notifier;
    parts.session_lock = [] { return platform::make_dbus_session_lock_source(); };
    parts.focus = [] { return platform::make_gsettings_focus_source(); };
    parts.session_idle = [] {
        const char* id = std::getenv("XDG_SESSION_ID");
        return platform::make_logind_idle_source(id && *id ? std::optional<std::string>(id) : std::nullopt);
    };
    parts.device_keys = [&p] { p.vault->upkeep_device_keys(); };
    p.services = std::make_unique<AfterUnlockServices>(std::move(parts));
    VaultDriverOptions vault;
    vault.folder = folder;
    vault.bootstrap = device_protector(p.log, p.keyring);
    vault.ask_protectors_again = [keyring = p.keyring] { keyring->ask_again(); };
    vault.refused_key_folder = []() -> std::optional<std::filesystem::path> {
        auto file = platform::default_user_protection_key_file();
        if (!file) return std::nullopt;
        return platform::refused_key_folder(*file);
    };
    vault.hardware = hardware_protector();
    vault.log = p.log;
    vault.services_after_unlock = [&p](AppState& state) {
        p.services->start(state);
        start_vault_upkeep(p, state);
    };
    vault.restart_after_pause = [&p, host](std::string_view thread) { restart_after_pause(p, *host, thread); };
    vault.dock = p.dock.get();
    vault.kit.save_dialog = &windows.save_dialog;
    vault.kit.open_dialog = windows.open_dialog;
    vault.kit.stop_reminders_and_widgets = [&p] { p.services->shutdown(); };
    vault.kit.clear_notifications = [&p]() -> base::Result<void, std::string> {
        return p.services->withdraw_all_notices();
    };
    vault.kit.stop_logging = [&p] {
        p.logging.file->stop();
        p.logging.router->stop();
    };
    p.vault = std::make_unique<VaultDriver>(windows.port, std::move(vault));
    // A prompt answered after the start's wait opens the tasks without a Try again.
    p.keyring->on_unlocked_late([&p] {
        if (!p.threads.start("keyring-unlocked", [&p] { p.vault->retry_after_keyring_unlocked(); }))
            p.log.warn("could not start the thread that opens the tasks after the keyring's unlock", {});
    });
    Shell* shell = p.shell.get();
    const auto update_settings = this_build_update_settings();
    p.program_file = running_program_path().value_or("/proc/self/exe");
    p.installer = std::make_unique<ProgramFileInstaller>(update_settings.pubkey_base64, p.program_file);
    UpdateServiceParts updates = this_build_update_parts(p.sandbox, p.log);
    // A check needs the signed-in user's token.
    updates.check.access_token = [shell]() -> base::Result<base::SecretString, std::string> {
        auto* state = shell->state();
        if (!state) return std::unexpected(std::string("signed_out"));
        return state->account_access_token();
    };
    updates.installer = p.installer.get();
    updates.start_task = [&p](std::function<void()> task) { return p.threads.start("update-check", std::move(task)); };
    updates.restart = [host] { host->restart_app(); };
    p.updates = std::make_unique<UpdateService>(std::move(updates));
    p.dispatcher = std::make_unique<Dispatcher>(
        program_command_bodies(*p.vault, *p.updates), *p.executor, [shell] { return shell->state(); },
        std::move(windows.plugin), p.log);
}

bool run_program_setup(Program& p, SetupHost& host) {
    SetupInputs in{p.argv, p.sandbox, {}, p.keyring};
    if (const char* d = std::getenv("ORVANE_DATA_DIR")) in.env_data_dir = d;
    auto threads = [&p](std::string_view name, std::function<void()> body) {
        return p.threads.start(name, std::move(body));
    };
    auto done = run_setup(*p.shell, host, p.vault.get(), threads, in);
    if (!done) {
        p.log.error("error while running orvane todo application", {{"error", done.error()}});
        return false;
    }
    return true;
}

std::vector<std::string> stop_program(Program& p) {
    // One limit for the whole quit, from its first moment: a turn or a body
    // stuck in a call that never returns (a keyring that never answers) must
    // not keep the program from ending. Threads that were only idle still
    // get a moment to see the stop.
    const auto now = std::chrono::steady_clock::now();
    const auto until = std::max(
        p.shell && p.shell->quit_deadline()
            ? *p.shell->quit_deadline()
            : now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kQuitFlushWait),
        now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kQuitStopGrace));
    auto report = [&p](const std::vector<std::string>& still) {
        std::string running;
        for (const auto& what : still) running += (running.empty() ? "" : ", ") + what;
        p.log.warn("quit: ended with work still running", {{"running", running}});
        return still;
    };
    if (p.shell)
        if (auto* state = p.shell->state()) note_app_in_use(*state);
    // The vault's start may wait on a keyring that does not answer.
    if (auto left = p.threads.stop_and_join_until(until); !left.empty()) {
        // The stop goes no further while those threads may use the state,
        // but a turn held up as well is named with them.
        if (p.shell && p.shell->state() && p.shell->state()->sync_service().turn_running())
            left.emplace_back("a sync turn");
        return report(left);
    }
    if (p.services) p.services->shutdown();
    p.dispatcher.reset();
    // The bodies still running end before the state they use goes; the
    // engine's and the link's requests complete on the runtime, so they end first.
    if (p.shell && p.shell->state()) {
        const bool engine_ended = p.shell->state()->sync_service().shutdown(until);
        auto still = p.shell->state()->runtime().shutdown_within(std::max(
            std::chrono::milliseconds(0),
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())));
        if (!engine_ended && still.empty()) still.emplace_back("a sync turn");
        if (!still.empty()) return report(still);
    }
    p.executor.reset();
    p.workers.reset();
    return {};
}

void restart_program(Program& p) {
    std::vector<char*> again;
    for (auto& a : p.argv) again.push_back(a.data());
    again.push_back(nullptr);
    // /proc/self/exe is the running image, which an installed update left behind.
    if (!p.program_file.empty()) execv(p.program_file.c_str(), again.data());
    execv("/proc/self/exe", again.data());
}

}  // namespace orvane::shell
