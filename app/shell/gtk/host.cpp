/*
 * Sets up the one web context the windows share, with its storage, its own scheme and its
 * automation switch, and takes everything down again in the destructor. Work from other threads
 * reaches GTK through on_main, which hands a heap-allocated function to the default main context;
 * quitting goes that way too, and a restart is a quit with a flag raised first. Titles and other
 * words are looked up by message id in the current interface language, with a fallback when no
 * text is found.
 */
#include "host.hpp"
#include "host_window.hpp"

#include <cstdlib>
#include <memory>

#include "orvane/base/files.hpp"
#include "orvane/shell/windows/app_config.hpp"
#include "orvane/shell/windows/render_mode.hpp"

// The host's making and ending, its hop onto the main loop, quitting and
// restarting, its logs and the words its windows are titled in.
namespace orvane::shell::gtk {

namespace {

// Takes over the function that on_main allocated, so it is freed even though GLib only knows a raw
// pointer. Removing the source makes it run once.
gboolean run_function(gpointer data) {
    std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(data));
    (*fn)();
    return G_SOURCE_REMOVE;
}

}  // namespace

Host::Host(GtkApplication* app, HostOptions options, base::Logger log)
    : app_(app), options_(std::move(options)), log_(std::move(log)) {
    // In the sandbox place_file_ stays empty, so no remembered places are read.
    if (!options_.sandbox) {
        place_file_ = window_state_file();
        if (place_file_) places_ = read_window_places(*place_file_);
    }
    WebKitWebsiteDataManager* data = nullptr;
    if (options_.data_folder) {
        // Made here, for the user alone, before the web processes fill it.
        if (auto made = base::create_folders(*options_.data_folder / "webview" / "cache"); !made)
            log_.warn("the web view's folder could not be made", {{"error", made.error().message}});
        auto base = (*options_.data_folder / "webview").string();
        auto cache = (*options_.data_folder / "webview" / "cache").string();
        data = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory",
                                               cache.c_str(), nullptr);
    } else {
        // Without a data folder the web views' storage lives in memory only and ends with the
        // context.
        data = webkit_website_data_manager_new_ephemeral();
    }
    // The context holds its own reference to the data manager, so the one made here is dropped at
    // once.
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    // kAssetScheme is copied into a std::string because the C call needs a terminated text; the
    // temporary lives until the call returns.
    webkit_web_context_register_uri_scheme(context_, std::string(kAssetScheme).c_str(), serve_asset_cb, this,
                                           nullptr);
    auto* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kAssetScheme).c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(kAssetScheme).c_str());
    // Any call that needs the network process starts it now, alongside the
    // main page's web process rather than after it; this name never leaves
    // the computer.
    webkit_web_context_prefetch_dns(context_, "localhost");
    // Every page comes from the program itself and none is navigated away
    // from: the engine's memory cache and page cache would only hold copies.
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    ipc_script_ = assets_.get("/ipc.js").value_or("");
    // An unset variable is passed on as nullopt, which keeps it apart from one that is set but
    // empty.
    paint_without_gpu_ = paint_without_gpu("/dev/dri", [](std::string_view name) -> std::optional<std::string> {
        const char* v = std::getenv(std::string(name).c_str());
        return v ? std::optional<std::string>(v) : std::nullopt;
    });
    if (paint_without_gpu_) log_.info("the web views paint without the GPU, as there is none to use");
    if (options_.automation) {
        webkit_web_context_set_automation_allowed(context_, TRUE);
        g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started_cb), this);
    }
}

Host::~Host() {
    // Joined before anything else goes, so no thread of the host's own still runs while the
    // members below are released.
    threads_.stop_and_join();
    if (deferred_timer_) g_source_remove(deferred_timer_);
    if (release_timer_) g_source_remove(release_timer_);
    // Taken out first: each destroy below finds nothing left to forget.
    auto windows = std::move(windows_);
    // A moved-from map is valid but its content is unspecified; clearing it makes sure the destroy
    // handlers find it empty.
    windows_.clear();
    for (auto& [label, w] : windows)
        if (w->window) gtk_widget_destroy(w->window);
    if (tray_reads_) {
        g_cancellable_cancel(tray_reads_);
        g_object_unref(tray_reads_);
    }
    if (tray_watch_) g_bus_unwatch_name(tray_watch_);
    // Unsubscribing needs the connection, so it comes before the bus reference is dropped.
    for (guint id : tray_signals_) g_dbus_connection_signal_unsubscribe(tray_bus_, id);
    if (tray_bus_) g_object_unref(tray_bus_);
    if (tray_menu_) g_object_unref(tray_menu_);
    if (indicator_) g_object_unref(indicator_);
    if (context_) g_object_unref(context_);
}

void Host::set_shell(Shell* shell, Dispatcher* dispatcher) {
    shell_ = shell;
    dispatcher_ = dispatcher;
    add_window_quit();
}

void Host::on_main(std::function<void()> fn) {
    // When the caller already owns the main context the function runs before this returns; from
    // another thread it is normally queued, so callers must not count on it having finished.
    g_main_context_invoke(nullptr, run_function, new std::function<void()>(std::move(fn)));
}

void Host::exit_app(int) {
    on_main([this] { g_application_quit(G_APPLICATION(app_)); });
}

void Host::restart_app() {
    // Raised before the quit is asked for, so code running after the main loop ends already finds
    // it set.
    restart_requested_.exchange(true);
    exit_app(0);
}

void Host::set_log_folder(std::optional<std::filesystem::path> folder) {
    if (options_.log_folder_known) options_.log_folder_known(folder);
    log_folder_ = std::move(folder);
}

std::optional<std::filesystem::path> Host::framework_log_folder() {
    // A variable that is set but empty counts as unset, and HOME is then tried the same way.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / kAppId / "logs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / kAppId / "logs";
    return std::nullopt;
}

std::string Host::current_ui_locale() {
    AppState* state = shell_ ? shell_->state() : nullptr;
    if (!state) return "en";
    auto current = state->localisation().current_locale();
    return current && !current->ui_locale.empty() ? current->ui_locale : "en";
}

std::string Host::window_title(std::string_view label, std::string_view fallback) {
    // The label "main" gives the id "window-main-title".
    const std::string id = "window-" + std::string(label) + "-title";
    return messages(current_ui_locale())(id).value_or(std::string(fallback));
}

MessageLookup Host::messages(std::string_view locale) {
    return [this, tag = std::string(locale)](std::string_view id) -> std::optional<std::string> {
        // A result equal to the id is read as "no such message" and becomes nullopt, so value_or
        // in window_title can fall back. The lookup keeps a copy of the locale but a plain pointer
        // to the host, which must outlive it.
        std::string text = messages_.format_message(tag, id, {}, false);
        if (text == id) return std::nullopt;
        return text;
    };
}

}  // namespace orvane::shell::gtk
