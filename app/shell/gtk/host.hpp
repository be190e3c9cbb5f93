// The GTK 3 and WebKitGTK host: one web context serving the embedded page
// from orvane://localhost, the windows and their web views, the command
// channel, events to the pages, the navigation guard, the tray and the
// automation hand-shake. Every GTK and WebKit call happens on the main loop;
// the ShellPort members may be called from any thread and hop to it.
#pragma once

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/i18n/messages.hpp"
#include "orvane/shell/windows/app_config.hpp"
#include "orvane/shell/windows/asset_store.hpp"
#include "orvane/shell/windows/parked_replies.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/start/setup.hpp"
#include "orvane/shell/windows/desktop_actions.hpp"
#include "orvane/shell/windows/shell.hpp"
#include "orvane/shell/windows/window_state.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/shell/start/desktop_threads.hpp"

namespace orvane::shell::gtk {

struct HostOptions {
    bool automation = false;
    // The desktop entry and the icon are written (Program::desktop_files).
    bool desktop_files = true;
    bool sandbox = false;
    std::optional<std::filesystem::path> data_folder;
    // Told the log folder once the setup knows it.
    std::function<void(const std::optional<std::filesystem::path>&)> log_folder_known;
    // The data folder record's second folder, if it names one.
    std::optional<std::filesystem::path> second_folder;
};

class Host final : public ShellPort, public SetupHost, public commands::SaveDialog, public commands::OpenDialog {
public:
    Host(GtkApplication* app, HostOptions options, base::Logger log);
    ~Host() override;

    void set_shell(Shell* shell, Dispatcher* dispatcher);
    bool restart_requested() const { return restart_requested_.load(); }
    // The windows' size, place and maximised state, kept for the next start
    // (not in the sandbox, never for the quick-add window). On the main loop,
    // while the windows are still there.
    void save_window_places();

    // ShellPort
    void show_main_window() override;
    void show_quick_add_window() override;
    void toggle_quick_add_window() override;
    void emit_all(std::string_view event, std::string payload_json) override;
    void emit_to(std::string_view window_label, std::string_view event, std::string payload_json) override;
    std::optional<bool> main_window_visible() override;
    std::optional<bool> main_window_in_front() override;
    bool window_made(std::string_view window_label) override;
    std::optional<std::string> open_window(std::string_view window_label) override;
    void destroy_window(std::string_view window_label) override;
    void exit_app(int code) override;
    void restart_app() override;
    // Only while something on the desktop shows the icon.
    bool has_tray() override { return tray_shown_.load() && tray_host_.load(); }
    std::optional<std::string> set_tray_menu(std::vector<platform::TrayMenuEntry> entries) override;
    std::optional<std::string> set_tray_tooltip(std::string_view text) override;
    std::optional<std::string> set_window_title(std::string_view window_label, std::string_view title) override;
    std::optional<std::string> make_window(const platform::WindowSpec& spec) override;
    void present_window(std::string_view label) override;

    // SetupHost
    void set_log_folder(std::optional<std::filesystem::path> folder) override;
    std::optional<std::filesystem::path> framework_log_folder() override;
    std::optional<std::filesystem::path> resolve_data_dir() override { return options_.data_folder; }
    // The icon is left alone without desktop files, the program file's name
    // in automation runs: neither touches the user's desktop then.
    void start_notifications(const std::filesystem::path& data_folder) override;
    void start_renamed_exe_check(const std::filesystem::path& backups_folder) override;
    bool has_window(std::string_view label) override;
    void fit_main_window_to_monitor() override;
    bool build_main_window() override;
    void apply_window_backdrop(std::string_view) override {}  // no backdrop materials here
    void start_window_watchdog(bool in_tray) override;
    // The interface language resolved from the system; "en" when none is.
    std::string current_ui_locale() override;
    MessageLookup messages(std::string_view locale) override;
    bool build_tray_menu(const TrayLabels& labels) override;
    bool build_tray_icon() override;
    // The desktop entry's app actions, titled in `locale`, on a thread of
    // their own; left alone without desktop files and in sandbox runs, which
    // must not touch the user's desktop.
    void start_jump_list(std::string_view locale) override;

    // Builds the main window at once; the other declared windows follow
    // once the main page has loaded (or a few seconds have passed, or one
    // is asked for), so the main page's web process starts alone.
    void create_declared_windows();

    // The desktop's save dialog over the main window; from any thread but
    // the main loop's, it waits there until the user answers.
    commands::SaveChoice ask(const commands::SaveDialogRequest& request) override;
    // The Open dialog, the same way.
    commands::OpenChoice ask_open(const commands::OpenDialogRequest& request) override;

    struct HostWindow;

private:
    HostWindow* create_window(std::string_view label, bool for_automation);
    // The interface language's title for the window, or `fallback`.
    std::string window_title(std::string_view label, std::string_view fallback);
    HostWindow* find(std::string_view label);
    HostWindow* find_by_manager(WebKitUserContentManager* ucm);
    // A declared window that is still waiting is built on the spot.
    HostWindow* find_or_build(std::string_view label);
    void create_deferred_windows();
    void on_main(std::function<void()> fn);
    void deliver(HostWindow& w, std::string_view event, const std::string& payload_json);
    // A new tray menu in place of the old one, on the icon if it is shown.
    void put_tray_menu(const std::vector<platform::TrayMenuEntry>& entries);
    Reply handle_plugin(const CommandRequest& request, const nlohmann::json& args);

public:
    Reply handle_plugin_request(const CommandRequest& request, const nlohmann::json& args) {
        return handle_plugin(request, args);
    }

private:

    static void serve_asset_cb(WebKitURISchemeRequest* request, gpointer self);
    static gboolean on_message_cb(WebKitUserContentManager* ucm, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self);
    static gboolean on_decide_policy_cb(WebKitWebView* view, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self);
    static void on_automation_started_cb(WebKitWebContext* ctx, WebKitAutomationSession* session,
                                         gpointer self);
    static WebKitWebView* on_create_automation_view_cb(WebKitAutomationSession* session, gpointer self);
    static void on_main_load_changed_cb(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void on_window_destroyed_cb(GtkWidget* window, gpointer self);
    // The main window's close: hidden into a tray that shows, else a quit.
    static gboolean on_main_delete_cb(GtkWidget* window, GdkEvent* event, gpointer self);
    // Follows whether a StatusNotifier host shows the icon.
    void watch_tray_host();
    void read_tray_host();
    void tray_host_changed(bool present);
    // The one-time word that closing the window leaves the program in the tray.
    void tell_once_it_stays_in_the_tray();
    // Quit from the windows themselves: Ctrl+Q and the main window's menu.
    void add_window_quit();

    GtkApplication* app_;
    HostOptions options_;
    base::Logger log_;
    Shell* shell_ = nullptr;
    Dispatcher* dispatcher_ = nullptr;
    WebKitWebContext* context_ = nullptr;
    EmbeddedAssets assets_;
    std::string ipc_script_;
    bool paint_without_gpu_ = false;
    std::map<std::string, std::unique_ptr<HostWindow>, std::less<>> windows_;
    std::vector<std::string> deferred_;
    // The windows made at run time, by label: their texts outlive the view of them.
    struct RuntimeWindow {
        std::string label, url, title;
        WindowDecl decl;
    };
    std::map<std::string, std::unique_ptr<RuntimeWindow>, std::less<>> runtime_;
    // The labels of `windows_`, for callers off the main loop.
    std::mutex made_mutex_;
    std::vector<std::string> made_labels_;
    JumpListWriter jump_list_;
    guint deferred_timer_ = 0;
    guint release_timer_ = 0;
    // Large replies waiting for their page; shared with replies still on their way.
    std::shared_ptr<ParkedReplies> parked_ = std::make_shared<ParkedReplies>();
    int release_ticks_ = 0;
    i18n::MessageFormatter messages_;
    GtkWidget* tray_menu_ = nullptr;
    std::string tray_tooltip_;
    AppIndicator* indicator_ = nullptr;
    std::atomic<bool> tray_shown_{false};
    std::atomic<bool> tray_host_{false};
    // Whether the bus has said yet if a tray shows (read on the main loop).
    bool tray_host_known_ = false;
    guint tray_watch_ = 0;
    GDBusConnection* tray_bus_ = nullptr;
    std::vector<guint> tray_signals_;
    GCancellable* tray_reads_ = nullptr;
    std::optional<std::filesystem::path> log_folder_;
    std::atomic<bool> restart_requested_{false};
    // Where the windows' places are kept (none in the sandbox), and the last
    // place each window had while not maximised.
    std::optional<std::filesystem::path> place_file_;
    WindowPlaces places_;
    void follow_place(GtkWidget* window, std::string_view label);
    // The host's own background threads; ended and joined first when it goes.
    OwnedThreads threads_;
};

}  // namespace orvane::shell::gtk
