// orvane-todo: the desktop program. One process per user session: a second
// launch hands its arguments to the first and ends.
#include <glib-unix.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/shell/app_config.hpp"
#include "orvane/boot/daily_upkeep.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/platform/browser.hpp"
#include "orvane/platform/desktop_watch.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/global_shortcut.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/launcher_progress.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/platform/session_idle.hpp"
#include "orvane/shell/launch_options.hpp"
#include "orvane/shell/library_commands.hpp"
#include "orvane/shell/log_file.hpp"
#include "orvane/shell/log_scrub.hpp"
#include "orvane/shell/program_log.hpp"
#include "orvane/shell/quit.hpp"
#include "orvane/shell/start_up_maintenance.hpp"
#include "orvane/shell/update_commands.hpp"
#include "orvane/shell/update_config.hpp"
#include "orvane/shell/upkeep_days.hpp"
#include "orvane/shell/unlock_services.hpp"
#include "orvane/shell/vault_driver.hpp"
#include "orvane/vault/dpapi_protector.hpp"

namespace {

using namespace orvane;
using namespace orvane::shell;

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
std::unique_ptr<::orvane::vault::Protector> device_protector(const base::Logger& log) {
    auto layer = platform::open_user_data_protection(log.with_target("orvane_app_lib::protector"));
    if (layer) return std::make_unique<::orvane::vault::DpapiProtector>(*layer);
    log.warn("this user's data protection could not be opened", {{"hresult", std::int64_t(layer.error())}});
    return std::make_unique<::orvane::vault::DpapiProtector>(
        std::make_shared<platform::UserKeyDataProtection>(std::filesystem::path("/nonexistent/user-protection.key")));
}

struct Program {
    std::vector<std::string> argv;
    bool automation = false;
    bool sandbox = false;
    ProgramLog logging;
    base::Logger log;
    base::SystemClock clock;
    SteadyWaitClock wait_clock;
    std::unique_ptr<gtk::Host> host;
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
    std::unique_ptr<ProgramFileInstaller> installer;
    std::unique_ptr<UpdateService> updates;
    // Joined before the host goes: a quit may come while they still run.
    // Their stop also ends the upkeep's wait for the next day.
    base::Threads threads;
    std::mutex restart_mutex;
    bool restart_started = false;
    bool upkeep_started = false;
    bool set_up = false;
};

// A restore at the next start and the erase restart the program once their
// answer reached the page.
void restart_after_pause(Program& p) {
    std::lock_guard lock(p.restart_mutex);
    if (p.restart_started) return;
    gtk::Host* host = p.host.get();
    p.restart_started = p.threads.start("erase-restart", [host] {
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
    p.upkeep_started = p.threads.start("vault-backup", [&p, &session, database = std::move(*database), log] {
        auto today = [&p] { return domain::local_now(p.clock, base::SystemTimeZoneProvider{}).date; };
        const auto notice = p.vault->notice_sink();
        auto upkeep = [&](domain::CivilDate day) {
            boot::run_vault_upkeep(session, database, boot::verified_backup_writer(log), day, notice);
        };
        auto sleep = [&p, &session](std::chrono::milliseconds d) {
            return p.threads.sleep(d) && !session.erasing();
        };
        run_upkeep_each_day(today, upkeep, sleep);
    });
    if (!p.upkeep_started) p.log.error("could not start the vault upkeep thread", {});
}

void start(Program& p, GtkApplication* app) {
    auto folder = find_data_folder();
    run_start_up_maintenance(p, folder);
    std::optional<std::filesystem::path> folder_path;
    if (folder) folder_path = folder->path;
    gtk::HostOptions options{p.automation, p.sandbox, folder_path, {}};
    options.log_folder_known = [file = p.logging.file](const std::optional<std::filesystem::path>& f) { file->set_folder(f); };
    if (folder) options.second_folder = folder->roaming;
    p.host = std::make_unique<gtk::Host>(app, std::move(options), p.log);
    // Found in the icon theme once the notifications thread has put it there.
    gtk_window_set_default_icon_name(std::string(kAppId).c_str());
    // The main page's web process starts before the rest is assembled; no
    // page call can come in before this callback returns.
    p.host->create_declared_windows();
    p.shell = std::make_unique<Shell>(*p.host, p.clock, p.wait_clock, p.log);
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
    gtk::Host* host = p.host.get();
    p.shortcuts = std::make_unique<platform::KeybinderShortcuts>([host] { host->show_quick_add_window(); });
    p.shell->set_desktop_services({nullptr, &p.browser, &p.notifier, &*p.autostart, p.shortcuts.get(),
                                   [host](std::string_view locale) { host->start_jump_list(locale); }});
    UnlockServiceParts parts;
    parts.port = p.host.get();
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
    p.services = std::make_unique<AfterUnlockServices>(std::move(parts));
    VaultDriverOptions vault;
    vault.folder = folder;
    vault.bootstrap = device_protector(p.log);
    vault.log = p.log;
    vault.services_after_unlock = [&p](AppState& state) {
        p.services->start(state);
        start_vault_upkeep(p, state);
    };
    vault.restart_after_pause = [&p] { restart_after_pause(p); };
    vault.dock = p.dock.get();
    vault.kit.save_dialog = p.host.get();
    vault.kit.stop_reminders_and_widgets = [&p] { p.services->shutdown(); };
    vault.kit.clear_notifications = [&p]() -> base::Result<void, std::string> {
        if (auto* schedule = p.services->schedule()) return schedule->clear_delivered();
        return {};
    };
    vault.kit.stop_logging = [&p] {
        p.logging.file->stop();
        p.logging.router->stop();
    };
    p.vault = std::make_unique<VaultDriver>(*p.host, std::move(vault));
    Shell* shell = p.shell.get();
    const auto update_settings = this_build_update_settings();
    p.installer = std::make_unique<ProgramFileInstaller>(
        update_settings.pubkey_base64, running_program_path().value_or("/proc/self/exe"));
    UpdateServiceParts updates = this_build_update_parts(p.sandbox, p.log);
    updates.installer = p.installer.get();
    updates.start_task = [&p](std::function<void()> task) { return p.threads.start("update-check", std::move(task)); };
    updates.restart = [host] { host->restart_app(); };
    p.updates = std::make_unique<UpdateService>(std::move(updates));
    p.dispatcher = std::make_unique<Dispatcher>(
        program_command_bodies(*p.vault, *p.updates), *p.executor, [shell] { return shell->state(); },
        [host](const CommandRequest& r, const nlohmann::json& args) { return host->handle_plugin_request(r, args); }, p.log);
    p.host->set_shell(shell, p.dispatcher.get());

    SetupInputs in{p.argv, p.sandbox, {}};
    if (const char* d = std::getenv("ORVANE_DATA_DIR")) in.env_data_dir = d;
    auto threads = [&p](std::string_view name, std::function<void()> body) {
        return p.threads.start(name, std::move(body));
    };
    auto done = run_setup(*shell, *host, p.vault.get(), threads, in);
    if (!done) {
        p.log.error("error while running orvane todo application", {{"error", done.error()}});
        g_application_quit(G_APPLICATION(app));
        return;
    }
    g_unix_signal_add(SIGTERM, [](gpointer s) -> gboolean {
        static_cast<Shell*>(s)->begin_quit();
        return G_SOURCE_CONTINUE;
    }, shell);
    g_unix_signal_add(SIGINT, [](gpointer s) -> gboolean {
        static_cast<Shell*>(s)->begin_quit();
        return G_SOURCE_CONTINUE;
    }, shell);
    if (p.automation)
        // Tests cannot click a tray; this stands in for choosing "Today" there.
        // Not SIGUSR1: the web engine pauses this process's threads with it
        // for its garbage collector, which would then wait for ever.
        g_unix_signal_add(SIGUSR2, [](gpointer s) -> gboolean {
            static_cast<Shell*>(s)->handle_tray_menu("action:today");
            return G_SOURCE_CONTINUE;
        }, shell);
    // The tray keeps the program alive with no window shown.
    g_application_hold(G_APPLICATION(app));
    p.set_up = true;
}

int on_command_line(GApplication* app, GApplicationCommandLine* cmdline, gpointer data) {
    auto& p = *static_cast<Program*>(data);
    if (!g_application_command_line_get_is_remote(cmdline) && !p.set_up) {
        start(p, GTK_APPLICATION(app));
        return 0;
    }
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(cmdline, &argc);
    std::vector<std::string> args(argv, argv + argc);
    g_strfreev(argv);
    if (p.shell) p.shell->handle_second_launch(args);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Everything this program and its web processes make (the web view's
    // profile and local storage above all, whose modes are not ours to
    // pass) is for this user alone. Set before any file or thread exists.
    ::umask(077);
    base::name_this_thread("main");
    Program p;
    p.argv.assign(argv, argv + argc);
    std::vector<std::string> args(p.argv.begin() + (argc > 0 ? 1 : 0), p.argv.end());
    if (parse_stdio_arguments(args)) {
        // The stdio proxy for AI tools comes with the agent bridge; until then
        // this mode ends at once and writes nothing on the protocol streams.
        return 1;
    }
    p.automation = std::find(args.begin(), args.end(), "--automation") != args.end();
    p.sandbox = dev_sandbox_enabled();
    // No log line names a user's folder.
    p.logging = make_program_log({.sandbox = p.sandbox,
                                  .env = [](std::string_view name) -> std::optional<std::string> {
                                      const char* v = std::getenv(std::string(name).c_str());
                                      return v ? std::optional<std::string>(v) : std::nullopt;
                                  },
                                  .home = log_home_folder(i18n::ProcessEnvironment{}),
                                  .echo_to_stderr = true});
    p.log = p.logging.logger;
    p.log.info("orvane_app starting", {{"version", kVersion}});
    g_set_prgname(std::string(kAppId).c_str());

    auto flags = GApplicationFlags(G_APPLICATION_HANDLES_COMMAND_LINE |
                                   (p.automation || p.sandbox ? G_APPLICATION_NON_UNIQUE : 0));
    GtkApplication* app = gtk_application_new(std::string(kAppId).c_str(), flags);
    g_signal_connect(app, "command-line", G_CALLBACK(on_command_line), &p);
    int code = g_application_run(G_APPLICATION(app), argc, argv);
    bool restart = p.host && p.host->restart_requested();
    if (p.shell)
        if (auto* state = p.shell->state()) note_app_in_use(*state);
    p.threads.stop_and_join();
    if (p.services) p.services->shutdown();
    p.dispatcher.reset();
    // The bodies still running end before the state they use goes.
    if (p.shell && p.shell->state()) p.shell->state()->runtime().shutdown();
    p.executor.reset();
    p.workers.reset();
    p.host.reset();
    g_object_unref(app);
    if (restart) {
        std::vector<char*> again;
        for (auto& a : p.argv) again.push_back(a.data());
        again.push_back(nullptr);
        execv("/proc/self/exe", again.data());
        return 1;
    }
    return code;
}
