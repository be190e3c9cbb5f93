// orvane-invoke: each line on standard input is {"cmd": NAME, "args": {...}};
// each answer is one line {"ok": REPLY} or {"err": ERROR}, exactly what the
// page would get, and events sent meanwhile are lines {"event": NAME,
// "payload": ...}. It differs from the program only in having no windows:
// the same state, vault driver, command bodies and dispatcher run against the
// data folder ORVANE_DATA_DIR, which the vault boot opens first (creating
// the vault and the database on the first run); its status is the first
// line, the event vault-state. The desktop is a set of doubles. The vault's
// key is sealed with this user's data protection, or with the key file
// ORVANE_PROTECTOR_KEY_FILE alone when that is set (so tests leave the
// user's keyring alone). The Save and Open dialogs answer from the file
// ORVANE_INVOKE_DIALOG_ANSWERS, one line per dialog in turn: a path, a
// folder ending in "/" (the proposed name in it), or "cancel"; without the
// file, or past its end, every dialog is cancelled.
// ORVANE_INVOKE_UPDATE_KEY, a minisign public key file in base64, stands in
// for the build's release key in update checks.
// ORVANE_INVOKE_CLOCK_SHIFT_SECONDS moves the clock the run reads by that
// many seconds, for tests of time limits. ORVANE_INVOKE_WINDOW_FOCUS=0 stands
// for a main window that is not in front; ORVANE_INVOKE_NOTIFIER=desktop
// sends notifications to the session bus's notification server.
// ORVANE_INVOKE_SERVICES=1 starts what the program starts once the vault is
// open (the reminder passes and the delivery of due reminders with them).
// ORVANE_INVOKE_DICTIONARY_DIR is the folder of Hunspell dictionaries the
// capture's spelling reads instead of the system's, so a test can leave a
// language's dictionary out. ORVANE_INVOKE_LOG names a file the run's log
// (information and above) is added to, so a test can show what the engine
// said on the way. The data
// folder is locked as the program locks it: a folder a running program (or
// another orvane-invoke) holds is refused.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/clock.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/folder_lock.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/bridge/stdio_proxy.hpp"
#include "orvane/ipc/blocking_pool.hpp"
#include "orvane/ipc/reply.hpp"
#include "orvane/platform/browser.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/global_shortcut.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/platform/spell_hunspell.hpp"
#include "orvane/platform/shared_types.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/start/scripted_dialogs.hpp"
#include "orvane/shell/start/tool_protector.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/shell/windows/windowless_port.hpp"
#include "orvane/shell/windows/launch_options.hpp"
#include "orvane/shell/updates/update_commands.hpp"
#include "orvane/shell/updates/update_config.hpp"
#include "orvane/shell/windows/app_config.hpp"
#include "orvane/sync/engine/sync_service.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "orvane/shell/commands/worker_pool.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "orvane/sync/engine/sync_service.hpp"

using namespace orvane;

namespace {

std::mutex out_mutex;

std::string json_text(const nlohmann::json& v) {
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write_line(const std::string& line) {
    std::lock_guard lock(out_mutex);
    std::cout << line << '\n' << std::flush;
}

// Replies and payloads are written as the page gets them, byte for byte.
void write_member(std::string_view key, const std::string& json) { write_line("{\"" + std::string(key) + "\":" + json + "}"); }

void write_event(std::string_view event, const std::string& payload) {
    write_line("{\"event\":" + json_text(event) + ",\"payload\":" + payload + "}");
}

void write_event_to(std::string_view label, std::string_view event, const std::string& payload) {
    write_line("{\"event\":" + json_text(event) + ",\"window\":" + json_text(label) + ",\"payload\":" + payload + "}");
}

// Windows that print the events sent to them. The main window is in front
// unless ORVANE_INVOKE_WINDOW_FOCUS is "0".
class PrintingWindows final : public platform::WindowHost {
public:
    explicit PrintingWindows(bool main_in_front) : main_in_front_(main_in_front) {}
    bool exists(std::string_view label) override { return label == "main" || label == "quick-add"; }
    std::optional<std::string> show(std::string_view) override { return std::nullopt; }
    std::optional<std::string> unminimise(std::string_view) override { return std::nullopt; }
    std::optional<std::string> focus(std::string_view) override { return std::nullopt; }
    std::optional<bool> in_front(std::string_view label) override { return label == "main" && main_in_front_; }
    std::optional<std::string> create(const platform::WindowSpec&) override { return std::nullopt; }
    bool apply_look(std::string_view, bool) override { return false; }
    void emit_all(std::string_view event, std::string payload) override { write_event(event, payload); }
    void emit_to(std::string_view label, std::string_view event, std::string payload) override {
        write_event_to(label, event, payload);
    }
    // No tray here, and no title anyone sees.
    bool has_tray() override { return false; }
    std::optional<std::string> set_tray_menu(std::vector<platform::TrayMenuEntry>) override { return "no tray"; }
    std::optional<std::string> set_tray_tooltip(std::string_view) override { return "no tray"; }
    std::optional<std::string> set_title(std::string_view, std::string_view) override { return std::nullopt; }

private:
    bool main_in_front_;
};

// The rest of the desktop, with no one at it: the browser opens nothing and
// says it did, notifications are shown to no one, and the launch-at-login
// entry and the shortcut are held for the run alone.
class NoBrowser final : public platform::BrowserOpener {
public:
    platform::BrowserOutcome open(std::string_view) override { return platform::BrowserOpened{}; }
};

class UnseenNotifier final : public platform::Notifier {
public:
    std::optional<bool> notifications_allowed() override { return std::nullopt; }
    std::optional<std::string> show(std::string_view, std::string_view) override { return std::nullopt; }
    std::optional<std::string> open_settings() override { return std::nullopt; }
};

class RunLaunchAtLogin final : public platform::LaunchAtLogin {
public:
    std::expected<bool, std::string> is_enabled() override { return enabled_.load(); }
    std::expected<void, std::string> set_enabled(bool enabled) override {
        enabled_ = enabled;
        return {};
    }

private:
    std::atomic<bool> enabled_ = false;
};

class RunShortcuts final : public platform::GlobalShortcuts {
public:
    std::expected<void, platform::ShortcutRefusal> take(std::string_view shortcut) override {
        if (!platform::is_valid_shortcut(shortcut)) return std::unexpected(platform::ShortcutRefusal::invalid);
        return {};
    }
};

// The shell's event loop without a window, its events printed.
class PrintingPort final : public shell::WindowlessPort {
public:
    void emit_all(std::string_view event, std::string payload) override { write_event(event, payload); }
    void emit_to(std::string_view label, std::string_view event, std::string payload) override {
        write_event_to(label, event, payload);
    }
};

// A line read strictly, its arguments left as text for the dispatcher, which
// reads every call's arguments the one way; none when it is no such line.
std::optional<shell::CommandRequest> read_request(std::string_view line) {
    base::json::TextReader r(line);
    if (!r.begin_object("an object")) return std::nullopt;
    shell::CommandRequest call;
    call.window = "main";
    bool cmd = false, window = false, args = false;
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::nullopt;
        if (!*key) break;
        const std::string name(**key);
        if (name == "cmd" || name == "window") {
            bool& seen = name == "cmd" ? cmd : window;
            auto text = r.read_string("a string");
            if (seen || !text) return std::nullopt;
            seen = true;
            (name == "cmd" ? call.key : call.window) = std::move(*text);
        } else if (name == "args") {
            // The value's own bytes: a line has no line feed, so the
            // reader's column is its offset in the line.
            const auto from = r.locate(base::json::JsonError::custom({})).column;
            if (args || !r.skip_value()) return std::nullopt;
            args = true;
            call.args = std::string(line.substr(from, r.locate(base::json::JsonError::custom({})).column - from));
        } else if (!r.skip_value()) {
            return std::nullopt;
        }
    }
    if (!r.finish() || !cmd) return std::nullopt;
    return call;
}

// The system clock moved by a fixed number of seconds.
class ShiftedClock final : public base::Clock {
public:
    explicit ShiftedClock(std::chrono::seconds shift) : shift_(shift) {}
    std::chrono::system_clock::time_point now() const override { return system_.now() + shift_; }
    std::chrono::steady_clock::time_point steady_now() const override { return system_.steady_now(); }

private:
    base::SystemClock system_;
    std::chrono::seconds shift_;
};

std::chrono::seconds clock_shift() {
    const char* text = std::getenv("ORVANE_INVOKE_CLOCK_SHIFT_SECONDS");
    if (!text || !*text) return std::chrono::seconds(0);
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    return std::chrono::seconds(end && *end == '\0' ? n : 0);
}

// The run's log, to the file ORVANE_INVOKE_LOG when it is set; else nothing.
base::Logger run_log(const base::Clock& clock) {
    const char* path = std::getenv("ORVANE_INVOKE_LOG");
    if (!path || !*path) return base::Logger::null();
    auto file = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*file) {
        std::cerr << "orvane-invoke: ORVANE_INVOKE_LOG can't be opened; the run logs nothing\n";
        return base::Logger::null();
    }
    auto router = std::make_shared<base::LogRouter>(base::LogFilter::everything(base::LogLevel::info), &clock);
    router->add_sink(std::make_shared<base::LogLineSink>([file, lock = std::make_shared<std::mutex>()](std::string_view line) {
        const std::lock_guard hold(*lock);
        *file << line << std::flush;
    }));
    return base::Logger(std::move(router), "orvane_invoke");
}

}  // namespace

int main(int argc, char** argv) {
    platform::register_shared_types();
    // The same stdio proxy as the program's, so tests reach this tool's bridge.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (auto stdio = shell::parse_stdio_arguments(arguments)) return bridge::run_stdio_proxy(stdio->client);
    const char* data = std::getenv("ORVANE_DATA_DIR");
    if (!data || !*data) {
        std::cerr << "orvane-invoke: set ORVANE_DATA_DIR to the data folder\n";
        return 2;
    }
    auto env = boot::process_environment();
    auto folder = boot::resolve_data_dir(boot::platform_data_folder(env), std::nullopt, env);
    if (!folder) {
        std::cerr << "orvane-invoke: ORVANE_DATA_DIR is no usable data folder\n";
        return 2;
    }
    // A running program's folder is refused, as a second program is. A
    // program that was just quit may still be ending.
    auto lock = boot::FolderLock::take(folder->path, std::chrono::seconds(3));
    if (!lock) {
        std::cerr << "orvane-invoke: " << lock.error().message << "\n";
        return 2;
    }
    ShiftedClock clock(clock_shift());
    PrintingPort port;
    const char* focus = std::getenv("ORVANE_INVOKE_WINDOW_FOCUS");
    const bool out_of_focus = focus && std::string_view(focus) == "0";
    PrintingWindows windows(!out_of_focus);
    NoBrowser browser;
    // The desktop's own notifier when a test brings a notification server.
    UnseenNotifier unseen;
    platform::LinuxNotifier desktop_notifier;
    const char* notices = std::getenv("ORVANE_INVOKE_NOTIFIER");
    platform::Notifier& notifier =
        notices && std::string_view(notices) == "desktop" ? static_cast<platform::Notifier&>(desktop_notifier) : unseen;
    RunLaunchAtLogin login;
    RunShortcuts shortcuts;
    // Update checks run on threads of their own, joined before the exit.
    base::Threads tasks;

    shell::ScriptedDialogs dialogs(std::getenv("ORVANE_INVOKE_DIALOG_ANSWERS"));

    const base::Logger log = run_log(clock);
    shell::SteadyWaitClock wait_clock;
    // The driver, made after the services it starts, is reached through this.
    shell::VaultDriver* vault_driver = nullptr;
    shell::AfterUnlockServices services({.port = &port, .clock = &clock, .wait_clock = &wait_clock, .log = log,
                                         .notifier = &notifier, .device_keys = [&vault_driver] {
                                             if (vault_driver) vault_driver->upkeep_device_keys();
                                         }});
    const char* with_services = std::getenv("ORVANE_INVOKE_SERVICES");

    shell::VaultDriverOptions vault;
    vault.folder = folder;
    vault.bootstrap = shell::tool_device_protector();
    vault.refused_key_folder = shell::tool_refused_key_folder;
    vault.hardware = shell::hardware_protector();
    vault.kit.save_dialog = &dialogs;
    vault.kit.open_dialog = &dialogs;
    vault.kit.clear_notifications = [&services] { return services.withdraw_all_notices(); };
    vault.clock = &clock;
    vault.log = log;
    if (with_services && std::string_view(with_services) == "1")
        vault.services_after_unlock = [&services](shell::AppState& opened) { services.start(opened); };
    shell::VaultDriver driver(port, std::move(vault));
    vault_driver = &driver;
    shell::InstallationOptions installation;
    installation.data_folder = folder->path;
    installation.desktop = {&windows, &browser, &notifier, &login, &shortcuts};
    if (const char* dictionaries = std::getenv("ORVANE_INVOKE_DICTIONARY_DIR"); dictionaries && *dictionaries)
        installation.start_speller = [dir = std::filesystem::path(dictionaries)](std::string ui_language) {
            return platform::start_system_speller(std::move(ui_language), dir);
        };
    shell::AppState state(std::nullopt, clock, log, std::move(installation));
    state.data_folder.set(folder->path);
    driver.run_boot_attempt(state, folder->path);
    // The tool is a sandbox of its own: its engine runs with ORVANE_SYNC=1.
    if (const char* on = std::getenv("ORVANE_SYNC"); on && std::string_view(on) == "1") state.start_sync();
    // A test's stand-in for a main window that is not in front: the engine then keeps its slow pace.
    if (out_of_focus) state.main_window_focus(false);

    // No installer: an update would replace the program, not this tool.
    auto update_parts = shell::this_build_update_parts(false, base::Logger::null());
    update_parts.check.access_token = [&state] { return state.account_access_token(); };
    update_parts.start_task = [&tasks](std::function<void()> task) { return tasks.start("update-check", std::move(task)); };
    shell::UpdateService updates(std::move(update_parts));

    shell::BlockingPoolExecutor workers([&state] { return &state.runtime().blocking_pool(); });
    shell::Dispatcher dispatcher(shell::program_command_bodies(driver, updates), workers, [&state] { return &state; },
                                 nullptr, base::Logger::null());

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto call = read_request(line);
        if (!call) {
            write_member("err", json_text("a line is {\"cmd\": NAME, \"args\": {...}}"));
            continue;
        }
        std::promise<shell::Reply> answered;
        auto reply = answered.get_future();
        dispatcher.dispatch(std::move(*call), [&answered](shell::Reply r) { answered.set_value(std::move(r)); });
        auto r = reply.get();
        auto written = ipc::Reply::of(r);
        write_member(written.resolved ? "ok" : "err", written.json);
    }
    tasks.stop_and_join();
    services.shutdown();
    // Sync's own threads wait on requests the runtime carries: they end
    // first, or a request begun at the last moment is never answered.
    state.sync_service().shutdown();
    state.runtime().shutdown();
    return 0;
}
